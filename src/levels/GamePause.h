#pragma once
// Saves the game when the application is sent to the background (minimised, or the window
// loses focus): the level snapshot of the session and the progress record, so that nothing is
// lost if the system closes it there. Coming back to the foreground does nothing. A level
// already finished or thrown away (its snapshot deleted on the way out) is not written again.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace keel {

class GameManagerScript;

class GamePause : public ek::Component {
  public:
    void OnApplicationPause(bool paused) override;

    // The session whose level is saved; else the scene's "GameManager".
    ek::Handle<GameManagerScript> m_gameManager;

  private:
    GameManagerScript* Session();
};

}  // namespace keel
