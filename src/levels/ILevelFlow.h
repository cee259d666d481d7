#pragma once
// What the level drivers ask of the scene-flow controller of the play scene (the component on
// the scene object "Main Camera" that owns the next-level panel and the scene changes).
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
    // Opens the game-over screen (afterRestart: the level was lost as it was restored).
    virtual void ToGameOver(bool afterRestart) = 0;
};

}  // namespace keel
