#pragma once
// A small card whose hand swipes left and right: drag to look around.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {
class GameObject;
}

namespace keel {

class FingerTutorial;

class tutorialPanelMoving : public ek::Component {
  public:
    static constexpr const char* kObjectName = "tutorialPanelMoving";

    // Builds the card with its hand under `parent`; the swipe starts with the card.
    static tutorialPanelMoving& Create(ek::GameObject& parent);

    // Runs the swipe on its hand.
    void Start() override;

    ek::Handle<FingerTutorial> m_FingerTutorial;
};

}  // namespace keel
