#pragma once
// The scene-flow controller of the play scene, on the scene object "Main Camera": it owns the
// screens that end, restart or interrupt a level (next level, game over, pause, restart
// confirmation), tells the scene's screen stack what the back key does with no screen open
// (the pause), and makes every scene change out of the play scene through the screen fader.
// While the screen fades out of the scene the game is frozen, touches do nothing and the back
// key is swallowed.
//
// The next-level screen is a one-way door: once it has opened, later requests to open it, to
// end the game or to leave for the hangar are ignored, and the only way on is its button (or
// the back key). Once the level's snapshot has been deleted on the way out (next level, a
// restart, the full reset) nothing writes it again in this scene (see IsSnapshotClosed).
//
// Build it with Create(mainCamera, canvas), which adds every screen (hidden) to the canvas and
// wires them; the session controller ("GameManager") and the fader are found when it starts.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "quest/IScreenFaderCallback.h"
#include "session/ILevelFlow.h"

namespace ek {
class Button;
class GameObject;
class SettingsStore;
class Text;
}  // namespace ek

namespace keel {

class GameManagerScript;
class GameOverPanel;
class PanelExchangeShip;
class Screen;
class ScreenFader;
class TextOnRestartLevel;

class MainCameraScript : public ek::Component, public ILevelFlow, public IScreenFaderCallback {
  public:
    static constexpr const char* kGameManagerPath = "GameManager";
    static constexpr const char* kMoneyTextPath = "Canvas/PanelMoney/TextMoney";
    static constexpr const char* kNextLevelButtonName = "ButtonNextLevel";
    static constexpr const char* kSnapshotPrefix = "save_level_";
    static constexpr const char* kSnapshotSuffix = ".dat";
    static constexpr int32_t kAppendedMoney = 10000;

    // Adds the controller to `mainCamera` and its screens, hidden, to `canvasObject`.
    static MainCameraScript& Create(ek::GameObject& mainCamera, ek::GameObject& canvasObject);

    void Start() override;
    // The window lost its focus or was minimised: play waits behind the pause screen.
    void OnApplicationPause(bool paused) override;

    // ---- ending a level ----
    // Opens the next-level screen with the phrase's text ("{}" becomes the arcade level - 1)
    // and freezes the game; its button then goes to the hangar (in_toQuestScene) or plays the
    // play scene again. Only the first call in a scene has an effect.
    void ToNextLevel(bool in_toQuestScene, const std::string& szCodeOfLEvelText);
    // The same after `timeout` seconds of game time.
    void ToNextLevelAfterTimeout(float timeout, bool in_toQuestScene,
                                 const std::string& szCodeOfLEvelText) override;
    // The next-level screen's button (bPassRatePanel is not used).
    void ButtonNextLevel(bool bPassRatePanel);
    // The logic pack that may follow the one just finished (0: none).
    int32_t NextPackOffered() const;
    // The next-level screen's second button at a pack's end: plays that pack at once.
    void ButtonNextPack();
    // Stops the pause bonus, freezes the game and opens the game-over screen.
    void ToGameOver(bool afterRestart) override;

    // ---- pause and restarts ----
    // Opens the pause screen (the restart button only where a restart is offered).
    void ToSettings();
    void ButtonResume();
    // The pause screen's undo and hint: the game goes on, then the session's command runs.
    void ButtonUndo();
    void ButtonHint();
    // The pause screen's restart: at once in a logic level, after a confirmation otherwise.
    void ButtonRestartevelInPausePanel();
    // The confirmation's button.
    void ButtonRestartLevel();
    // The confirmation's other button (and the back key): back to the pause screen.
    void ButtonCancelRestartLevel();
    void ButtonRestartGameover();
    void ProcessRestartLevel(bool bImmidiate);
    void RestartGameoverProcess(bool bImmidiate);

    // ---- leaving and other controls ----
    // Saves the level and leaves for the hangar (toMainMenu: the hangar opens on its menu).
    void ToAngar(bool toMainMenu);
    // Prepares the review prompt when it is due, then offers the send-ship panel.
    void ShowPanelExchangeShip(bool onlySend) override;
    // 2 s after a ship exchange that found the review prompt ready: shows it if it still is.
    void StartRateProcess();
    static constexpr float kRateProcessDelaySeconds = 2.0f;
    // The full reset: progress, quest progress, every level snapshot and every stored setting
    // go; then the hangar, at once.
    void restartGame();
    // What the full reset forgets, wherever it is asked for: the progress, the quest progress,
    // every level snapshot and every stored setting.
    static void ForgetEverything(ek::SettingsStore& settings);
    void appendMoney();
    void ButtonExit();

    // ---- IScreenFaderCallback ----
    void OnStopFaderDark() override;
    void OnStopFaderLight() override {}

    // ---- state ----
    bool IsNextLevelShown() const;
    bool IsPauseShown() const;
    bool IsRestartConfirmationShown() const;
    bool IsGameOverShown() const;
    // A scene change has begun: the screen is fading to black.
    bool IsLeaving() const { return m_bLeaving; }
    // The level's snapshot was deleted on the way out of it: saving it again would bring back
    // what the player finished or threw away. Pausing and quitting must not write it.
    bool IsSnapshotClosed() const override { return m_bSnapshotClosed; }
    // Where the next scene load goes.
    const std::string& TargetSceneName() const;

    // ---- set in the scene (Create wires the screens) ----
    ek::Handle<Screen> pausePanel;
    ek::Handle<Screen> restartLevelPanel;
    ek::Handle<TextOnRestartLevel> restartLevelPanelInside;
    ek::Handle<Screen> nextLevelPanel;
    ek::Handle<ek::Text> nextLevelText;
    ek::Handle<ek::Button> buttonNextLevel;
    ek::Handle<ek::Button> buttonNextPack;
    ek::Handle<GameOverPanel> gameoverPanel;
    ek::Handle<PanelExchangeShip> panelExchangeShip;
    ek::Handle<ek::GameObject> buttonRestart;     // the pause screen's restart (its slot)
    ek::Handle<ek::GameObject> panelHideRestart;  // a cover that makes it unusable
    ek::Handle<ek::GameObject> undoHintSlot;      // the pause screen's undo and hint
    ek::Handle<GameManagerScript> m_gameManager;  // else "GameManager"
    ek::Handle<ScreenFader> screenFader;          // else the scene's fader
    // Stops the pause bonus if it is running (the bonus sets it).
    std::function<void()> m_StopPauseBonus;

    bool firstTimeNextLevel = false;           // the next-level screen has opened in this scene
    bool toQuestScene = false;                 // the next scene load goes to the hangar
    bool m_ArcadeTutorialWasFinished = false;  // the arcade tutorial was played to its end here

  private:
    GameManagerScript* Session();
    PanelExchangeShip* ExchangePanel();
    // False (logged) when the game has no target scene: then nothing may change.
    bool CanLeave() const;
    // Starts the fade to black that ends in the load of the target scene (at once: bImmidiate).
    void Leave(bool bImmidiate);
    void CloseLevelPanels();
    // Shows the next-pack button where a pack ends and names the other button's way out.
    void OfferNextPack();
    static void DeleteEverySnapshot();
    // The review prompt follows play: prepared when a put leaves exactly one piece in the
    // storage, shown after a ship exchange.
    void ListenForReviewMoments(GameManagerScript& session);

    bool m_bLeaving = false;
    bool m_bSnapshotClosed = false;
};

}  // namespace keel
