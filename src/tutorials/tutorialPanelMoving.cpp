#include "tutorials/tutorialPanelMoving.h"

#include "tutorials/FingerTutorial.h"

namespace keel {

void tutorialPanelMoving::Start() {
    if (FingerTutorial* finger = m_FingerTutorial.Get())
        finger->NewLeftRight({120.0f, 20.0f}, {20.0f, 20.0f}, {220.0f, 20.0f});
}

}  // namespace keel
