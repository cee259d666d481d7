#pragma once
// What the two camera-gesture hints share: two fingers, each in its container, two arrows and,
// for a player on the mouse, the line that names the mouse's gesture. The loops run on real
// time; StopAnimation kills the loop and puts the parts back at rest.
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/tween/Tween.h"

namespace ek {
class GameObject;
class LocalizedText;
class RectTransform;
}  // namespace ek

namespace keel {

class TutorialCameraHint : public ek::Component {
  public:
    static constexpr float kFingerSpread = 200.0f;

    // Shows the hint and starts its loop (a running loop is started again).
    void StartAnimation();
    // Kills the loop and hides the hint.
    void StopAnimation();
    bool IsRunning() const { return sq.IsActive(); }
    // The line for the mouse, "" when the hint shows touches only.
    std::string MousePhrase() const;

    ek::Handle<ek::RectTransform> m_FingerLeft;
    ek::Handle<ek::RectTransform> m_FingerRight;
    ek::Handle<ek::RectTransform> m_FingerLeftContainer;
    ek::Handle<ek::RectTransform> m_FingerRightContainer;
    ek::Handle<ek::RectTransform> m_ArrowLeft;
    ek::Handle<ek::RectTransform> m_ArrowRight;
    ek::Handle<ek::LocalizedText> m_MouseText;
    ek::TweenHandle sq;

  protected:
    // Builds the parts (hidden) in the new full-screen object `name` under `parent`, with the
    // arrow picture and the line that names the mouse's gesture, `mouseLineY` above the middle
    // (the two hints play together, so each keeps its own line).
    static ek::GameObject& Build(ek::GameObject& parent, const char* name, const char* arrow,
                                 const char* mousePhrase, float mouseLineY);
    void Adopt(ek::GameObject& root);
    // Puts every part at rest.
    virtual void Rest() = 0;
    // Builds and plays the endless loop.
    virtual ek::TweenHandle Play() = 0;
};

}  // namespace keel
