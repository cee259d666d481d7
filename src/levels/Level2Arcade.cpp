/*
 * Drives the endless arcade: it sizes the ships, lets new pieces arrive in the storage on a timer,
 * and credits each ship sent. Stage and level live in the GameMoney record, which the ship setup,
 * the caption and the reports all read. Init subscribes to the moment before a ship exchange;
 * OnShipSent then raises the stage and, after the level's last ship, FinishLevel moves on to the
 * next level. Arrivals run in a routine started by OnEverythingInitedNeedStart, which needs both
 * the manager from InitConstructor and the session from Init.
 */
#include "levels/Level2Arcade.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "bonuses/PauseBonusFlags.h"
#include "hud/ButtonToHangar.h"
#include "hud/GameMoneyView.h"
#include "hud/MoneyMoving2d.h"
#include "levels/AnalyticsEvents.h"
#include "levels/Level2ArcadeCargoSpawn.h"
#include "levels/LevelManagerArcade.h"
#include "levels/data/Level2ArcadeConfig.h"
#include "persistence/GameMoney.h"
#include "persistence/LevelSerializer.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "run/ConfigSingleton.h"
#include "run/CurrentLevelInfo.h"
#include "services/SoundManager.h"
#include "session/GameManagerScript.h"
#include "session/ILevelFlow.h"

