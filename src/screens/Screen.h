#pragma once
// The body every screen of the game is built on: a dimmed backdrop over the whole screen that
// takes every touch, and a card with a title, text blocks and a row or column of buttons.
// Opening puts the screen on top of its scene's ScreenStack (freezing the game and blocking
// play input as its traits say) and plays a short animation on real time; until the
// animation has ended a shield over the card swallows touches, so the tap that opened a
// screen can never land on one of its buttons.
//
//   Screen& pause = Screen::Create(canvas, "PausePanel", "Pause.title", {880, 760});
//   pause.AddButton("ButtonResume", "Pause.resume", palette::kGreen, [] { ... });
//   pause.m_OnBack = [] { ... };   // else the back key closes it
//   pause.Open();
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "screens/ScreenStack.h"
#include "style/Palette.h"

namespace ek {
class Button;
class GameObject;
class Image;
class LocalizedText;
class Text;
}  // namespace ek

namespace keel {

// How a screen looks: the flow screens' look unless a screen asks for its own.
struct ScreenLook {
    ek::Color backdrop = palette::kBackdrop;
    ek::Color card = palette::kCard;
    float cardCorner = 36.0f;
    bool animatedOpening = true;
};

class Screen : public ek::Component {
  public:
    enum class Arrangement { Column, Row };

    // The opening: backdrop fade and card rise, in seconds of real time.
    static constexpr float kOpenSeconds = 0.3f;
    static constexpr float kRiseFrom = -70.0f;
    static constexpr float kScaleFrom = 0.9f;
    static constexpr float kButtonHeight = 100.0f;
    static constexpr float kButtonGap = 24.0f;
    static constexpr float kBottomMargin = 56.0f;

    // Builds the screen, hidden, as the last child of `canvasObject`; its card is the child
    // "Window". An empty title phrase leaves the title and its rule out.
    static Screen& Create(ek::GameObject& canvasObject, std::string name, std::string titlePhrase,
                          ek::Vec2 windowSize, Arrangement arrangement = Arrangement::Column,
                          const ScreenLook& look = {});

    // Adds a button (a face with a shadow under it, in a slot named name + "Slot") to the row
    // or column. Returns the button; its slot is the button object's parent.
    ek::Button& AddButton(std::string name, std::string phrase, ek::Color color,
                          std::function<void()> onClick, float width = 520.0f);
    // A text block under the title (and under earlier blocks), `height` canvas units high.
    ek::Text& AddText(std::string name, float height, float fontSize = 38.0f);
    ek::LocalizedText& AddPhrase(std::string name, std::string phrase, float height,
                                 float fontSize = 38.0f);

    // Shows the screen on top of the canvas and of the stack, and plays the opening. Opening
    // it again while it shows does nothing.
    void Open();
    // Hides it at once and takes it off the stack.
    void Close();
    bool IsShown() const;
    // The opening animation is still running (touches on the card are swallowed).
    bool IsOpening() const;
    // Lays the buttons whose slots are active out again (after showing or hiding one).
    void ArrangeButtons();
    // Scales the card down as far as it must to stay on the screen (after the interface size
    // changed); opening does it too.
    void FitToScreen();

    ek::GameObject& Window() const { return *window_.Get(); }
    ek::Text* Title() const { return title_.Get(); }

    // What the screen asks of the game while it is open (set before opening).
    ScreenTraits m_Traits;
    // The back key while the screen is on top; empty: the key closes it.
    std::function<void()> m_OnBack;

  private:
    void PlayOpening();
    void FinishOpening();
    // The card's scale that keeps it on the screen (1 unless the interface is large).
    float FitScale() const;
    void AnswerBackKey();

    ek::Handle<ek::Image> backdrop_;
    ek::Handle<ek::GameObject> window_;
    ek::Handle<ek::GameObject> shield_;
    ek::Handle<ek::Text> title_;
    std::vector<ek::Handle<ek::GameObject>> slots_;
    ek::Vec2 windowSize_{0.0f};
    Arrangement arrangement_ = Arrangement::Column;
    ek::Color backdropColor_ = palette::kBackdrop;
    bool animatedOpening_ = true;
    float textTop_ = 0.0f;  // where the next text block starts, down from the card's top
    bool opening_ = false;
    float fitScale_ = 1.0f;
};

}  // namespace keel
