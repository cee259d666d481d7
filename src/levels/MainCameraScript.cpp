#include "levels/MainCameraScript.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <system_error>

#include "levels/ConfigSingleton.h"
#include "levels/CurrentLevelInfo.h"
#include "levels/FlowPanel.h"
#include "levels/GameOverPanel.h"
#include "levels/SceneFlow.h"
#include "levels/TextOnRestartLevel.h"
#include "persistence/GameMoney.h"
#include "persistence/LevelSerializer.h"
#include "persistence/SaveEnvelope.h"
#include "platform/app/Engine.h"
#include "platform/core/SettingsStore.h"
#include "platform/i18n/Localization.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Routine.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilders.h"
#include "quest/ScreenFader.h"
#include "run/RunState.h"
#include "services/AdManager.h"
#include "session/GameManagerScript.h"
#include "session/PanelExchangeShip.h"

namespace keel {

namespace {

namespace ui = ek::ui;

constexpr ek::Vec2 kPauseWindow{900.0f, 800.0f};
constexpr ek::Vec2 kRestartWindow{1180.0f, 640.0f};
constexpr ek::Vec2 kNextLevelWindow{1120.0f, 500.0f};
constexpr float kColumnButtonWidth = 640.0f;
constexpr float kRowButtonWidth = 380.0f;
const ek::Color kRestartCover{0.06f, 0.10f, 0.16f, 0.7f};

// The phrase's text with every "{}" replaced by `value`.
std::string ReplaceBraces(std::string text, const std::string& value) {
    for (size_t at = text.find("{}"); at != std::string::npos; at = text.find("{}", at)) {
        text.replace(at, 2, value);
        at += value.size();
    }
    return text;
}

ek::Routine NextLevelAfter(MainCameraScript* flow, float timeout, bool toQuestScene,
                           std::string phrase) {
    co_await ek::WaitForSeconds(timeout);
    flow->ToNextLevel(toQuestScene, phrase);
}

void BuildPausePanel(MainCameraScript& flow, ek::GameObject& canvas) {
    MainCameraScript* self = &flow;
    FlowPanel& panel =
        FlowPanel::Create(canvas, "PausePanel", MainCameraScript::kPauseTitle, kPauseWindow);
    panel.AddPhrase("Text", MainCameraScript::kPauseText, 60.0f);
    panel.AddButton(
        "ButtonResume", MainCameraScript::kPauseResume, FlowPanel::kGreen,
        [self] { self->ButtonResume(); }, kColumnButtonWidth);
    ek::Button& restart = panel.AddButton(
        "ButtonRestart", MainCameraScript::kPauseRestart, FlowPanel::kOrange,
        [self] { self->ButtonRestartevelInPausePanel(); }, kColumnButtonWidth);
    panel.AddButton(
        "ButtonToHangar", MainCameraScript::kPauseHangar, FlowPanel::kBlue,
        [self] { self->ToAngar(false); }, kColumnButtonWidth);
    panel.AddButton(
        "ButtonExit", MainCameraScript::kPauseExit, FlowPanel::kGrey,
        [self] { self->ButtonExit(); }, kColumnButtonWidth);
    ek::GameObject& restartSlot = *restart.gameObject().Parent();
    ek::Image& cover =
        ui::CreatePanel(restartSlot, "PanelHideRestart", ui::Layout::Fill(), kRestartCover, 26.0f);
    cover.gameObject().SetActive(false);
    flow.pausePanel = &panel;
    flow.buttonRestart = &restartSlot;
    flow.panelHideRestart = &cover.gameObject();
}

void BuildRestartPanel(MainCameraScript& flow, ek::GameObject& canvas) {
    MainCameraScript* self = &flow;
    FlowPanel& panel =
        FlowPanel::Create(canvas, "RestartLevelPanel", MainCameraScript::kRestartTitle,
                          kRestartWindow, FlowPanel::Arrangement::Row);
    panel.AddPhrase("Text", MainCameraScript::kRestartText, 60.0f);
    ek::Text& inside = panel.AddText("RestartLevelPanelInside", 150.0f, 33.0f);
    flow.restartLevelPanelInside = &inside.gameObject().AddComponent<TextOnRestartLevel>();
    panel.AddButton(
        "ButtonRestartLevel", MainCameraScript::kRestartConfirm, FlowPanel::kOrange,
        [self] { self->ButtonRestartLevel(); }, kRowButtonWidth);
    panel.AddButton(
        "ButtonCancel", MainCameraScript::kRestartCancel, FlowPanel::kGrey,
        [self] { self->ButtonCancelRestartLevel(); }, kRowButtonWidth);
    flow.restartLevelPanel = &panel;
}

void BuildNextLevelPanel(MainCameraScript& flow, ek::GameObject& canvas) {
    MainCameraScript* self = &flow;
    FlowPanel& panel = FlowPanel::Create(canvas, "NextLevelPanel",
                                         MainCameraScript::kNextLevelTitle, kNextLevelWindow);
    flow.nextLevelText = &panel.AddText("NextLevelText", 130.0f, 40.0f);
    flow.buttonNextLevel = &panel.AddButton(
        MainCameraScript::kNextLevelButtonName, MainCameraScript::kNextLevelButton,
        FlowPanel::kGreen, [self] { self->ButtonNextLevel(false); }, 460.0f);
    flow.nextLevelPanel = &panel;
}

void BuildGameOverPanel(MainCameraScript& flow, ek::GameObject& canvas) {
    MainCameraScript* self = &flow;
    GameOverPanel& panel = GameOverPanel::Create(canvas);
    if (ek::Button* restart = panel.buttonRestart.Get())
        restart->onClick.AddListener([self] { self->ButtonRestartGameover(); });
    flow.gameoverPanel = &panel;
}

bool Shown(const ek::Handle<FlowPanel>& panel) {
    const FlowPanel* p = panel.Get();
    return p && p->IsShown();
}

void CloseIfShown(const ek::Handle<FlowPanel>& panel) {
    if (FlowPanel* p = panel.Get(); p && p->IsShown()) p->Close();
}

bool IsArcadeLevel() {
    const CurrentLevelInfo& level = CurrentLevelInfo::Global();
    return !level.IsLogic() && !level.IsTutorial();
}

// What a restart of an arcade level takes back: the money, ships and repairs of the attempt.
void TakeBackArcadeAttempt() {
    GameMoney& money = GameMoney::GetInstance();
    money.ResetAnalyticThings(ConfigSingleton::GetInstance().ver);
    money.RestoreMoneyOnBegArcadeLevelAndSaveFile();
}

}  // namespace

MainCameraScript& MainCameraScript::Create(ek::GameObject& mainCamera,
                                           ek::GameObject& canvasObject) {
    MainCameraScript& flow = mainCamera.AddComponent<MainCameraScript>();
    BuildPausePanel(flow, canvasObject);
    BuildRestartPanel(flow, canvasObject);
    BuildNextLevelPanel(flow, canvasObject);
    BuildGameOverPanel(flow, canvasObject);
    return flow;
}

void MainCameraScript::Start() {
    if (GameManagerScript* session = Session())
        session->m_MainCameraScript = this;
    else
        spdlog::warn("MainCameraScript: the play scene has no session controller at '{}'",
                     kGameManagerPath);
    if (!screenFader) screenFader = ScreenFader::Find(gameObject().GetScene());
    if (ScreenFader* fader = screenFader.Get())
        fader->Init(this);
    else
        spdlog::warn("MainCameraScript: the play scene has no screen fader");
    // A snapshot that overflowed on restore has already opened the game-over screen.
    if (!IsGameOverShown()) Freeze(false);
}

void MainCameraScript::Update() {
    if (engine().input().BackKeyPressed()) HandleBackKey();
}

void MainCameraScript::HandleBackKey() {
    // The ad and the fade own the screen; the key must not act behind them.
    if (m_bLeaving || AdManager::IsShowing()) return;
    if (PanelExchangeShip* exchange = ExchangePanel(); exchange && exchange->IsShown()) {
        exchange->OnPressCancelOrDefault();
    } else if (IsRestartConfirmationShown()) {
        ButtonCancelRestartLevel();
    } else if (IsPauseShown()) {
        ButtonResume();
    } else if (IsNextLevelShown()) {
        ButtonNextLevel(false);
    } else if (IsGameOverShown()) {
        ButtonRestartGameover();
    } else {
        ToSettings();
    }
}

// ---- ending a level ----

void MainCameraScript::ToNextLevel(bool in_toQuestScene, const std::string& szCodeOfLEvelText) {
    if (firstTimeNextLevel || m_bLeaving) {
        spdlog::info("MainCameraScript: the level is already over; '{}' is not shown",
                     szCodeOfLEvelText);
        return;
    }
    firstTimeNextLevel = true;
    toQuestScene = in_toQuestScene;
    LevelSerializer::RemoveLevelSave();
    m_bSnapshotClosed = true;
    if (ek::Text* text = nextLevelText.Get()) {
        const std::string level = std::to_string(GameMoney::GetInstance().levelArcade2 - 1);
        std::string shown = engine().i18n().Translate(szCodeOfLEvelText);
        if (shown.empty())
            spdlog::error("MainCameraScript: the phrase '{}' has no text", szCodeOfLEvelText);
        text->SetText(ReplaceBraces(std::move(shown), level));
    }
    CloseLevelPanels();
    if (GameOverPanel* gameover = gameoverPanel.Get(); gameover && gameover->IsShown())
        gameover->Hide();
    SetPlayInputBlocked(gameObject().GetScene(), true);
    Freeze(true);
    if (FlowPanel* panel = nextLevelPanel.Get())
        panel->Open();
    else
        spdlog::error("MainCameraScript: the play scene has no next-level screen");
}

void MainCameraScript::ToNextLevelAfterTimeout(float timeout, bool in_toQuestScene,
                                               const std::string& szCodeOfLEvelText) {
    if (!(timeout >= 0.0f) || std::isinf(timeout)) {
        spdlog::error("MainCameraScript: cannot wait {} s for the next level; not waiting",
                      timeout);
        timeout = 0.0f;
    }
    engine().scheduler().StartRoutine(
        *this, NextLevelAfter(this, timeout, in_toQuestScene, szCodeOfLEvelText));
}

void MainCameraScript::ButtonNextLevel(bool bPassRatePanel) {
    (void)bPassRatePanel;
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
    if (m_StopPauseBonus) m_StopPauseBonus();
    CloseLevelPanels();
    SetPlayInputBlocked(gameObject().GetScene(), true);
    Freeze(true);
    gameover->ShowPanel(afterRestart);
}

// ---- pause and restarts ----

void MainCameraScript::ToSettings() {
    if (m_bLeaving || IsPauseShown() || IsRestartConfirmationShown() || IsNextLevelShown() ||
        IsGameOverShown())
        return;
    if (PanelExchangeShip* exchange = ExchangePanel(); exchange && exchange->IsShown()) return;
    FlowPanel* panel = pausePanel.Get();
    if (!panel) {
        spdlog::error("MainCameraScript: the play scene has no pause screen");
        return;
    }
    SetPlayInputBlocked(gameObject().GetScene(), true);
    const bool restartOffered =
        ConfigSingleton::GetInstance().par18[3] > 0 && !CurrentLevelInfo::Global().IsTutorial();
    if (ek::GameObject* restart = buttonRestart.Get()) restart->SetActive(restartOffered);
    if (ek::GameObject* cover = panelHideRestart.Get()) cover->SetActive(false);
    Freeze(true);
    panel->Open();
}

void MainCameraScript::ButtonResume() {
    if (m_bLeaving || !IsPauseShown()) return;
    CloseIfShown(restartLevelPanel);
    SetPlayInputBlocked(gameObject().GetScene(), false);
    pausePanel->Close();
    const ek::GameObject* tutorial = tutorialPanel.Get();
    if (!tutorial || !tutorial->ActiveInHierarchy()) Freeze(false);
}

void MainCameraScript::ButtonRestartevelInPausePanel() {
    if (m_bLeaving || firstTimeNextLevel) return;
    if (const ek::GameObject* cover = panelHideRestart.Get(); cover && cover->ActiveSelf()) return;
    if (CurrentLevelInfo::Global().IsLogic()) {
        ButtonRestartLevel();
        return;
    }
    FlowPanel* panel = restartLevelPanel.Get();
    if (!panel) {
        spdlog::error("MainCameraScript: the play scene has no restart confirmation");
        return;
    }
    panel->Open();
    if (TextOnRestartLevel* text = restartLevelPanelInside.Get()) text->Init();
}

void MainCameraScript::ButtonRestartLevel() {
    if (m_bLeaving) return;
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
    toQuestScene = false;
    if (!CanLeave()) return;
    // The restart of an arcade level is reported to analytics (RestartLevelArcade(false))
    // here once the arcade events exist.
    if (IsArcadeLevel()) TakeBackArcadeAttempt();
    LevelSerializer::RemoveLevelSave();
    m_bSnapshotClosed = true;
    engine().tweens().KillAll();
    Leave(bImmidiate);
}

void MainCameraScript::RestartGameoverProcess(bool bImmidiate) {
    if (m_bLeaving || firstTimeNextLevel) return;
    toQuestScene = false;
    if (!CanLeave()) return;
    if (GameOverPanel* gameover = gameoverPanel.Get()) {
        if (ek::Button* button = gameover->buttonRestart.Get()) button->SetInteractable(false);
        gameover->IgnorePendingAd();
    }
    // Reported to analytics (RestartLevelArcade(true)) here once the arcade events exist.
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
        toQuestScene = false;
        return;
    }
    Freeze(true);
    if (GameManagerScript* session = Session(); session && session->m_GlobalLevelManager)
        LevelSerializer::Serialize(session->m_Storage.Get(), session->m_Ship.Get());
    GameMoney::SaveFile();
    SceneFlow::s_bShowMainMenu = toMainMenu;
    SetPlayInputBlocked(gameObject().GetScene(), true);
    Leave(false);
}

