/*
 * Builds the play scene's flow screens and runs every way out of a level. Button and back-key
 * handlers check m_bLeaving and other state, set toQuestScene to choose the destination, and ask
 * CanLeave() whether that scene exists. They then settle the snapshot and money and call Leave(),
 * which fades to black or goes at once. Both routes end in OnStopFaderDark(), which loads the
 * scene. Since toQuestScene also decides what CanLeave() checks, it has to be set first and left
 * alone until the load.
 */
#include "levels/MainCameraScript.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <system_error>

#include "levels/AnalyticsEvents.h"
#include "levels/LevelModes.h"
#include "persistence/GameMoney.h"
#include "persistence/LevelSerializer.h"
#include "persistence/SaveEnvelope.h"
#include "platform/app/Engine.h"
#include "platform/core/SettingsStore.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Routine.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "quest/ScreenFader.h"
#include "run/ConfigSingleton.h"
#include "run/CurrentLevelInfo.h"
#include "run/RunState.h"
#include "run/SceneFlow.h"
#include "screens/GameOverPanel.h"
#include "screens/PanelExchangeShip.h"
#include "screens/PlayScreens.h"
#include "screens/Screen.h"
#include "screens/ScreenStack.h"
#include "screens/SettingsScreen.h"
#include "screens/TextOnRestartLevel.h"
#include "services/AdManager.h"
#include "services/ReviewHelper.h"
#include "services/SoundManager.h"
#include "session/GameManagerScript.h"

