#pragma once
// A small panel whose hand swipes left and right: drag to look around.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace keel {

class FingerTutorial;

class tutorialPanelMoving : public ek::Component {
  public:
    // Runs the swipe on its hand.
    void Start() override;

    ek::Handle<FingerTutorial> m_FingerTutorial;
};

}  // namespace keel