void MainCameraScript::ShowPanelExchangeShip(bool onlySend) {
    if (m_bLeaving) return;
    // The review prompt is prepared here (ReviewPrepare) once the game service exists.
    if (PanelExchangeShip* exchange = ExchangePanel())
        exchange->ShowPanel(onlySend);
    else
        spdlog::error("MainCameraScript: the play scene has no send-ship panel");
}

void MainCameraScript::restartGame() {
    if (m_bLeaving) return;
    toQuestScene = true;
    if (!CanLeave()) {
        toQuestScene = false;
        return;
    }
    RunState::Get().Reset(ResetScope::PlayerProgress);
    DeleteEverySnapshot();
    m_bSnapshotClosed = true;
    ek::SettingsStore& settings = engine().settings();
    settings.DeleteAll();
    settings.Save();
    engine().tweens().KillAll();
    // Frozen while the screen fades, so that nothing earns or saves anything into the fresh
    // records; the fader's end brings the time back.
    Freeze(true);
    SetPlayInputBlocked(gameObject().GetScene(), true);
    Leave(false);
}

void MainCameraScript::appendMoney() {
    GameMoney& money = GameMoney::GetInstance();
    money.IncrementMoneyArcade(kAppendedMoney);
    if (ek::GameObject* object = gameObject().GetScene().Find(kMoneyTextPath))
        if (ek::Text* text = object->GetComponent<ek::Text>())
            text->SetText(money.GetMoneyArcadeAsFormated());
    GameMoney::SaveFile();
}

