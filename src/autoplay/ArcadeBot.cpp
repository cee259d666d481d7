#include "autoplay/ArcadeBot.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "bonuses/PauseBonusFlags.h"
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
// Seconds of play (unscaled, so a frozen game counts too) without a piece laid on the ship or
// a ship sent before the bot counts itself stuck. Not the time of a whole ship: the big ships
// of the later levels, loaded while the bot waits for arrivals that keep them level, take
// longer than this and are still on their way.
constexpr double kStuckSeconds = 600.0;
// A quiet look at the screen while nothing can be done (waiting for an arrival).
constexpr double kIdleSeconds = 0.5;
constexpr int kMoveFailuresInARow = 6;
constexpr int kHorizontalTurns = 4;
// The bonuses beside the storage, and where on them a finger taps.
constexpr const char* kClearBonusPath = "BonusClear";
constexpr const char* kPauseBonusPath = "BonusPause";
const ek::Vec3 kBonusAim{0.0f, 1.0f, 0.0f};

int32_t RestingCount(const CustomField& field) {
    return static_cast<int32_t>(std::count_if(field.m_listCargos.begin(), field.m_listCargos.end(),
                                              [](const CustomCargo* c) { return c->m_LayDown; }));
}

// The ship as the planner sees it: heights, limits and the columns of its resting cubes.
DeckModel Deck(const CustomField& ship) {
    DeckModel deck;
    deck.size = {ship.m_GridSize.x, ship.m_GridSize.z};
    deck.maxHeight = ship.m_iMaxHeight;
    deck.capacity = ship.m_iMaxCapacity;
    deck.weight = ship.m_iCurrentWeght;
    for (int32_t x = 0; x < deck.size.x; ++x)
        for (int32_t z = 0; z < deck.size.y; ++z)
            deck.heights.push_back(ship.m_arrayHeightMap.At(x, z));
    for (const CustomCargo* cargo : ship.m_listCargos) {
        if (!cargo->m_LayDown) continue;
        for (size_t i = 0; i < cargo->CubeCount(); ++i) {
            const ek::IVec2 column = ship.FieldColumn(cargo->CellOf(i));
            deck.sumX += column.x;
            deck.sumZ += column.y;
            ++deck.cubes;
        }
    }
    return deck;
}

// The piece's cube offsets in its four horizontal turns, from the way it lies now.
PlannerPiece PieceOf(const CustomCargo& cargo) {
    PlannerPiece piece;
    piece.weight = cargo.m_iWeight;
    ek::Mat4 state = cargo.m_CurrentState;
    for (std::vector<ek::IVec3>& shape : piece.turns) {
        for (const ek::Vec3& centre : cargo.m_BaseShape) shape.push_back(CellOffset(state, centre));
        state = QuarterTurn(CargoDirection::Clockwise) * state;
    }
    return piece;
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

// A level ship that earns goes when it is full, or when every placement left would tilt it
// for good and the storage runs high: its doubled price is worth more than a few more pieces
// on a tilted one. `bestRank`: the planner's rank of the best placement, nothing when none
// fits.
bool LevelShipDone(const CustomField& ship, std::optional<int32_t> bestRank) {
    if (RestingCount(ship) == 0 || !ship.m_bIsAligned || ship.GetCurrentPrice() <= 0) return false;
    const bool full = ship.m_iCurrentWeght == ship.m_iMaxCapacity;
    return full || (StorageHigh() && bestRank && *bestRank > ArcadePlanner::kRankLevelAgainNext);
}

}  // namespace

ArcadeBot::ArcadeBot(ek::Engine& engine)
    : engine_(engine),
      eyes_(engine),
      hands_(engine),
      moves_(eyes_, hands_, BotMoves::Limits{}),
      bonusTutorial_(engine) {}

GameManagerScript* ArcadeBot::Session() const {
    return engine_.scene().FindComponent<GameManagerScript>();
}

std::optional<ArcadeBot::Plan> ArcadeBot::BestPlacement(const GameManagerScript& session) const {
    const CustomField* ship = session.m_Ship.Get();
    const CustomField* storage = session.m_Storage.Get();
    if (!ship || !storage || !ship->m_ReadyAfterExchangeShip) return std::nullopt;
    std::vector<CustomCargo*> cargos;
    std::vector<PlannerPiece> pieces;
    for (CustomCargo* cargo : storage->m_listCargos) {
        if (!BotMoves::Resting(*cargo) || !cargo->m_setAtUp.Empty() || cargo->m_bLocked) continue;
        if (std::find(passedOver_.begin(), passedOver_.end(), cargo) != passedOver_.end()) continue;
        cargos.push_back(cargo);
        pieces.push_back(PieceOf(*cargo));
    }
    const std::optional<PlannedPlacement> best = ArcadePlanner::Best(Deck(*ship), pieces);
    if (!best) return std::nullopt;
    const ek::IVec2 column{ship->m_PosOfMinimalPoint.x + best->column.x,
                           ship->m_PosOfMinimalPoint.z + best->column.y};
    return Plan{cargos[best->piece], best->turns, column, best->layer, best->rank};
}

