#pragma once
// What the session and the level drivers ask of the scene-flow controller of the play scene (the
// component on the scene object "Main Camera" that owns the level's screens and the scene
// changes).
#include <string>

namespace keel {

class ILevelFlow {
  public:
    static constexpr const char* kMainCameraPath = "Main Camera";

    virtual ~ILevelFlow() = default;
    // After `timeout` seconds of game time: shows the next-level panel with the phrase
    // `phraseName`; its button then goes to the hangar (toQuestScene) or the next level.
    virtual void ToNextLevelAfterTimeout(float timeout, bool toQuestScene,
                                         const std::string& phraseName) = 0;
    // Offers to send the current ship (onlySend: without a way to cancel); nothing once the
    // scene is being left.
    virtual void ShowPanelExchangeShip(bool onlySend) = 0;
    // The level's snapshot was deleted on the way out of it: it must not be written again.
    virtual bool IsSnapshotClosed() const = 0;
    // Opens the game-over screen (afterRestart: the level was lost as it was restored).
    virtual void ToGameOver(bool afterRestart) = 0;
};

}  // namespace keel
