/*
 * Builds a centred card that ignores pointer hits and gives it a finger as its child; when the
 * component starts, the finger gets a left and right swipe along y 20.
 */
#include "tutorials/tutorialPanelMoving.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIBuilders.h"
#include "tutorials/FingerTutorial.h"

namespace keel {

namespace ui = ek::ui;

tutorialPanelMoving& tutorialPanelMoving::Create(ek::GameObject& parent) {
    ek::Image& card = ui::CreatePanel(parent, kObjectName, ui::Layout::Centered({440, 260}),
                                      ek::Color(0.93f, 0.89f, 0.80f, 0.96f), 28.0f);
    card.SetRaycastTarget(false);
    tutorialPanelMoving& panel = card.gameObject().AddComponent<tutorialPanelMoving>();
    panel.m_FingerTutorial = &FingerTutorial::Create(card.gameObject());
    return panel;
}

void tutorialPanelMoving::Start() {
    // The handle is empty once the finger is gone, and then no swipe is started.
    if (FingerTutorial* finger = m_FingerTutorial.Get())
        finger->NewLeftRight({120.0f, 20.0f}, {20.0f, 20.0f}, {220.0f, 20.0f});
}

}  // namespace keel
