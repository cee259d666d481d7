#pragma once

namespace keel {

// Told by a ScreenFader when one of its fades has ended. The scene controllers that change
// scenes (the hangar, the play scene's flow) implement it.
class IScreenFaderCallback {
  public:
    virtual ~IScreenFaderCallback() = default;
    // The screen has become clear.
    virtual void OnStopFaderLight() = 0;
    // The screen has become black.
    virtual void OnStopFaderDark() = 0;
};

}  // namespace keel
