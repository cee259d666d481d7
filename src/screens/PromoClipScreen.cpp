/*
 * Attaches the adapter to the clip panel's own object and opens it on that scene's stack with
 * default traits and no back-key callback.
 */
#include "screens/PromoClipScreen.h"

#include "platform/scene/GameObject.h"
#include "platform/services/PromoClipPanel.h"
#include "screens/ScreenStack.h"

namespace keel {

PromoClipScreen& PromoClipScreen::Adopt(ek::PromoClipPanel& panel) {
    ek::GameObject& object = panel.gameObject();
    PromoClipScreen& screen = object.AddComponent<PromoClipScreen>();
    ScreenStack::Of(object.GetScene()).Open(screen, {}, {});
    return screen;
}

}  // namespace keel
