#pragma once
// The game's own promotional clip, shown by the desktop ad sources instead of a network's
// video: a port crane loading three crates onto a ship, which then pays double for sailing
// level. Drawn with screen shapes and animated on real time.
#include <functional>

#include "platform/services/PromoClipPanel.h"

namespace ek {
class GameObject;
}

namespace keel {

// The panel's texts (phrase names) and the clip.
ek::PromoClipLook MakePromoClipLook();
// What happens when a clip has opened: the game shows it among the scene's screens (bound when
// the game starts; nothing while unbound).
void BindPromoClipOpened(std::function<void(ek::PromoClipPanel&)> onOpened);
// Fills `stage` (a control about 1380 x 500 canvas units) with the animated harbour.
void BuildPromoStage(ek::GameObject& stage);

}  // namespace keel
