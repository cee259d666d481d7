#include "autoplay/ArcadeBot.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "levels/Level2Arcade.h"
#include "levels/MainCameraScript.h"
#include "levels/SendShipControl.h"
#include "persistence/GameMoney.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "playfield/Grid.h"
#include "screens/PanelExchangeShip.h"
#include "session/GameManagerScript.h"

namespace keel {

namespace {

constexpr const char* kNextLevelButtonName = "ButtonNextLevel";
// Real seconds the bot gives the game before it counts itself stuck.
constexpr double kReadySeconds = 30.0;
constexpr double kPanelSeconds = 5.0;
constexpr double kSceneSeconds = 15.0;
// A quiet look at the screen while nothing can be done (waiting for an arrival).
constexpr double kIdleSeconds = 0.5;
constexpr int kMoveFailuresInARow = 6;
constexpr int kHorizontalTurns = 4;
// The clear bonus beside the storage, and where on it a finger taps.
constexpr const char* kClearBonusPath = "BonusClear";
const ek::Vec3 kClearBonusAim{0.0f, 1.0f, 0.0f};

int32_t RestingCount(const CustomField& field) {
    return static_cast<int32_t>(std::count_if(field.m_listCargos.begin(), field.m_listCargos.end(),
                                              [](const CustomCargo* c) { return c->m_LayDown; }));
}

// Where the piece of these cube offsets would rest on the ship with its origin at field column
// (x, z), or nothing when the rules refuse it there: every cube inside, every column of the
// piece resting on its surface, nothing above the layer limit.
std::optional<int32_t> RestingLayer(const CustomField& ship, const std::vector<ek::IVec3>& shape,
                                    int32_t x, int32_t z, int32_t* top) {
    std::map<std::pair<int32_t, int32_t>, int32_t> lowest;  // field column -> lowest offset y
    int32_t highest = -1000;
    for (const ek::IVec3& cube : shape) {
        const int32_t cx = x + cube.x;
        const int32_t cz = z + cube.z;
        if (cx < 0 || cz < 0 || cx >= ship.m_GridSize.x || cz >= ship.m_GridSize.z)
            return std::nullopt;
        auto [it, fresh] = lowest.try_emplace({cx, cz}, cube.y);
        if (!fresh) it->second = std::min(it->second, cube.y);
        highest = std::max(highest, cube.y);
    }
    std::optional<int32_t> base;
    for (const auto& [column, low] : lowest) {
        const int32_t rest = ship.m_arrayHeightMap.At(column.first, column.second) - low;
        if (base && *base != rest) return std::nullopt;  // it would hang over a gap
        base = rest;
    }
    if (!base) return std::nullopt;
    *top = *base + highest;
    if (ship.m_iMaxHeight > 0 && *top >= ship.m_iMaxHeight) return std::nullopt;
    return base;
}

// How far the ship's resting cubes, with the extra ones, lie from its middle (0: level).
float Imbalance(const CustomField& ship, const std::vector<ek::IVec3>& extra, int32_t x,
                int32_t z) {
    ek::Vec2 sum(0.0f);
    float count = 0.0f;
    for (const CustomCargo* cargo : ship.m_listCargos) {
        if (!cargo->m_LayDown) continue;
        for (size_t i = 0; i < cargo->CubeCount(); ++i) {
            sum += ek::Vec2(ship.FieldColumn(cargo->CellOf(i)));
            count += 1.0f;
        }
    }
    for (const ek::IVec3& cube : extra) {
        sum += ek::Vec2(static_cast<float>(x + cube.x), static_cast<float>(z + cube.z));
        count += 1.0f;
    }
    const ek::Vec2 off = sum / count - ship.m_MassCenter;
    return std::abs(off.x) + std::abs(off.y);
}

bool StorageRed() {
    return CustomCargo::s_iCountRedCargo > 0;
}

bool StorageHigh() {
    return CustomCargo::s_iCountRedCargo > 0 || CustomCargo::s_iCountYellowCargo > 0;
}

// Storage pieces the finger may take: resting, grown in, nothing on top.
int32_t FreePieces(const CustomField& storage) {
    return static_cast<int32_t>(std::count_if(
        storage.m_listCargos.begin(), storage.m_listCargos.end(), [](const CustomCargo* c) {
            return BotMoves::Resting(*c) && c->m_setAtUp.Empty() && !c->m_bLocked;
        }));
}

// A loaded ship that earns something; one that costs only when the storage runs high and the
// player can pay for it.
bool WorthSending(const CustomField& ship) {
    if (RestingCount(ship) == 0) return false;
    const int32_t price = ship.GetCurrentPrice();
    return price >= 0 || (StorageHigh() && price + GameMoney::GetInstance().moneyArcade2 >= 0);
}

}  // namespace

ArcadeBot::ArcadeBot(ek::Engine& engine)
    : engine_(engine), eyes_(engine), hands_(engine), moves_(eyes_, hands_, BotMoves::Limits{}) {}

GameManagerScript* ArcadeBot::Session() const {
    return engine_.scene().FindComponent<GameManagerScript>();
}

std::optional<ArcadeBot::Plan> ArcadeBot::BestPlacement(const GameManagerScript& session) const {
    const CustomField* ship = session.m_Ship.Get();
    const CustomField* storage = session.m_Storage.Get();
    if (!ship || !storage || !ship->m_ReadyAfterExchangeShip) return std::nullopt;
    std::optional<Plan> best;
    const auto better = [](const Plan& a, const Plan& b) {
        if (std::abs(a.imbalance - b.imbalance) > 1e-4f) return a.imbalance < b.imbalance;
        if (a.top != b.top) return a.top < b.top;
        return a.cargo->CubeCount() > b.cargo->CubeCount();
    };
    for (CustomCargo* cargo : storage->m_listCargos) {
        if (!BotMoves::Resting(*cargo) || !cargo->m_setAtUp.Empty() || cargo->m_bLocked) continue;
        if (ship->m_iMaxCapacity > 0 &&
            ship->m_iCurrentWeght + cargo->m_iWeight > ship->m_iMaxCapacity)
            continue;
        ek::Mat4 state = cargo->m_CurrentState;
        for (int32_t turns = 0; turns < kHorizontalTurns; ++turns) {
            std::vector<ek::IVec3> shape;
            for (const ek::Vec3& centre : cargo->m_BaseShape)
                shape.push_back(CellOffset(state, centre));
            for (int32_t x = 0; x < ship->m_GridSize.x; ++x) {
                for (int32_t z = 0; z < ship->m_GridSize.z; ++z) {
                    int32_t top = 0;
                    const std::optional<int32_t> layer = RestingLayer(*ship, shape, x, z, &top);
                    if (!layer) continue;
                    const Plan plan{
                        cargo,
                        turns,
                        {ship->m_PosOfMinimalPoint.x + x, ship->m_PosOfMinimalPoint.z + z},
                        *layer,
                        Imbalance(*ship, shape, x, z),
                        top};
                    if (!best || better(plan, *best)) best = plan;
                }
            }
            state = QuarterTurn(CargoDirection::Clockwise) * state;
        }
    }
    return best;
}

std::optional<std::string> ArcadeBot::Carry(GameManagerScript& session, const Plan& plan) {
    CustomCargo& cargo = *plan.cargo;
    if (auto failure = moves_.Lift(session, cargo, false)) return failure;
    for (int32_t i = 0; i < plan.turns; ++i)
        if (auto failure = moves_.Turn(session, cargo, CargoDirection::Clockwise)) break;
    std::optional<std::string> failure = moves_.Carry(cargo, plan.column);
    if (!failure &&
        (cargo.m_ParentField.Get() != session.m_Ship.Get() || !cargo.m_LayDownAvailable))
        failure = "the ship does not take the piece where it was planned";
    if (!failure) return moves_.LayDown(session, cargo);
    // Back where it came from, so that play goes on.
    const ek::IVec3 start = cargo.m_startCurrentPos;
    if (!moves_.Carry(cargo, {start.x, start.z}) && cargo.m_LayDownAvailable)
        moves_.LayDown(session, cargo);
    return failure;
}

std::optional<std::string> ArcadeBot::AskToSend() {
    ek::GameObject* place = engine_.scene().Find(SendShipControl::kPlacePath);
    ek::GameObject* object = place ? place->Find(SendShipControl::kButtonName) : nullptr;
    const ek::Button* button = object ? object->GetComponent<ek::Button>() : nullptr;
    if (!button) return "the play screen has no send button";
    if (!moves_.TapButton(*button)) return "the send button cannot be tapped";
    PanelExchangeShip* panel = engine_.scene().FindComponent<PanelExchangeShip>(true);
    if (!hands_.WaitUntil([panel] { return panel && panel->IsShown(); }, kPanelSeconds))
        return "the send button did not open the send-ship panel";
    return std::nullopt;
}

std::optional<std::string> ArcadeBot::SendFromPanel(GameManagerScript& session,
                                                    ShipReport& report) {
    PanelExchangeShip* panel = engine_.scene().FindComponent<PanelExchangeShip>(true);
    const CustomField* ship = session.m_Ship.Get();
    const ek::Button* send = panel ? panel->m_ButtonSendShipAsButton.Get() : nullptr;
    if (!send || !ship) return "the send-ship panel has no send button";
    if (!send->Interactable()) return "the send-ship panel refuses the ship";
    GameMoney& money = GameMoney::GetInstance();
    report.level = money.levelArcade2;
    report.stage = money.levelInsideLevelArcade2 + 1;
    report.ships = Level2Arcade::MaxShips(report.level);
    report.pieces = RestingCount(*ship);
    report.full = ship->m_iCurrentWeght == ship->m_iMaxCapacity;
    report.aligned = ship->m_bIsAligned;
    report.price = ship->GetCurrentPrice();
    const int32_t sentBefore = money.shipCountArcade2;
    if (!moves_.TapButton(*send)) return "the panel's send button cannot be tapped";
    if (!hands_.WaitUntil([&] { return money.shipCountArcade2 > sentBefore && !panel->IsShown(); },
                          kPanelSeconds))
        return "the ship did not leave after the panel's send button";
    report.money = money.moneyArcade2;
    report.passed = true;
    return std::nullopt;
}

bool ArcadeBot::UseClearBonus() {
    ek::GameObject* bonus = engine_.scene().Find(kClearBonusPath);
    const CustomField* storage = Session() ? Session()->m_Storage.Get() : nullptr;
    if (!bonus || !storage) return false;
    const std::optional<ek::Vec2> aim = eyes_.ScreenOf(bonus->Position() + kClearBonusAim);
    if (!aim || !eyes_.OnScreen(*aim)) return false;
    const size_t before = storage->m_listCargos.size();
    hands_.Tap(*aim);
    const bool used =
        hands_.WaitUntil([&] { return storage->m_listCargos.size() < before; }, kPanelSeconds);
    // The pieces shrink away for a second; the view settles meanwhile.
    if (used) hands_.Wait(1.2);
    return used;
}

std::optional<std::string> ArcadeBot::NextLevel(MainCameraScript& flow) {
    (void)flow;
    const ek::Button* button = BotMoves::FindUsableButton(engine_.scene(), kNextLevelButtonName);
    if (!button || !moves_.TapButton(*button)) return "the next-level button cannot be tapped";
    const int32_t loads = engine_.scenes().LoadCount();
    if (!hands_.WaitUntil([&] { return engine_.scenes().LoadCount() != loads; }, kSceneSeconds))
        return "the next level's scene did not load";
    return std::nullopt;
}

std::vector<ShipReport> ArcadeBot::Play(int32_t ships,
                                        const std::function<void(const ShipReport&)>& onShip) {
    std::vector<ShipReport> reports;
    const auto stop = [&](std::string note) {
        ShipReport failed;
        failed.level = GameMoney::GetInstance().levelArcade2;
        failed.stage = GameMoney::GetInstance().levelInsideLevelArcade2 + 1;
        failed.money = GameMoney::GetInstance().moneyArcade2;
        failed.note = std::move(note);
        spdlog::error("Autoplay: the arcade stops: {}", failed.note);
        if (onShip) onShip(failed);
        reports.push_back(failed);
    };
    int failuresInARow = 0;
    double idleSince = hands_.RealTime();
    while (static_cast<int32_t>(reports.size()) < ships) {
        if (!hands_.Usable()) {
            stop("the game cannot be played by touch");
            break;
        }
        GameManagerScript* session = Session();
        auto* flow =
            session ? dynamic_cast<MainCameraScript*>(session->m_MainCameraScript) : nullptr;
        if (!session || !flow || !session->m_GlobalLevelManager) {
            if (hands_.RealTime() - idleSince > kReadySeconds) {
                stop("the arcade level was not built");
                break;
            }
            hands_.Wait(kIdleSeconds);
            continue;
        }
        if (flow->IsGameOverShown()) {
            stop("game over");
            break;
        }
        if (flow->IsNextLevelShown()) {
            if (auto failure = NextLevel(*flow)) {
                stop(*failure);
                break;
            }
            idleSince = hands_.RealTime();
            continue;
        }
        if (PanelExchangeShip* panel = engine_.scene().FindComponent<PanelExchangeShip>(true);
            panel && panel->IsShown()) {
            ShipReport report;
            if (auto failure = SendFromPanel(*session, report)) {
                stop(*failure);
                break;
            }
            if (onShip) onShip(report);
            reports.push_back(report);
            idleSince = hands_.RealTime();
            continue;
        }
        if (session->IsShipExchangeRunning() || !BotMoves::ScreenClear(engine_.scene()) ||
            !session->m_Ship->m_ReadyAfterExchangeShip) {
            hands_.Wait(kIdleSeconds);
            continue;
        }
        if (StorageRed() && UseClearBonus()) continue;
        if (const std::optional<Plan> plan = BestPlacement(*session)) {
            if (auto failure = Carry(*session, *plan)) {
                spdlog::warn("Autoplay: a move failed: {}", *failure);
                if (++failuresInARow >= kMoveFailuresInARow) {
                    stop(*failure);
                    break;
                }
            } else {
                failuresInARow = 0;
            }
            continue;
        }
        // A piece that does not fit now may fit the next ship: send when the storage offers
        // pieces (or runs high) and none of them fits this one.
        if ((FreePieces(*session->m_Storage) > 0 || StorageHigh()) &&
            WorthSending(*session->m_Ship)) {
            if (auto failure = AskToSend()) {
                stop(*failure);
                break;
            }
            continue;
        }
        hands_.Wait(kIdleSeconds);  // an empty ship and nothing that fits: the next arrival
    }
    return reports;
}

}  // namespace keel
