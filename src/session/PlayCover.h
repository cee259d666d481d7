#pragma once
// What is shown over the play scene answers whether the player's touches still reach the game.
// The touch handler asks the scene's cover (the screen stack is one) before it acts on a touch;
// a scene without a cover is never covered.
#include "platform/scene/Component.h"

namespace keel {

class PlayCover : public ek::Component {
  public:
    // An open screen takes the player's touches away from play.
    virtual bool BlocksPlayInput() const = 0;
};

}  // namespace keel
