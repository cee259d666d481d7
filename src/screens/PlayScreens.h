#pragma once
// The flow screens of the play scene: the pause, the restart confirmation and the next-level
// screen (the game-over screen is GameOverPanel). What their buttons do belongs to the
// scene-flow controller and is handed in; each screen's back key does what its main way out
// does (resume, cancel, go on).
#include <functional>

namespace ek {
class Button;
class GameObject;
class Text;
}  // namespace ek

namespace keel {

class Screen;
class TextOnRestartLevel;

namespace phrases {
inline constexpr const char* kPauseTitle = "Pause.title";
inline constexpr const char* kPauseText = "Pause.text";
inline constexpr const char* kPauseResume = "Pause.resume";
inline constexpr const char* kPauseRestart = "Pause.restart";
inline constexpr const char* kPauseHangar = "Pause.hangar";
inline constexpr const char* kPauseSettings = "Pause.settings";
inline constexpr const char* kPauseExit = "Pause.exit";
inline constexpr const char* kUndo = "Undo";
inline constexpr const char* kHint = "Hint";
inline constexpr const char* kRestartTitle = "RestartLevel.title";
inline constexpr const char* kRestartText = "RestartLevel.text";
inline constexpr const char* kRestartConfirm = "RestartLevel.confirm";
inline constexpr const char* kRestartCancel = "RestartLevel.cancel";
inline constexpr const char* kNextLevelTitle = "NextLevel.title";
inline constexpr const char* kNextLevelButton = "NextLevel.button";
inline constexpr const char* kNextLevelMenu = "NextLevel.menu";
inline constexpr const char* kNextLevelNextPack = "NextLevel.nextPack";
}  // namespace phrases

struct PauseScreenActions {
    std::function<void()> resume;
    std::function<void()> restart;
    std::function<void()> toHangar;
    std::function<void()> settings;
    std::function<void()> exit;
    std::function<void()> undo;  // the pair shows only where moves may be taken back
    std::function<void()> hint;
};

struct PauseScreen {
    Screen* screen = nullptr;
    ek::GameObject* restartSlot = nullptr;   // the restart button's slot
    ek::GameObject* restartCover = nullptr;  // a cover that makes it unusable (hidden)
    ek::GameObject* undoHintSlot = nullptr;  // the slot of the undo and hint pair
};

struct RestartScreen {
    Screen* screen = nullptr;
    TextOnRestartLevel* lossText = nullptr;  // "RestartLevelPanelInside"
};

struct NextLevelScreen {
    Screen* screen = nullptr;
    ek::Text* text = nullptr;
    ek::Button* button = nullptr;
    ek::Button* nextPack = nullptr;  // shown only where a pack ends and another waits
};

// "PausePanel": resume, restart, to the hangar, settings, exit.
PauseScreen BuildPauseScreen(ek::GameObject& canvasObject, PauseScreenActions actions);
// "RestartLevelPanel": what a restart takes back, confirm and cancel side by side.
RestartScreen BuildRestartScreen(ek::GameObject& canvasObject, std::function<void()> confirm,
                                 std::function<void()> cancel);
// "NextLevelPanel": a text, the button named `buttonName` and, hidden, "ButtonNextPack".
NextLevelScreen BuildNextLevelScreen(ek::GameObject& canvasObject, const char* buttonName,
                                     std::function<void()> next, std::function<void()> nextPack);

}  // namespace keel