namespace keel {

namespace {

// The phrase's text with every "{}" replaced by `value`.
std::string ReplaceBraces(std::string text, const std::string& value) {
    for (size_t at = text.find("{}"); at != std::string::npos; at = text.find("{}", at)) {
        text.replace(at, 2, value);
        // Skips the inserted text, so a value that itself contains "{}" cannot loop forever. For
        // "Level {}" and "12" the search resumes at position 8, after the digits.
        at += value.size();
    }
    return text;
}

ek::Routine NextLevelAfter(MainCameraScript* flow, float timeout, bool toQuestScene,
                           std::string phrase) {
    // The phrase is a parameter by value, so the routine keeps its own copy through the wait.
    // ToNextLevel checks its guards when the wait ends, so a level that ended meanwhile is not
    // ended twice.
    co_await ek::WaitForSeconds(timeout);
    flow->ToNextLevel(toQuestScene, phrase);
}

// Every button and back key of the screens calls the controller through a handle: a screen
// that outlives it (for a frame, on the way out of the scene) then does nothing.
std::function<void()> Call(const ek::Handle<MainCameraScript>& flow,
                           void (MainCameraScript::*action)()) {
    return [flow, action] {
        if (MainCameraScript* live = flow.Get()) (live->*action)();
    };
}

void BuildFlowScreens(MainCameraScript& flow, ek::GameObject& canvas) {
    const ek::Handle<MainCameraScript> self(&flow);
    PauseScreenActions actions;
    actions.resume = Call(self, &MainCameraScript::ButtonResume);
    actions.restart = Call(self, &MainCameraScript::ButtonRestartevelInPausePanel);
    actions.toHangar = [self] {
        if (MainCameraScript* live = self.Get()) live->ToAngar(false);
    };
    // The canvas is held by handle as well, because this action runs long after the building is
    // done and the canvas may be gone by then.
    actions.settings = [self, canvasObject = ek::Handle<ek::GameObject>(&canvas)] {
        if (ek::GameObject* place = canvasObject.Get())
            SettingsScreen::Show(*place, Call(self, &MainCameraScript::restartGame));
    };
    actions.exit = Call(self, &MainCameraScript::ButtonExit);
    actions.undo = Call(self, &MainCameraScript::ButtonUndo);
    actions.hint = Call(self, &MainCameraScript::ButtonHint);
    const PauseScreen pause = BuildPauseScreen(canvas, std::move(actions));
    flow.pausePanel = pause.screen;
    flow.buttonRestart = pause.restartSlot;
    flow.panelHideRestart = pause.restartCover;
    flow.undoHintSlot = pause.undoHintSlot;

    const RestartScreen restart =
        BuildRestartScreen(canvas, Call(self, &MainCameraScript::ButtonRestartLevel),
                           Call(self, &MainCameraScript::ButtonCancelRestartLevel));
    flow.restartLevelPanel = restart.screen;
    flow.restartLevelPanelInside = restart.lossText;

    const NextLevelScreen next = BuildNextLevelScreen(
        canvas, MainCameraScript::kNextLevelButtonName,
        [self] {
            if (MainCameraScript* live = self.Get()) live->ButtonNextLevel(false);
        },
        Call(self, &MainCameraScript::ButtonNextPack));
    flow.nextLevelPanel = next.screen;
    flow.nextLevelText = next.text;
    flow.buttonNextLevel = next.button;
    flow.buttonNextPack = next.nextPack;
}

void BuildGameOverPanel(MainCameraScript& flow, ek::GameObject& canvas) {
    const ek::Handle<MainCameraScript> self(&flow);
    GameOverPanel& panel = GameOverPanel::Create(canvas);
    // One action serves both the button and the back key. Only the back key needs the ad check
    // below.
    const std::function<void()> restart = Call(self, &MainCameraScript::ButtonRestartGameover);
    if (ek::Button* button = panel.buttonRestart.Get()) button->onClick.AddListener(restart);
    // The ad owns the screen while it shows; the key must not restart behind it.
    if (Screen* screen = panel.globalPanel.Get())
        screen->m_OnBack = [restart] {
            if (!AdManager::IsShowing()) restart();
        };
    panel.m_OnRescueAsked = [] {
        Analytics::OnBonusClick(Analytics::TypesOfBonuses::afterGameoverArcade,
                                GameMoney::GetInstance().levelArcade2);
    };
    flow.gameoverPanel = &panel;
}

// A handle that was never set or whose screen is gone counts as not shown, so callers need no
// separate null test.
bool Shown(const ek::Handle<Screen>& panel) {
    const Screen* p = panel.Get();
    return p && p->IsShown();
}

void CloseIfShown(const ek::Handle<Screen>& panel) {
    if (Screen* p = panel.Get(); p && p->IsShown()) p->Close();
}

// What a restart of an arcade level takes back: the money, ships and repairs of the attempt.
void TakeBackArcadeAttempt() {
    // Shared by both restart paths: ProcessRestartLevel calls it when the level's rules ask for
    // it, RestartGameoverProcess after its own analytics report.
    GameMoney& money = GameMoney::GetInstance();
    money.ResetAnalyticThings(ConfigSingleton::GetInstance().ver);
    money.RestoreMoneyOnBegArcadeLevelAndSaveFile();
}

}  // namespace

MainCameraScript& MainCameraScript::Create(ek::GameObject& mainCamera,
                                           ek::GameObject& canvasObject) {
    // The component has to exist before the screens are built, because their actions capture a
    // handle to it. The session and the fader are not looked up until Start.
    MainCameraScript& flow = mainCamera.AddComponent<MainCameraScript>();
    BuildFlowScreens(flow, canvasObject);
    BuildGameOverPanel(flow, canvasObject);
    const ek::Handle<MainCameraScript> self(&flow);
    ScreenStack::Of(canvasObject.GetScene())
        .SetIdleBackKey(Call(self, &MainCameraScript::ToSettings));
    return flow;
}

void MainCameraScript::Start() {
    if (GameManagerScript* session = Session()) {
        session->m_MainCameraScript = this;
        ListenForReviewMoments(*session);
    } else
        spdlog::warn("MainCameraScript: the play scene has no session controller at '{}'",
                     kGameManagerPath);
    // A fader wired beforehand is kept; the scene is searched only when the handle is empty.
    if (!screenFader) screenFader = ScreenFader::Find(gameObject().GetScene());
    if (ScreenFader* fader = screenFader.Get())
        fader->Init(this);
    else
        spdlog::warn("MainCameraScript: the play scene has no screen fader");
}

// ---- ending a level ----

void MainCameraScript::ToNextLevel(bool in_toQuestScene, const std::string& szCodeOfLEvelText) {
    // firstTimeNextLevel is a latch that nothing in this class clears, so the first call decides
    // the phrase and destination. ToGameOver, ToAngar and the restarts test it too, which stops
    // them from acting on a finished level.
    if (firstTimeNextLevel || m_bLeaving) {
        spdlog::info("MainCameraScript: the level is already over; '{}' is not shown",
                     szCodeOfLEvelText);
        return;
    }
    firstTimeNextLevel = true;
    toQuestScene = in_toQuestScene;
    // The snapshot goes as soon as the level is over, not when the button is pressed. Closing it
    // at the same time keeps a pause or quit behind this screen from writing the finished level
    // back.
    LevelSerializer::RemoveLevelSave();
    m_bSnapshotClosed = true;
    if (ek::Text* text = nextLevelText.Get()) {
        // With levelArcade2 at 13 the phrase shows 12.
        const std::string level = std::to_string(GameMoney::GetInstance().levelArcade2 - 1);
        std::string shown = engine().i18n().Translate(szCodeOfLEvelText);
        if (shown.empty())
            spdlog::error("MainCameraScript: the phrase '{}' has no text", szCodeOfLEvelText);
        text->SetText(ReplaceBraces(std::move(shown), level));
    }
    CloseLevelPanels();
    if (GameOverPanel* gameover = gameoverPanel.Get(); gameover && gameover->IsShown())
        gameover->Hide();
    // Has to come after toQuestScene is set above, because both the offer and the first button's
    // label are chosen from it.
    OfferNextPack();
    SoundManager::Play(SoundEffect::LevelSolved);
    if (Screen* panel = nextLevelPanel.Get())
        panel->Open();
    else
        spdlog::error("MainCameraScript: the play scene has no next-level screen");
}

void MainCameraScript::ToNextLevelAfterTimeout(float timeout, bool in_toQuestScene,
                                               const std::string& szCodeOfLEvelText) {
    // The negated comparison also catches NaN, which fails every ordering test. So -1, NaN and
    // infinity all become 0, and the routine still runs with no wait asked for.
    if (!(timeout >= 0.0f) || std::isinf(timeout)) {
        spdlog::error("MainCameraScript: cannot wait {} s for the next level; not waiting",
                      timeout);
        timeout = 0.0f;
    }
    engine().scheduler().StartRoutine(
        *this, NextLevelAfter(this, timeout, in_toQuestScene, szCodeOfLEvelText));
}

int32_t MainCameraScript::NextPackOffered() const {
    const CurrentLevelInfo& current = CurrentLevelInfo::Global();
    // toQuestScene marks the end of a pack here: while it is false there are more levels to play
    // and no other pack is offered. Tutorials and arcade levels get 0 as well.
    if (!toQuestScene || !current.IsLogic() || current.IsTutorial()) return 0;
    const int32_t next = current.m_iGlobalNumLevel + 1;
    const auto size = GameMoney::m_MaxLevelsInfo.find(next);
    if (size == GameMoney::m_MaxLevelsInfo.end()) return 0;
    // A pack already played through is not offered. If pack 5 has 30 levels, a level number of 29
    // returns 5 and 30 returns 0. A pack with no entry in m_MaxLevelsInfo was turned away above.
    return GameMoney::GetInstance().GetLevelNum(next) < size->second ? next : 0;
}

void MainCameraScript::OfferNextPack() {
    const bool offered = NextPackOffered() != 0;
    if (ek::Button* button = buttonNextPack.Get()) {
        // The button's parent is its slot, so hiding the parent removes the whole place from the
        // screen, not just the button.
        button->gameObject().Parent()->SetActive(offered);
        button->SetInteractable(offered);
    }
    // At a pack's end the first button leads to the menu.
    if (ek::Button* button = buttonNextLevel.Get())
        if (ek::GameObject* label = button->gameObject().Find("Text"))
            if (auto* phrase = label->GetComponent<ek::LocalizedText>())
                phrase->SetPhrase(toQuestScene ? phrases::kNextLevelMenu
                                               : phrases::kNextLevelButton);
    // The arrangement comes last, once the slot has been shown or hidden and the label chosen.
    if (Screen* panel = nextLevelPanel.Get()) panel->ArrangeButtons();
}

void MainCameraScript::ButtonNextPack() {
    // Asked before toQuestScene is cleared below, since NextPackOffered returns 0 once that flag
    // is false. Asking again on the press also covers a pack that is no longer on offer.
    const int32_t next = NextPackOffered();
    if (m_bLeaving || !IsNextLevelShown() || next == 0) return;
    if (ek::Button* button = buttonNextPack.Get()) button->SetInteractable(false);
    CurrentLevelInfo::Global().m_iGlobalNumLevel = next;
    toQuestScene = false;
    if (!CanLeave()) return;
    // The level record names the new pack by now, whereas the removal in ToNextLevel ran while it
    // still named the finished one.
    LevelSerializer::RemoveLevelSave();
    Leave(false);
}

void MainCameraScript::ButtonNextLevel(bool bPassRatePanel) {
    (void)bPassRatePanel;
    // CanLeave stands last because it logs an error when it fails; a press that is ignored anyway
    // stays silent. The button is disabled only after these checks, so a refused departure leaves
    // it usable.
    if (m_bLeaving || !IsNextLevelShown() || !CanLeave()) return;
    if (ek::Button* button = buttonNextLevel.Get()) button->SetInteractable(false);
    LevelSerializer::RemoveLevelSave();
    Leave(false);
}

void MainCameraScript::ToGameOver(bool afterRestart) {
    if (m_bLeaving || firstTimeNextLevel || IsGameOverShown()) return;
    GameOverPanel* gameover = gameoverPanel.Get();
    if (!gameover) {
        spdlog::error("MainCameraScript: the play scene has no game-over screen");
        return;
    }
    // Calling an empty std::function throws, so the hook is tested first; it stays empty until the
    // bonus sets it.
    if (m_StopPauseBonus) m_StopPauseBonus();
    CloseLevelPanels();
    gameover->ShowPanel(afterRestart);
    SoundManager::Play(SoundEffect::GameOver);
}

// ---- pause and restarts ----

void MainCameraScript::OnApplicationPause(bool paused) {
    // The return of focus is not acted on: the pause screen stays until the player resumes.
    if (paused) ToSettings();
}

void MainCameraScript::ToSettings() {
    // The pause opens over play only, never over another screen or the way out.
    if (m_bLeaving || ScreenStack::Of(gameObject().GetScene()).Count() > 0) return;
    Screen* panel = pausePanel.Get();
    if (!panel) {
        spdlog::error("MainCameraScript: the play scene has no pause screen");
        return;
    }
    // Both the tunable parameter and the level's rules must allow it. With par18[3] at 1 an arcade
    // level shows the button and a tutorial still hides it.
    const bool restartOffered =
        ConfigSingleton::GetInstance().par18[3] > 0 && LevelModes::Current().restartOffered;
    if (ek::GameObject* restart = buttonRestart.Get()) restart->SetActive(restartOffered);
    // An active cover makes ButtonRestartevelInPausePanel return at once, so it is cleared on each
    // opening.
    if (ek::GameObject* cover = panelHideRestart.Get()) cover->SetActive(false);
    const GameManagerScript* session = m_gameManager.Get();
    // Undo and hint need a session whose move history is enabled. The cached handle is read
    // directly, so with no session found the pair stays hidden.
    if (ek::GameObject* pair = undoHintSlot.Get())
        pair->SetActive(session && session->m_MoveHistory.m_bEnabled);
    panel->Open();
}

void MainCameraScript::ButtonResume() {
    // IsPauseShown also proves that the handle is live, which is why pausePanel is used below
    // without another check.
    if (m_bLeaving || !IsPauseShown()) return;
    CloseIfShown(restartLevelPanel);
    // The game runs on unless another screen (a tutorial's, say) still holds it.
    pausePanel->Close();
}

void MainCameraScript::ButtonUndo() {
    // Tested before ButtonResume, which closes the pause screen. A second press then finds no
    // pause and cannot take back another move.
    if (m_bLeaving || !IsPauseShown()) return;
    ButtonResume();
    if (GameManagerScript* session = m_gameManager.Get()) session->UndoLastPut();
}

void MainCameraScript::ButtonHint() {
    if (m_bLeaving || !IsPauseShown()) return;
    ButtonResume();
    if (GameManagerScript* session = m_gameManager.Get()) session->ShowHint();
}

void MainCameraScript::ButtonRestartevelInPausePanel() {
    if (m_bLeaving || firstTimeNextLevel) return;
    if (const ek::GameObject* cover = panelHideRestart.Get(); cover && cover->ActiveSelf()) return;
    // A logic pack restarts at once from here, while arcade kinds, the tutorial included, open the
    // confirmation.
    if (!LevelModes::Current().restartAsksFirst) {
        ButtonRestartLevel();
        return;
    }
    Screen* panel = restartLevelPanel.Get();
    if (!panel) {
        spdlog::error("MainCameraScript: the play scene has no restart confirmation");
        return;
    }
    panel->Open();
    if (TextOnRestartLevel* text = restartLevelPanelInside.Get()) text->Init();
}

void MainCameraScript::ButtonRestartLevel() {
    if (m_bLeaving) return;
    // Does nothing when the restart came straight from the pause screen without a confirmation.
    CloseIfShown(restartLevelPanel);
    ProcessRestartLevel(false);
}

void MainCameraScript::ButtonCancelRestartLevel() {
    if (m_bLeaving) return;
    CloseIfShown(restartLevelPanel);
}

void MainCameraScript::ButtonRestartGameover() {
    RestartGameoverProcess(false);
}

void MainCameraScript::ProcessRestartLevel(bool bImmidiate) {
    if (m_bLeaving || firstTimeNextLevel) return;
    // Points the target at the play scene before CanLeave looks at it. If that scene is missing,
    // the method returns with money and snapshot untouched.
    toQuestScene = false;
    if (!CanLeave()) return;
    if (LevelModes::Current().restartTakesBackAttempt) {
        // Reported before the attempt is taken back, because TakeBackArcadeAttempt calls
        // ResetAnalyticThings.
        Analytics::RestartLevelArcade(false);
        TakeBackArcadeAttempt();
    }
    LevelSerializer::RemoveLevelSave();
    m_bSnapshotClosed = true;
    // Tweens are killed before Leave, so nothing that Leave starts is stopped by this call.
    engine().tweens().KillAll();
    Leave(bImmidiate);
}

void MainCameraScript::RestartGameoverProcess(bool bImmidiate) {
    if (m_bLeaving || firstTimeNextLevel) return;
    toQuestScene = false;
    if (!CanLeave()) return;
    if (GameOverPanel* gameover = gameoverPanel.Get()) {
        // The panel is not closed here and can stay visible through the fade, so its button is
        // disabled against a second press.
        if (ek::Button* button = gameover->buttonRestart.Get()) button->SetInteractable(false);
        gameover->IgnorePendingAd();
    }
    Analytics::RestartLevelArcade(true);
    TakeBackArcadeAttempt();
    LevelSerializer::RemoveLevelSave();
    m_bSnapshotClosed = true;
    engine().tweens().KillAll();
    Leave(bImmidiate);
}

// ---- leaving and other controls ----

void MainCameraScript::ToAngar(bool toMainMenu) {
    if (m_bLeaving || firstTimeNextLevel) return;
    toQuestScene = true;
    if (!CanLeave()) {
        // Put back on failure, because the flag also steers NextPackOffered and TargetSceneName
        // while the level goes on.
        toQuestScene = false;
        return;
    }
    // Saved while the scene's storage and ship still exist. Unlike a restart this leaves the
    // snapshot open, since the level is to be continued.
    if (GameManagerScript* session = Session(); session && session->m_GlobalLevelManager)
        LevelSerializer::Serialize(session->m_Storage.Get(), session->m_Ship.Get(),
                                   session->m_MoveHistory.Steps());
    GameMoney::SaveFile();
    // Set before Leave, which without a fader changes the scene inside the call.
    SceneFlow::s_bShowMainMenu = toMainMenu;
    Leave(false);
}

void MainCameraScript::ShowPanelExchangeShip(bool onlySend) {
    if (m_bLeaving) return;
    ReviewHelper::ReviewPrepare();
    if (PanelExchangeShip* exchange = ExchangePanel())
        exchange->ShowPanel(onlySend);
    else
        spdlog::error("MainCameraScript: the play scene has no send-ship panel");
}

void MainCameraScript::StartRateProcess() {
    // The readiness is tested again because two seconds have passed since the ship exchange.
    if (ReviewHelper::IsReviewFlowReady()) ReviewHelper::StartReviewProcessWithoutCheck();
}

void MainCameraScript::ListenForReviewMoments(GameManagerScript& session) {
    const ek::Handle<GameManagerScript> played(&session);
    session.m_OnPutCargoExternalEvent.Subscribe(*this, [played](CustomCargo&) {
        const GameManagerScript* live = played.Get();
        const CustomField* storage = live ? live->m_Storage.Get() : nullptr;
        // The count is taken after the put: a piece going into an empty storage gives 1 and
        // prepares the review, the next one gives 2 and does not.
        if (storage && storage->m_listCargos.size() == 1) ReviewHelper::ReviewPrepare();
    });
    session.m_NotifyBeforeShipExchange.Subscribe(*this, [this] {
        if (!ReviewHelper::IsReviewFlowReady()) return;
        engine().scheduler().Invoke(*this, "StartRateProcess", kRateProcessDelaySeconds,
                                    [this] { StartRateProcess(); });
    });
}

void MainCameraScript::restartGame() {
    // Only a departure already under way blocks the full reset; a finished level does not, unlike
    // for the restarts.
    if (m_bLeaving) return;
    toQuestScene = true;
    if (!CanLeave()) {
        toQuestScene = false;
        return;
    }
    // Comes after CanLeave, so a missing hangar scene costs the player nothing.
    ForgetEverything(engine().settings());
    m_bSnapshotClosed = true;
    engine().tweens().KillAll();
    // The hangar at once: nothing of this scene runs on into the fresh records, and the
    // hangar starts at the normal pace of time.
    Leave(true);
}

void MainCameraScript::ForgetEverything(ek::SettingsStore& settings) {
    RunState::Get().Reset(ResetScope::PlayerProgress);
    DeleteEverySnapshot();
    settings.DeleteAll();
    // Save follows DeleteAll so that the stored settings are emptied too, not just those in
    // memory.
    settings.Save();
}

void MainCameraScript::appendMoney() {
    GameMoney& money = GameMoney::GetInstance();
    money.IncrementMoneyArcade(kAppendedMoney);
    // The label is optional: without it the money is still added and saved.
    if (ek::GameObject* object = gameObject().GetScene().Find(kMoneyTextPath))
        if (ek::Text* text = object->GetComponent<ek::Text>())
            text->SetText(money.GetMoneyArcadeAsFormated());
    GameMoney::SaveFile();
}

void MainCameraScript::ButtonExit() {
    engine().Quit();
}

void MainCameraScript::OnStopFaderDark() {
    // The holds of this scene's screens end with it: the next scene starts unfrozen.
    ek::Engine& eng = engine();
    eng.tweens().KillAll();
    const std::string& target = TargetSceneName();
    if (!eng.scenes().Has(target)) {
        spdlog::error("MainCameraScript: there is no scene '{}' to go to", target);
        // Undoes what Leave did: the flag, the entry on the screen stack and the darkness. Without
        // this the player would be stuck on a black, frozen screen.
        m_bLeaving = false;
        ScreenStack::Of(gameObject().GetScene()).Close(*this);
        if (ScreenFader* fader = screenFader.Get()) fader->ToLight();
        return;
    }
    eng.scenes().LoadScene(target);
}

// ---- state ----

bool MainCameraScript::IsNextLevelShown() const {
    return Shown(nextLevelPanel);
}

bool MainCameraScript::IsPauseShown() const {
    return Shown(pausePanel);
}

bool MainCameraScript::IsRestartConfirmationShown() const {
    return Shown(restartLevelPanel);
}

bool MainCameraScript::IsGameOverShown() const {
    const GameOverPanel* gameover = gameoverPanel.Get();
    return gameover && gameover->IsShown();
}

const std::string& MainCameraScript::TargetSceneName() const {
    return toQuestScene ? SceneFlow::HangarSceneName() : SceneFlow::PlaySceneName();
}

// ---- helpers ----

GameManagerScript* MainCameraScript::Session() {
    // The lookup repeats on later calls while the handle is empty, and is skipped once it holds a
    // session.
    if (!m_gameManager)
        if (ek::GameObject* object = gameObject().GetScene().Find(kGameManagerPath))
            m_gameManager = object->GetComponent<GameManagerScript>();
    return m_gameManager.Get();
}

PanelExchangeShip* MainCameraScript::ExchangePanel() {
    // Create does not fill this handle, so whoever builds the send-ship panel has to set it; until
    // then ShowPanelExchangeShip logs an error.
    return panelExchangeShip.Get();
}

bool MainCameraScript::CanLeave() const {
    const std::string& target = TargetSceneName();
    if (engine().scenes().Has(target)) return true;
    spdlog::error("MainCameraScript: there is no scene '{}' to go to; staying", target);
    return false;
}

void MainCameraScript::Leave(bool bImmidiate) {
    // Raised before anything else, so a handler that runs during the steps below finds the
    // departure already begun.
    m_bLeaving = true;
    // The way out is a screen of its own: frozen, no touches, the back key swallowed.
    ScreenStack::Of(gameObject().GetScene()).Open(*this, {}, {});
    if (!screenFader) screenFader = ScreenFader::Find(gameObject().GetScene());
    ScreenFader* fader = screenFader.Get();
    if (bImmidiate || !fader) {
        if (!bImmidiate) spdlog::warn("MainCameraScript: no screen fader; changing scene at once");
        OnStopFaderDark();
        return;
    }
    // Init is repeated because the fader may have been found just now, after Start gave up on it.
    // The end of ToDark comes back through OnStopFaderDark.
    fader->Init(this);
    fader->ToDark();
}

void MainCameraScript::CloseLevelPanels() {
    // The confirmation opens on top of the pause screen, so it closes first.
    CloseIfShown(restartLevelPanel);
    CloseIfShown(pausePanel);
}

void MainCameraScript::DeleteEverySnapshot() {
    const std::filesystem::path& folder = GameMoney::GetSaveFolder();
    // An empty path would not name the data folder, so nothing is listed or deleted.
    if (folder.empty()) {
        spdlog::error("MainCameraScript: no data folder; no level snapshot could be deleted");
        return;
    }
    const std::string backupSuffix = std::string(kSnapshotSuffix) + ".bak";
    std::error_code error;
    // Names are collected first and deleted after the loop, so the folder does not change while it
    // is being listed. The set merges a snapshot and its backup into one entry.
    std::set<std::filesystem::path> snapshots;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        if (!name.starts_with(kSnapshotPrefix)) continue;
        // A backup left without its snapshot goes too: it must never stand in for a new one.
        if (name.ends_with(backupSuffix)) name.resize(name.size() - 4);
        if (name.ends_with(kSnapshotSuffix)) snapshots.insert(folder / name);
    }
    if (error)
        spdlog::error("MainCameraScript: cannot list '{}': {}", folder.string(), error.message());
    // Remove takes each snapshot's backup with it.
    for (const auto& file : snapshots) SaveEnvelope::Remove(file);
}

}  // namespace keel
