#pragma once
// The play scene's button back to the hangar. Its badge (and a short notice beside it) tells
// that the money now pays for a repair; the session and the arcade tell it when the money may
// have changed.
#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {
class Button;
class GameObject;
}  // namespace ek

namespace keel {

class ButtonToHangar : public ek::Component {
  public:
    static constexpr const char* kNoticePhrase = "HangarButton.notice";
    static constexpr float kPulseScale = 1.15f;
    static constexpr float kPulseSeconds = 0.5f;

    // Builds the button with its icon, badge and notice in `place` and the component on it;
    // `toHangar` runs on a press.
    static ButtonToHangar& Create(ek::GameObject& place, std::function<void()> toHangar);

    void Start() override;
    // Shows the badge exactly when a repair is affordable.
    void NotifyChangeMoney();
    bool IsBadgeShown() const;

    ek::Handle<ek::GameObject> m_NotificationAvailable;
    ek::Handle<ek::GameObject> m_Notice;
    ek::Handle<ek::Button> m_Button;
};

}  // namespace keel
