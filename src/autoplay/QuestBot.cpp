/*
 * Plays the hangar's story as a loop: repair what the money allows, leave for the port, play one
 * arcade level, come back. Each stage is a method that answers nothing on success and a sentence
 * on failure, and Play() turns the first such sentence into the closing report. The stages meet
 * only through the engine's scene and the saved records, so each one waits until the screen it
 * needs is really there before it taps. The counts of levels, ships and escapes last as long as
 * the bot.
 */
#include "autoplay/QuestBot.h"

#include <spdlog/spdlog.h>

#include "hud/ButtonToHangar.h"
#include "levels/MainCameraScript.h"
#include "persistence/GameMoney.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "quest/BookManager.h"
#include "quest/DetailManager.h"
#include "quest/DetailScript.h"
#include "quest/QuestManager.h"
#include "quest/QuestTrainInfo.h"
#include "quest/ScreenFader.h"
#include "run/SceneFlow.h"
#include "session/GameManagerScript.h"

namespace keel {

namespace {

// Limits of the waits: kSceneSeconds for a scene or level to come up, kRepairSeconds for a repair
// to run its course, kSettleSeconds for the hangar's buttons and book to become ready.
constexpr double kSceneSeconds = 30.0;
constexpr double kRepairSeconds = 30.0;
constexpr double kSettleSeconds = 10.0;
// Arcade levels played without a repair before the run gives up.
constexpr int32_t kLevelsWithoutRepair = 12;
// Ships in a row the arcade bot may fail to send before the run gives up.
constexpr int32_t kArcadeRetries = 3;
// Times the run may leave a stuck arcade level for the hangar and come back to it.
constexpr int32_t kArcadeEscapes = 5;

// Takes null as not shown, so callers can pass a looked-up button straight in and use it once this
// answers true.
bool Shown(const ek::Button* button) {
    return button && button->IsUsable();
}

}  // namespace

// moves_ is built from eyes_ and hands_, so those two must stay declared before it in the class.
QuestBot::QuestBot(ek::Engine& engine)
    : engine_(engine),
      eyes_(engine),
      hands_(engine),
      moves_(eyes_, hands_, BotMoves::Limits{}),
      arcade_(engine) {}

// Null in a scene without the quest manager, which is how the bot tells the hangar from the port.
// It is looked up anew at each call because scene loads replace the object.
QuestManager* QuestBot::Hangar() const {
    ek::GameObject* object = engine_.scene().Find(QuestManager::kObjectName);
    return object ? object->GetComponent<QuestManager>() : nullptr;
}

bool QuestBot::Tap(const ek::Button& button) {
    return moves_.TapButton(button);
}

std::vector<QuestReport> QuestBot::Play(int32_t locomotives,
                                        const std::function<void(const QuestReport&)>& onStep) {
    std::vector<QuestReport> reports;
    // Makes the failure the last report; `passed` keeps its default of false.
    const auto stop = [&](const std::string& why) {
        QuestReport failed;
        failed.what = why;
        failed.money = GameMoney::GetInstance().moneyArcade2;
        failed.arcadeLevels = m_arcadeLevels;
        spdlog::error("Autoplay: the quest stops: {}", why);
        if (onStep) onStep(failed);
        reports.push_back(failed);
    };
    int32_t levelsWithoutRepair = 0;
    // Only two locomotives are looked at, so the count never exceeds 2, and a larger `locomotives`
    // lets the run end only by a failure.
    const auto finished = [&] {
        int32_t done = 0;
        for (const char* train : {QuestTrainInfo::kFirstTrain, QuestTrainInfo::kSecondTrain})
            done += QuestTrainInfo::IsFinished(train) ? 1 : 0;
        return done;
    };
    while (true) {
        // A run may also begin in the arcade: it then earns first and comes to the hangar
        // afterwards.
        if (Hangar()) {
            const std::size_t before = reports.size();
            if (auto failure = RepairWhatIsAffordable(reports, onStep)) {
                stop(*failure);
                break;
            }
            // Reports are added in the hangar only for repairs and medals, so an unchanged size
            // means nothing was bought. The thirteenth such visit in a row stops the run, with
            // twelve levels played in between.
            levelsWithoutRepair = reports.size() == before ? levelsWithoutRepair + 1 : 0;
            // Tested after the repairs and before leaving, so a successful run ends in the hangar.
            if (finished() >= locomotives) break;
            if (levelsWithoutRepair > kLevelsWithoutRepair) {
                stop("no repair was affordable for too long");
                break;
            }
            if (auto failure = LeaveForPort()) {
                stop(*failure);
                break;
            }
        }
        if (auto failure = EarnInArcade()) {
            stop(*failure);
            break;
        }
    }
    return reports;
}

std::optional<std::string> QuestBot::EarnInArcade() {
    // The scene can be up before its level is, so the wait is for the session's level manager and
    // not just for the object.
    if (!hands_.WaitUntil(
            [&] {
                const ek::GameObject* object =
                    engine_.scene().Find(MainCameraScript::kGameManagerPath);
                const auto* session = object ? object->GetComponent<GameManagerScript>() : nullptr;
                return session && session->m_GlobalLevelManager;
            },
            kSceneSeconds))
        return "the arcade level was not built";
    const int32_t level = GameMoney::GetInstance().levelArcade2;
    // Ship by ship to the end of the level (its next-level screen), then on into the next one.
    int32_t stuck = 0;
    while (GameMoney::GetInstance().levelArcade2 == level) {
        // One ship at a time, so that a game over, a stuck crane or the next-level screen is
        // noticed between ships.
        const std::vector<ShipReport> ships = arcade_.Play(1, {});
        if (ships.empty() || !ships.back().passed) {
            const std::string why = ships.empty() ? std::string("no ship") : ships.back().note;
            // A move the arcade bot could not finish is tried again from where the play stands;
            // a game over, or the same trouble again and again, ends the run.
            auto* flow = engine_.scene().FindComponent<MainCameraScript>(true);
            // Once five escapes are used up, the next ship that fails ends the run at once,
            // without the retries below.
            if ((flow && flow->IsGameOverShown()) || m_escapes >= kArcadeEscapes)
                return "the arcade bot failed: " + why;
            // Failures one to three in a row are tried again; the fourth leaves for the hangar. A
            // ship that gets away sets the count back to 0.
            if (++stuck <= kArcadeRetries) {
                spdlog::warn("Autoplay: the quest's arcade bot tries again after: {}", why);
                continue;
            }
            // Still stuck: a visit to the hangar saves the level, which comes back with
            // nothing in the crane's hook.
            ++m_escapes;
            spdlog::warn("Autoplay: the quest leaves the stuck arcade level for the hangar: {}",
                         why);
            // A level left this way is not added to m_arcadeLevels.
            return GoToHangar();
        }
        stuck = 0;
        ++m_ships;
        auto* camera = engine_.scene().FindComponent<MainCameraScript>(true);
        if (camera && camera->IsNextLevelShown()) break;
    }
    ++m_arcadeLevels;
    // Without a usable next-level button the bot goes for the hangar straight from where it is.
    const ek::Button* next =
        BotMoves::FindUsableButton(engine_.scene(), MainCameraScript::kNextLevelButtonName);
    if (next) {
        // Read before the tap, so that a load the tap sets off at once is still seen as a change.
        const int32_t loads = engine_.scenes().LoadCount();
        if (!Tap(*next)) return "the next-level button cannot be tapped";
        if (!hands_.WaitUntil([&] { return engine_.scenes().LoadCount() != loads; }, kSceneSeconds))
            return "the next arcade level did not load";
    }
    return GoToHangar();
}

std::optional<std::string> QuestBot::GoToHangar() {
    ek::Button* button = nullptr;
    // The result is not looked at: after a timeout the last button found is tested again below,
    // and a tap is still tried if it is usable though the screen never came clear.
    hands_.WaitUntil(
        [&] {
            auto* hangar = engine_.scene().FindComponent<ButtonToHangar>(true);
            button = hangar ? hangar->m_Button.Get() : nullptr;
            return Shown(button) && BotMoves::ScreenClear(engine_.scene());
        },
        kSceneSeconds);
    if (!Shown(button) || !Tap(*button)) return "the hangar button cannot be tapped";
    // An open dialogue would be in the way of the repair rows, so the hangar counts as open only
    // without one.
    if (!hands_.WaitUntil(
            [&] {
                const QuestManager* hangar = Hangar();
                return hangar && hangar->IsHangarShown() &&
                       hangar->iCurDialog == QuestManager::kNoDialog;
            },
            kSceneSeconds))
        return "the hangar did not open on its repairs";
    return std::nullopt;
}

std::optional<std::string> QuestBot::RepairWhatIsAffordable(
    std::vector<QuestReport>& reports, const std::function<void(const QuestReport&)>& onStep) {
    // One repair per pass, with the hangar and its rows looked up again each time, since a repair
    // changes both the money and what is offered.
    while (true) {
        QuestManager* hangar = Hangar();
        DetailManager* details = hangar ? hangar->detailManager.Get() : nullptr;
        // No hangar or no visible repair list means nothing to repair, which is not a failure.
        if (!details || !details->gameObject().ActiveInHierarchy()) return std::nullopt;
        DetailScript* affordable = nullptr;
        for (DetailScript* row : details->Offered())
            if (!row->IsCovered() && Shown(row->buyButton.Get())) {
                affordable = row;
                break;
            }
        if (!affordable) return std::nullopt;
        // Copied before the tap, so the checks and the report still speak of this part if the rows
        // or the current train change during the repair.
        const std::string train = SceneFlow::s_szObjectName;
        const QuestTrainInfo::TrainPart part = affordable->trainPart;
        if (!Tap(*affordable->buyButton.Get()))
            return "the repair of " + part.Name + " cannot be tapped";
        if (!hands_.WaitUntil([&] { return !details->IsRepairing(); }, kRepairSeconds))
            return "the repair of " + part.Name + " did not end";
        QuestReport report;
        report.what = "repair " + part.Name + " of " + train;
        report.price = part.IsFree() ? 0 : part.Price;
        report.money = GameMoney::GetInstance().moneyArcade2;
        report.arcadeLevels = m_arcadeLevels;
        // A finished train counts as having the part; its group is looked up only while it is
        // unfinished.
        report.passed =
            QuestTrainInfo::IsFinished(train) || QuestTrainInfo::FindGroup(train)->Has(part.Name);
        if (onStep) onStep(report);
        reports.push_back(report);
        // The failed repair has been reported already, so this gives two failed entries: the
        // repair itself and the stop that Play() adds.
        if (!report.passed) return "the repair of " + part.Name + " was not kept";
        const bool medal = QuestTrainInfo::IsFinished(train);
        if (auto failure = FinishDialogue()) return failure;
        if (medal) {
            QuestReport won;
            won.what = "medal " + train + " in the book";
            won.money = report.money;
            won.arcadeLevels = m_arcadeLevels;
            const std::optional<std::string> missing = CheckMedalInBook(train);
            won.passed = !missing;
            if (missing) won.what += " (" + *missing + ")";
            if (onStep) onStep(won);
            reports.push_back(won);
            // A medal ends the round either way: `missing` is empty when it was found. Play() can
            // then count the finished locomotives before anything more is bought.
            return missing;
        }
    }
}

// Taps until neither a dialogue nor the medal animation is left. The state is tested before each
// tap, so all the talk must be over within nine of them.
std::optional<std::string> QuestBot::FinishDialogue() {
    for (int taps = 0; taps < 10; ++taps) {
        QuestManager* hangar = Hangar();
        if (!hangar) return "the hangar went away";
        const bool talking = !hangar->CurrentDialog().empty() || hangar->medalAnimation;
        if (!talking) {
            // A start button that stays away is no failure here; LeaveForPort() waits for it again
            // and reports it.
            hands_.WaitUntil([&] { return Shown(hangar->startLevelButton.Get()); }, kSettleSeconds);
            return std::nullopt;
        }
        if (ek::Button* box = hangar->panelDialog.Get();
            box && box->gameObject().ActiveInHierarchy())
            Tap(*box);
        else
            hands_.Tap(eyes_.ScreenCentre());  // the dimmed layer behind a medal takes the tap
        hands_.Wait(0.3);
    }
    return "the dialogue did not end";
}

std::optional<std::string> QuestBot::CheckMedalInBook(const std::string& train) {
    QuestManager* hangar = Hangar();
    ek::Button* bookButton = hangar ? hangar->bookButton.Get() : nullptr;
    // The tap is reached only after the wait succeeded, so a missing hangar or button ends in the
    // message and is never dereferenced.
    if (!hands_.WaitUntil([&] { return Shown(bookButton); }, kSettleSeconds) || !Tap(*bookButton))
        return "the book button cannot be tapped";
    BookManager* book = hangar->bookManager.Get();
    if (!hands_.WaitUntil([&] { return book && book->isBookOpen(); }, kSettleSeconds))
        return "the book did not open";
    const bookScript* pages = book->bookObject.Get();
    const ek::GameObject* cover = pages ? pages->Medal3UnderConstruct.Get() : nullptr;
    // The cover matters for the second locomotive only: while it is active, that medal does not
    // count as shown.
    const bool covered = train == QuestTrainInfo::kSecondTrain && cover && cover->ActiveSelf();
    // Judged while the book is open but answered after it is closed, so that a missing medal does
    // not leave the book over the hangar. For the train Quest2 the object looked for is
    // Book/MedalQuest2.
    const bool inBook = QuestTrainInfo::IsFinished(train) && pages && !covered &&
                        book->gameObject().Find("Book/Medal" + train);
    const ek::Button* close = BotMoves::FindUsableButton(engine_.scene(), "ButtonClose");
    if (!close || !Tap(*close)) return "the book cannot be closed";
    if (!inBook) return "the medal is not in the book";
    return std::nullopt;
}

std::optional<std::string> QuestBot::LeaveForPort() {
    QuestManager* hangar = Hangar();
    ek::Button* start = hangar ? hangar->startLevelButton.Get() : nullptr;
    // The button can be usable while the screen is still fading, so both are waited for.
    if (!hands_.WaitUntil(
            [&] { return Shown(start) && !ScreenFader::Find(engine_.scene())->IsFading(); },
            kSettleSeconds) ||
        !Tap(*start))
        return "the hangar's start button cannot be tapped";
    // The quest manager's absence is taken as the hangar being left; whether the level is built is
    // left to EarnInArcade().
    if (!hands_.WaitUntil([&] { return !Hangar(); }, kSceneSeconds)) return "the port did not open";
    return std::nullopt;
}

}  // namespace keel
