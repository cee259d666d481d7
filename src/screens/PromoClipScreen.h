#pragma once
// The engine's promotional clip (the desktop's rewarded ad) as one of the game's screens: while
// it is open the game behind it is frozen, play input is blocked, and the back key does
// nothing (the clip has its own skip button). The adapter sits on the clip's own canvas and
// dies with it, which ends its hold and takes it off the stack.
#include "platform/scene/Component.h"

namespace ek {
class PromoClipPanel;
}

namespace keel {

class PromoClipScreen : public ek::Component {
  public:
    // Puts `panel` on top of its scene's screen stack (a PromoClipLook's onOpened).
    static PromoClipScreen& Adopt(ek::PromoClipPanel& panel);
};

}  // namespace keel