std::optional<std::string> ArcadeBot::Carry(GameManagerScript& session, const Plan& plan) {
    CustomCargo& cargo = *plan.cargo;
    if (auto failure = moves_.Lift(session, cargo, false)) return failure;
    int32_t turned = 0;
    for (; turned < plan.turns; ++turned)
        if (auto failure = moves_.Turn(session, cargo, CargoDirection::Clockwise)) break;
    std::optional<std::string> failure = moves_.Carry(cargo, plan.column);
    if (!failure &&
        (cargo.m_ParentField.Get() != session.m_Ship.Get() || !cargo.m_LayDownAvailable))
        failure = "the ship does not take the piece where it was planned";
    if (!failure) return moves_.LayDown(session, cargo);
    // Back where it came from, turned as it lay there, so that play goes on.
    for (; turned > 0; --turned)
        if (moves_.Turn(session, cargo, CargoDirection::NotClockwise)) break;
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
    // Greyed out until the ship's load counts (a piece still landing): asked again soon.
    if (!button->Interactable()) {
        hands_.Wait(kIdleSeconds);
        return std::nullopt;
    }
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
    const CustomField* storage = Session() ? Session()->m_Storage.Get() : nullptr;
    if (!storage) return false;
    const size_t before = storage->m_listCargos.size();
    if (!TapBonus(kClearBonusPath)) return false;
    const bool used =
        hands_.WaitUntil([&] { return storage->m_listCargos.size() < before; }, kPanelSeconds);
    // The pieces shrink away for a second; the view settles meanwhile.
    if (used) hands_.Wait(1.2);
    return used;
}

bool ArcadeBot::TapBonus(const char* path) {
    ek::GameObject* bonus = engine_.scene().Find(path);
    if (!bonus) return false;
    const std::optional<ek::Vec2> aim = eyes_.ScreenOf(bonus->Position() + kBonusAim);
    if (!aim || !eyes_.OnScreen(*aim)) return false;
    hands_.Tap(*aim);
    return true;
}

bool ArcadeBot::SwitchPauseOff() {
    if (!TapBonus(kPauseBonusPath)) return false;
    return hands_.WaitUntil([] { return !PauseBonusFlags::bStarted; }, kPanelSeconds);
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
    progressSince_ = idleSince;
    while (static_cast<int32_t>(reports.size()) < ships) {
        if (!hands_.Usable()) {
            stop("the game cannot be played by touch");
            break;
        }
        if (hands_.RealTime() - progressSince_ > kStuckSeconds) {
            stop(fmt::format("nothing laid or sent in {:.0f} s of play", kStuckSeconds));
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
        // The bonus tutorial shows once the storage runs high: the bot taps it through.
        if (bonusTutorial_.Running()) {
            if (auto failure = bonusTutorial_.FollowToEnd()) {
                stop(*failure);
                break;
            }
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
            progressSince_ = idleSince;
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
            clearedForThisShip_ = false;
            ranRedForThisShip_ = false;
            idleSince = hands_.RealTime();
            progressSince_ = idleSince;
            continue;
        }
        if (session->IsShipExchangeRunning() || !BotMoves::ScreenClear(engine_.scene()) ||
            !session->m_Ship->m_ReadyAfterExchangeShip) {
            hands_.Wait(kIdleSeconds);
            continue;
        }
        // A tap that found the pause bonus instead of the clear one holds the arrivals back:
        // the bot takes it back.
        if (PauseBonusFlags::bStarted && SwitchPauseOff()) continue;
        if (StorageRed() && UseClearBonus()) {
            ranRedForThisShip_ = true;
            continue;
        }
        const std::optional<Plan> plan = BestPlacement(*session);
        if (LevelShipDone(*session->m_Ship,
                          plan ? std::optional<int32_t>(plan->rank) : std::nullopt)) {
            if (auto failure = AskToSend(); failure && !bonusTutorial_.Running()) {
                stop(*failure);
                break;
            }
            continue;
        }
        // A loaded ship that no piece in the storage keeps level or brings back to level waits
        // for the next arrivals while the storage has room; once the storage ran red it goes
        // if it earns: the clear bonus would keep the storage from ever running high again.
        if (plan && plan->rank == ArcadePlanner::kRankClosest && !StorageHigh() &&
            RestingCount(*session->m_Ship) > 0) {
            if (!ranRedForThisShip_) {
                hands_.Wait(kIdleSeconds);
                continue;
            }
            if (session->m_Ship->GetCurrentPrice() > 0) {
                if (auto failure = AskToSend(); failure && !bonusTutorial_.Running()) {
                    stop(*failure);
                    break;
                }
                continue;
            }
        }
        if (plan) {
            if (auto failure = Carry(*session, *plan); failure && bonusTutorial_.Running()) {
                // The tutorial began under the finger: the move is tried again after it.
            } else if (failure) {
                spdlog::warn("Autoplay: a move failed: {}", *failure);
                // The next plans do without it, until a move succeeds (the view changes).
                passedOver_.push_back(plan->cargo);
                if (++failuresInARow >= kMoveFailuresInARow) {
                    stop(*failure);
                    break;
                }
            } else {
                failuresInARow = 0;
                passedOver_.clear();
                progressSince_ = hands_.RealTime();
            }
            continue;
        }
        // A ship that would cost money stays while the clear bonus makes room, once a ship.
        if (StorageHigh() && session->m_Ship->GetCurrentPrice() < 0 && !clearedForThisShip_ &&
            UseClearBonus()) {
            clearedForThisShip_ = true;
            continue;
        }
        // A piece that does not fit now may fit the next ship: send when the storage offers
        // pieces (or runs high) and none of them fits this one.
        if ((FreePieces(*session->m_Storage) > 0 || StorageHigh()) &&
            WorthSending(*session->m_Ship)) {
            if (auto failure = AskToSend(); failure && !bonusTutorial_.Running()) {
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