void MainCameraScript::ButtonExit() {
    engine().Quit();
}

void MainCameraScript::OnStopFaderDark() {
    ek::Engine& eng = engine();
    eng.time().SetTimeScale(1.0f);
    eng.tweens().KillAll();
    const std::string& target = TargetSceneName();
    if (!eng.scenes().Has(target)) {
        spdlog::error("MainCameraScript: there is no scene '{}' to go to", target);
        m_bLeaving = false;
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
    if (!m_gameManager)
        if (ek::GameObject* object = gameObject().GetScene().Find(kGameManagerPath))
            m_gameManager = object->GetComponent<GameManagerScript>();
    return m_gameManager.Get();
}

PanelExchangeShip* MainCameraScript::ExchangePanel() {
    if (!panelExchangeShip)
        if (GameManagerScript* session = Session())
            panelExchangeShip = session->m_PanelExchangeShip;
    return panelExchangeShip.Get();
}

void MainCameraScript::Freeze(bool frozen) {
    engine().time().SetTimeScale(frozen ? 0.0f : 1.0f);
}

bool MainCameraScript::CanLeave() const {
    const std::string& target = TargetSceneName();
    if (engine().scenes().Has(target)) return true;
    spdlog::error("MainCameraScript: there is no scene '{}' to go to; staying", target);
    return false;
}

void MainCameraScript::Leave(bool bImmidiate) {
    m_bLeaving = true;
    if (!screenFader) screenFader = ScreenFader::Find(gameObject().GetScene());
    ScreenFader* fader = screenFader.Get();
    if (bImmidiate || !fader) {
        if (!bImmidiate) spdlog::warn("MainCameraScript: no screen fader; changing scene at once");
        OnStopFaderDark();
        return;
    }
    fader->Init(this);
    fader->ToDark();
}

void MainCameraScript::CloseLevelPanels() {
    CloseIfShown(restartLevelPanel);
    CloseIfShown(pausePanel);
}

void MainCameraScript::DeleteEverySnapshot() {
    const std::filesystem::path& folder = GameMoney::GetSaveFolder();
    if (folder.empty()) {
        spdlog::error("MainCameraScript: no data folder; no level snapshot could be deleted");
        return;
    }
    const std::string backupSuffix = std::string(kSnapshotSuffix) + ".bak";
    std::error_code error;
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
