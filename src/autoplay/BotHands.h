#pragma once
// The autoplay bot's fingers and patience: scripted touches played into the headless engine
// (taps, holds, one-finger drags, two-finger turns) and the frames run while the bot waits for
// the game to answer. Nothing here knows the game: it only touches the screen and watches.
#include <functional>

#include "platform/core/Math.h"
#include "platform/input/Key.h"

namespace ek {
class Engine;
class HeadlessBackend;
class InputScript;
}  // namespace ek

namespace keel {

class BotHands {
  public:
    // The engine must run on the headless backend (its input is scripted); see Usable().
    explicit BotHands(ek::Engine& engine);

    // False when the engine has no scripted input or has been asked to quit.
    bool Usable() const;

    // Each plays its touch to the end (the finger lifted) and one frame more, so that the game
    // has seen the release.
    void Tap(ek::Vec2 at);
    void Hold(ek::Vec2 at, float seconds);
    // One finger down at `from`, moved in a straight line to `to` over `seconds`, lifted there.
    void Drag(ek::Vec2 from, ek::Vec2 to, float seconds);
    // Two fingers on either side of `centre`, `spread` pixels apart, turned together by
    // `degrees` (anticlockwise on the screen) over `seconds`, then lifted.
    void TwoFingerTurn(ek::Vec2 centre, float spread, float degrees, float seconds);
    // `key` pressed while `held` is held down (Ctrl+Z).
    void KeyChord(ek::Key held, ek::Key key);

    // Runs frames until `done` answers true (checked before every frame) or `seconds` of real
    // time have passed; answers whether it came true. Time is real (unscaled) so that waits
    // also end while the game is frozen behind a panel.
    bool WaitUntil(const std::function<bool()>& done, double seconds);
    // Runs frames for `seconds` of real time.
    void Wait(double seconds);

    // Seconds of game (scaled) and real (unscaled) time since the engine started.
    double GameTime() const;
    double RealTime() const;
    ek::IVec2 ScreenSize() const;
    float FrameStep() const;

  private:
    // Plays what is scripted, then one frame more.
    void Play();
    bool Step();

    ek::Engine& engine_;
    ek::HeadlessBackend* headless_ = nullptr;
};

}  // namespace keel
