#pragma once
// One screen of the level flow (pause, restart confirmation, next level, game over): a dimmed
// backdrop over the whole screen that takes every touch, and a window with a title, a text and
// a row or column of buttons. Opening plays a short animation on real time (the game is frozen
// while these screens show); until it has ended a shield over the window swallows touches, so
// the tap that opened a panel can never land on one of its buttons.
//
//   FlowPanel& panel = FlowPanel::Create(canvas, "PausePanel", "Pause.title", {880, 760});
//   panel.AddButton("ButtonResume", "Pause.resume", FlowPanel::kGreen, [] { ... });
//   panel.Open();
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {
class Button;
class GameObject;
class Image;
class LocalizedText;
class Scene;
class Text;
}  // namespace ek

namespace keel {

// Blocks (or frees) the play scene's touch input while a screen covers it; a scene without
// the touch handler is left alone.
void SetPlayInputBlocked(const ek::Scene& scene, bool blocked);

class FlowPanel : public ek::Component {
  public:
    enum class Arrangement { Column, Row };

    static inline const ek::Color kBackdrop{0.02f, 0.05f, 0.09f, 0.62f};
    static inline const ek::Color kWindow{0.11f, 0.20f, 0.31f, 1.0f};
    static inline const ek::Color kAccent{0.98f, 0.76f, 0.26f, 1.0f};
    static inline const ek::Color kGreen{0.16f, 0.58f, 0.32f, 1.0f};
    static inline const ek::Color kBlue{0.16f, 0.45f, 0.75f, 1.0f};
    static inline const ek::Color kOrange{0.88f, 0.52f, 0.12f, 1.0f};
    static inline const ek::Color kRed{0.72f, 0.26f, 0.24f, 1.0f};
    static inline const ek::Color kGrey{0.40f, 0.44f, 0.50f, 1.0f};

    // The opening: backdrop fade and window rise, in seconds of real time.
    static constexpr float kOpenSeconds = 0.3f;
    static constexpr float kRiseFrom = -70.0f;
    static constexpr float kScaleFrom = 0.9f;
    static constexpr float kButtonHeight = 100.0f;
    static constexpr float kButtonGap = 24.0f;
    static constexpr float kBottomMargin = 56.0f;

    // Builds the panel, hidden, as the last child of `canvasObject`.
    static FlowPanel& Create(ek::GameObject& canvasObject, std::string name,
                             std::string titlePhrase, ek::Vec2 windowSize,
                             Arrangement arrangement = Arrangement::Column);

    // Adds a button (a face with a shadow under it, in a slot named name + "Slot") to the row
    // or column. Returns the button; its slot is the button object's parent.
    ek::Button& AddButton(std::string name, std::string phrase, ek::Color color,
                          std::function<void()> onClick, float width = 520.0f);
    // A text block under the title (and under earlier blocks), `height` canvas units high.
    ek::Text& AddText(std::string name, float height, float fontSize = 38.0f);
    ek::LocalizedText& AddPhrase(std::string name, std::string phrase, float height,
                                 float fontSize = 38.0f);

    // Shows the panel on top of the canvas and plays the opening. Opening it again while it
    // shows does nothing.
    void Open();
    // Hides it at once.
    void Close();
    bool IsShown() const;
    // The opening animation is still running (touches on the window are swallowed).
    bool IsOpening() const;
    // Lays the buttons whose slots are active out again (after showing or hiding one).
    void ArrangeButtons();

    ek::GameObject& Window() const { return *window_.Get(); }
    ek::Text* Title() const { return title_.Get(); }

  private:
    void FinishOpening();

    ek::Handle<ek::Image> backdrop_;
    ek::Handle<ek::GameObject> window_;
    ek::Handle<ek::GameObject> shield_;
    ek::Handle<ek::Text> title_;
    std::vector<ek::Handle<ek::GameObject>> slots_;
    ek::Vec2 windowSize_{0.0f};
    Arrangement arrangement_ = Arrangement::Column;
    float textTop_ = 0.0f;  // where the next text block starts, down from the window's top
    bool opening_ = false;
};

}  // namespace keel