namespace keel {
namespace {

constexpr const char* kCaptionPath = "Canvas/PanelLevel/TextLevel";
constexpr const char* kCaptionPanelPath = "Canvas/PanelLevel";
constexpr const char* kPrePoolTemplate = "objects/obj1";
constexpr int32_t kPrePoolCount = 4;

// The arrival picker: template, weight, first level that brings it.
struct ArrivalEntry {
    const char* name;
    int32_t weight;
    int32_t fromLevel;
};
// The weights add up to 19 on level 1, 23 on level 2 and 32 from level 3 on, so a template's share
// shrinks as others join: "objects/obj1" goes from 3 in 19 to 3 in 32.
constexpr ArrivalEntry kArrivals[] = {
    {"objects/obj1", 3, 1},          {"objects/obj1x1", 1, 1},   {"objects/obj2", 3, 1},
    {"objects/obj2x1", 3, 1},        {"objects/obj2x2", 3, 1},   {"objects/objArc", 3, 1},
    {"objects/objG", 3, 1},          {"objects/obj2x3p1", 2, 2}, {"objects/objP", 2, 2},
    {"objects/objPWithSings", 1, 3}, {"objects/objStar", 4, 3},  {"objects/objP2", 4, 3},
};
constexpr size_t kRecentArrivals = 2;

// The generated ships: width and depth bounds, the ship's layers, the share of the layers
// used as height limit and of the volume as weight limit.
constexpr int32_t kMinWidth = 4;
constexpr int32_t kMaxWidth = 9;
constexpr int32_t kMaxDepth = 12;
constexpr int32_t kShipLayers = 7;
constexpr float kPricePerUnit = 100.0f;

int32_t CeilToInt(float value) {
    return static_cast<int32_t>(std::ceil(value));
}

OneFieldInfo EmptyField(int32_t id, const ek::IVec3& size, int32_t capacity, int32_t height) {
    OneFieldInfo field;
    field.m_ID = id;
    field.fieldSize = size;
    field.m_iMaxCapacity = capacity;
    field.m_iMaxHeight = height;
    field.m_iPrice = 0;
    return field;
}

}  // namespace

// Ships to send per level: three more than the level number up to level 8. Later levels use the
// default in MaxShips.
const std::map<int32_t, int32_t> Level2Arcade::s_MaxLevelsInfo = {{1, 4}, {2, 5}, {3, 6},  {4, 7},
                                                                  {5, 8}, {6, 9}, {7, 10}, {8, 11}};

// A second orientation for templates that may fit turned when they do not fit unturned; TryAppend
// uses it.
const std::map<std::string, ek::Vec3> Level2Arcade::s_PossibleRotation = {
    {"objects/obj2", {90.0f, -90.0f, -90.0f}}, {"objects/objG", {-180.0f, 0.0f, -90.0f}}};

int32_t Level2Arcade::MaxShips(int32_t level) {
    const auto found = s_MaxLevelsInfo.find(level);
    return found == s_MaxLevelsInfo.end() ? s_DefaultmaxLevelInfo : found->second;
}

std::map<std::string, int32_t> Level2Arcade::GetPrePoolInfo() {
    return {{kPrePoolTemplate, kPrePoolCount}};
}

std::vector<OneFieldInfo> Level2Arcade::GetConfigLevel() {
    // No pieces: filling the fields from these adds nothing.
    return {EmptyField(kStorageFieldId, {4, 7, 4}, 0, 4),
            EmptyField(kShipFieldId, {5, 7, 8}, 6, 3)};
}

// Filling the picker needs just the level number, so this works without a session. Drawing from it
// does not: Random() goes through the session that Init sets.
void Level2Arcade::InitConstructor(LevelManagerArcade& parent) {
    m_Parent = &parent;
    InitRandomizer();
}

void Level2Arcade::Init(GameManagerScript& gameManager) {
    m_gameManager = &gameManager;
    // These counters are static and outlast a level. Left over from an earlier one, they would
    // lengthen the first arrival intervals.
    CustomCargo::s_iCountYellowCargo = 0;
    CustomCargo::s_iCountRedCargo = 0;
    // The notice comes before the exchange, so m_Ship is still the ship being sent when OnShipSent
    // reads its price.
    m_ShipSentSubscription =
        gameManager.m_NotifyBeforeShipExchange.Subscribe([this] { OnShipSent(); });
    ek::Scene& scene = gameManager.gameObject().GetScene();
    if (ek::GameObject* caption = scene.Find(kCaptionPath)) {
        ek::LocalizedText* text = caption->GetComponent<ek::LocalizedText>();
        m_GameLevelView = text ? text : &caption->AddComponent<ek::LocalizedText>();
    } else {
        spdlog::warn("The play screen has no level caption \"{}\"", kCaptionPath);
    }
    if (ek::GameObject* panel = scene.Find(kCaptionPanelPath))
        if (auto* rect = panel->GetComponent<ek::RectTransform>())
            rect->SetSizeDelta(kCaptionPanelSize);
    ShowCaption();
}

// The second number is the ships still to send: level 1 has 4, so after one ship the caption shows
// 3. Call it again whenever the level or stage changes.
void Level2Arcade::ShowCaption() {
    ek::LocalizedText* text = m_GameLevelView.Get();
    if (!text) return;
    const GameMoney& money = GameMoney::GetInstance();
    const int32_t level = money.levelArcade2;
    text->Set(kCaptionPhrase, std::to_string(level),
              std::to_string(MaxShips(level) - money.levelInsideLevelArcade2));
}

void Level2Arcade::ConfigStorageAccordingStage(CustomField& storage, bool withAnimation) {
    // The storage keeps its size and its pieces from ship to ship.
    if (withAnimation) return;
    const int32_t minX = -kStorageSize.x;
    storage.Init2(kStorageSize, minX, 0, kDefaultCapacity, ConfigSingleton::GetInstance().par3);
    ek::GameObject& root = storage.gameObject();
    root.SetLocalPosition({static_cast<float>(minX), root.LocalPosition().y, 0.0f});
}

// Levels count from 1 and stages from 0, hence the different index steps. Entry 1 of a stage is
// its ship record. Whatever the table does not cover, by level or by stage, gets a generated ship.
void Level2Arcade::ConfigShipAccordingStage(CustomField& ship) {
    const GameMoney& money = GameMoney::GetInstance();
    const int32_t level = money.levelArcade2;
    const int32_t stage = money.levelInsideLevelArcade2;
    const auto& table = Level2ArcadeConfig::config;
    if (level >= 1 && level <= static_cast<int32_t>(table.size())) {
        const Level2ArcadeConfig::LevelShips& ships = table[static_cast<size_t>(level - 1)];
        if (stage >= 0 && stage < static_cast<int32_t>(ships.size())) {
            const OneFieldInfo& record = ships[static_cast<size_t>(stage)][1];
            ship.Init(record.fieldSize, record.m_iMaxCapacity, record.m_iMaxHeight);
            ship.m_iPrice = record.m_iPrice;
            return;
        }
    }
    GenerateShip(ship);
}

// Each size feeds the next: width bounds depth, and width, depth and height limit give the
// capacity, which sets the price. The draws share the engine's random source, so reordering them
// changes the ships a given random sequence yields.
void Level2Arcade::GenerateShip(CustomField& ship) {
    const ConfigSingleton& config = ConfigSingleton::GetInstance();
    ek::Random& random = Random();
    const auto gauss = [&random](float min, float max) {
        return LevelManagerArcade::RandomGaussian(min, max, random);
    };
    // a counts from -1 on the level's first ship: the ship of stage S is sized after S was
    // counted. Real division: the sizes grow smoothly over the stages.
    const float a = static_cast<float>(GameMoney::GetInstance().levelInsideLevelArcade2 - 1);
    const auto d = static_cast<float>(s_DefaultmaxLevelInfo);
    // The centre of the width range is 4 at a = 0 and would reach 9 at a = d, in line with the
    // clamp. At a = 0 the draw is asked for between 3 and 5, and a 3 becomes 4.
    const float b = a * 5.0f / d + 4.0f;
    const int32_t width = std::clamp(CeilToInt(gauss(b - 1.0f, b + 1.0f)), kMinWidth, kMaxWidth);
    const auto w = static_cast<float>(width);
    // A width of 4 asks for a depth between 4 and 8; a width of 9 asks for 9 to 18, which the cap
    // cuts to 12.
    const int32_t depth = std::min(CeilToInt(gauss(w, 2.0f * w)), kMaxDepth);
    // With 7 layers the bounds give 2.8 and 5.95, rounded up to height limits of 3 and 6.
    const int32_t height = CeilToInt(gauss(0.4f, 0.85f) * kShipLayers);
    // The share is taken of the volume below the height limit, not of all layers: 4 wide, 5 deep
    // and 3 high is 60 units, and a share of 0.75 allows 45.
    const int32_t capacity =
        CeilToInt(gauss(0.6f, 0.9f) * w * static_cast<float>(depth) * static_cast<float>(height));
    ship.Init({width, kShipLayers, depth}, capacity, height);
    const float factor = gauss(config.par7, config.par8);
    // Rounding up comes before the multiplication, so prices are whole hundreds: a capacity of 45
    // at a total factor of 0.5 gives 22.5, then 23, then 2300.
    ship.m_iPrice = static_cast<int32_t>(kPricePerUnit) *
                    CeilToInt((factor + config.par9 * a / d) * static_cast<float>(capacity));
}

void Level2Arcade::OnEverythingInitedNeedStart() {
    if (!m_gameManager || !m_Parent) {
        spdlog::error("The arcade cannot start its arrivals: it has no session or manager");
        return;
    }
    m_ArrivalLoop =
        m_gameManager->engine().scheduler().StartRoutine(*m_Parent, MainLoopAppendCargo());
    const CustomField* storage = m_gameManager->m_Storage.Get();
    // An empty storage gets a piece now instead of after the first interval. One that already
    // holds pieces waits for the loop.
    if (storage && storage->m_listCargos.empty()) NeedAppendCargo(true);
}

// Each round fetches the storage anew and ends the routine once it is gone. A round that brings no
// piece still uses up its interval.
ek::Routine Level2Arcade::MainLoopAppendCargo() {
    for (;;) {
        CustomField* storage = m_gameManager->m_Storage.Get();
        if (!storage) co_return;
        // Call this once per round: besides returning the time, it advances the count of calm
        // rounds that shortens later intervals.
        co_await ek::WaitForSeconds(ConfigSingleton::GetInstance().getTimeBetweenAppears(*storage));
        // No piece lands in the storage while the ships change places.
        GameManagerScript* session = m_gameManager;
        co_await ek::WaitWhile([session] { return session->IsShipExchangeRunning(); });
        // The skip set by OnShipSent is used up first, even while the pause bonus runs, so it
        // costs one arrival at most. The bonus itself suppresses arrivals for as long as it is
        // started.
        if (PauseBonusFlags::bSpendNextAppearCargo)
            PauseBonusFlags::bSpendNextAppearCargo = false;
        else if (!PauseBonusFlags::bStarted)
            NeedAppendCargo(true);
    }
}

ek::Random& Level2Arcade::Random() const {
    return m_gameManager->engine().random();
}

// Rebuilds the whole picker, which brings back removed templates and undoes lowered weights. A
// level below 1 is treated as 1, since otherwise no entry would qualify and the picker would stay
// empty.
void Level2Arcade::InitRandomizer() {
    randomiser.Clear();
    const int32_t level = std::max(GameMoney::GetInstance().levelArcade2, 1);
    for (const ArrivalEntry& entry : kArrivals)
        if (level >= entry.fromLevel) randomiser.Add(entry.name, entry.weight);
}

// Keeps the newest names and drops the oldest. The same template arriving twice in a row fills
// both places.
void Level2Arcade::appendLastAppears(const std::string& name) {
    m_listLastAppears.push_back(name);
    while (m_listLastAppears.size() > kRecentArrivals) m_listLastAppears.pop_front();
}

// The turned attempt is made just when the unturned one failed, so a call adds one piece at most.
// Callers must make sure that m_Parent is set.
bool Level2Arcade::TryAppend(const std::string& name) {
    if (m_Parent->AppendNewCargo(name, ek::Vec3(0.0f))) return true;
    const auto second = s_PossibleRotation.find(name);
    return second != s_PossibleRotation.end() && m_Parent->AppendNewCargo(name, second->second);
}

void Level2Arcade::NeedAppendCargo(bool bAnyWay) {
    (void)bAnyWay;  // every caller asks for a piece whatever happens
    if (!m_gameManager || !m_Parent) return;
    // A par23 of 1 overrides the level's plan here, but not in the arrival interval, which reads
    // the plan directly.
    const TypeOfSpawn type = ConfigSingleton::GetInstance().par23 == 1
                                 ? TypeOfSpawn::Good
                                 : Level2ArcadeSpawnConfig::GetCurrentTypeOfSpan();
    if (type != TypeOfSpawn::FullRandom) {
        const CustomField* ship = m_gameManager->m_Ship.Get();
        const CustomField* storage = m_gameManager->m_Storage.Get();
        const std::vector<CustomCargo*> none;
        const std::vector<std::string> candidates = Level2ArcadeCargoSpawn::PossibleObjects(
            ship ? ship->m_listCargos : none, storage ? storage->m_listCargos : none,
            type == TypeOfSpawn::Bad, GameMoney::GetInstance().levelArcade2, Random());
        // The first candidate that fits ends the call, so the order of the list decides. If none
        // fits, or the list is empty, the weighted draw below takes over.
        for (const std::string& name : candidates) {
            if (TryAppend(name)) {
                appendLastAppears(name);
                return;
            }
        }
    }
    AppendDrawnCargo(type);
}

void Level2Arcade::AppendDrawnCargo(TypeOfSpawn type) {
    if (randomiser.Count() == 0) InitRandomizer();
    // Recent arrivals become rarer but stay possible: "objects/objStar" drops from weight 4 to 1.
    // Names the picker does not hold are passed over.
    if (type == TypeOfSpawn::GoodWithoutRepeat)
        for (const std::string& recent : m_listLastAppears)
            if (randomiser.Has(recent)) randomiser.SetWeight(recent, 1);
    const std::string drawn = randomiser.Draw(Random());
    if (TryAppend(drawn)) {
        appendLastAppears(drawn);
    } else {
        // Whatever still fits, each template tried once.
        randomiser.Remove(drawn);
        for (;;) {
            if (randomiser.Count() == 0) break;  // nothing fits: nothing arrives this time
            // Every failed draw also leaves the picker, so the loop ends after each remaining
            // template has had one try.
            const std::string next = randomiser.DrawAndRemove(Random());
            if (TryAppend(next)) {
                appendLastAppears(next);
                break;
            }
        }
        // The failed tries have thinned out the picker; without refilling it, the next arrival
        // could not draw those templates.
        InitRandomizer();
    }
    // The lowered weights of the recent arrivals hold for one draw only.
    if (type == TypeOfSpawn::GoodWithoutRepeat) InitRandomizer();
}

// Credits the ship first, so that the money views refreshed afterwards show the new sum. The stage
// is raised before the caption and the report, which both read it.
void Level2Arcade::OnShipSent() {
    CustomField* ship = m_gameManager ? m_gameManager->m_Ship.Get() : nullptr;
    if (!ship) return;
    PauseBonusFlags::bSpendNextAppearCargo = true;
    const int32_t price = GameManagerScript::CreditSentShip(*ship);
    SoundManager::Play(SoundEffect::Coins);
    if (MoneyMoving2d* coins = m_gameManager->m_MoneyMoving) {
        if (price < 0)
            coins->DirectAnimation();
        else
            coins->BackAnimation();
    }
    if (ButtonToHangar* hangar = m_gameManager->m_buttonToHangar) hangar->NotifyChangeMoney();
    if (GameMoneyView* view = m_gameManager->m_GameMoneyView) view->NotifyUpdate();
    if (GameMoneyView* view = m_gameManager->m_GameShipView) view->NotifyUpdate();
    GameMoney& money = GameMoney::GetInstance();
    const int32_t ships = MaxShips(money.levelArcade2);
    // On level 1 the fourth ship raises the stage from 3 to 4, which equals the ship count and
    // finishes the level. The cap keeps a larger stored stage from making the caption negative.
    money.levelInsideLevelArcade2 = std::min(money.levelInsideLevelArcade2 + 1, ships);
    ShowCaption();
    Analytics::FinishShipArcade();
    if (money.levelInsideLevelArcade2 < ships) {
        // Saves here only while the level goes on; FinishLevel does its own saving after moving
        // the record to the next level.
        GameMoney::SaveFile();
        return;
    }
    FinishLevel();
}

// The report comes first because it needs the finished level's numbers. The record then moves to
// stage 0 of the next level and is saved before the flow controller is looked up, so the progress
// is kept even if no next-level panel can be shown.
void Level2Arcade::FinishLevel() {
    Analytics::FinishLevelArcade();
    GameMoney& money = GameMoney::GetInstance();
    CurrentLevelInfo::Global().m_GlobalAskTypeLevel = CodesOfLevels::LevelArcade;
    money.levelInsideLevelArcade2 = 0;
    ++money.levelArcade2;
    money.ResetAnalyticThings(ConfigSingleton::GetInstance().ver);
    money.SaveMoneyOnBegArcadeLevelAndSaveFile();
    // The finished level's storage must never be restored into the next level.
    LevelSerializer::RemoveLevelSave();
    ek::GameObject* camera =
        m_gameManager->gameObject().GetScene().Find(ILevelFlow::kMainCameraPath);
    ILevelFlow* flow = camera ? camera->GetComponent<ILevelFlow>() : nullptr;
    if (!flow) {
        spdlog::warn(
            "Arcade level {} is finished, but the play scene has no scene-flow "
            "controller to show \"{}\"",
            money.levelArcade2 - 1, kFinishPhrase);
        return;
    }
    // The false sends the panel's button to the next level rather than to the hangar.
    flow->ToNextLevelAfterTimeout(kNextLevelDelaySeconds, false, kFinishPhrase);
}

}  // namespace keel
