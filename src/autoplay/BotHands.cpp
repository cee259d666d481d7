/*
 * Turns each gesture into events queued on the headless backend's input script, then runs engine
 * frames until the script is used up. Gestures block: they return once played or once frames can
 * no longer run. Waiting goes through the same Step(), so a quit request ends gestures and waits
 * alike.
 */
#include "autoplay/BotHands.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "platform/app/Engine.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/input/InputScript.h"
#include "platform/time/Time.h"

namespace keel {

// On another backend the cast gives null; gestures then do nothing and waits run no frames.
BotHands::BotHands(ek::Engine& engine)
    : engine_(engine), headless_(dynamic_cast<ek::HeadlessBackend*>(&engine.backend())) {
    if (!headless_) spdlog::error("Autoplay: the engine has no scripted input (not headless)");
}

bool BotHands::Usable() const {
    return headless_ != nullptr && !engine_.QuitRequested();
}

bool BotHands::Step() {
    if (!Usable()) return false;
    return engine_.Step();
}

void BotHands::Play() {
    if (!headless_) return;
    ek::InputScript& script = headless_->Script();
    while (!script.Done() && Step()) {
    }
    Step();
}

void BotHands::Tap(ek::Vec2 at) {
    if (!headless_) return;
    headless_->Script().Tap(at);
    Play();
}

void BotHands::Hold(ek::Vec2 at, float seconds) {
    if (!headless_) return;
    headless_->Script().Hold(at, seconds);
    Play();
}

void BotHands::Drag(ek::Vec2 from, ek::Vec2 to, float seconds) {
    if (!headless_) return;
    headless_->Script().Drag(from, to, seconds);
    Play();
}

void BotHands::KeyChord(ek::Key held, ek::Key key) {
    if (!headless_) return;
    headless_->Script().KeyDown(held).Key(key).KeyUp(held);
    Play();
}

// Finger 0 starts left of the centre and finger 1 right, each half of `spread` away. One second at
// 0.25 s frames with 180 degrees gives 4 moves of 45 degrees.
void BotHands::TwoFingerTurn(ek::Vec2 centre, float spread, float degrees, float seconds) {
    if (!headless_) return;
    ek::InputScript& script = headless_->Script();
    const float step = FrameStep();
    const int frames = std::max(2, static_cast<int>(std::ceil(seconds / step)));
    const auto fingerAt = [&](int finger, float turned) {
        const float angle = (turned + (finger == 0 ? 180.0f : 0.0f)) * ek::kDegToRad;
        return centre + 0.5f * spread * ek::Vec2(std::cos(angle), std::sin(angle));
    };
    script.Press(fingerAt(0, 0.0f), 0).Press(fingerAt(1, 0.0f), 1).Wait(step);
    for (int i = 1; i <= frames; ++i) {
        // Computed from the start angle, so rounding does not build up and the last move lands on
        // `degrees`, where the fingers lift.
        const float turned = degrees * static_cast<float>(i) / static_cast<float>(frames);
        script.Move(fingerAt(0, turned), 0).Move(fingerAt(1, turned), 1).Wait(step);
    }
    script.Release(fingerAt(0, degrees), 0).Release(fingerAt(1, degrees), 1).Wait(step);
    Play();
}

bool BotHands::WaitUntil(const std::function<bool()>& done, double seconds) {
    const double end = RealTime() + seconds;
    while (true) {
        if (done()) return true;
        // On timeout or quit `done` is asked again, as the last frame may have made it true; it
        // must bear repeated calls.
        if (RealTime() >= end || !Step()) return done();
    }
}

void BotHands::Wait(double seconds) {
    WaitUntil([] { return false; }, seconds);
}

double BotHands::GameTime() const {
    return engine_.time().GameTime();
}

double BotHands::RealTime() const {
    return engine_.time().UnscaledTime();
}

ek::IVec2 BotHands::ScreenSize() const {
    return engine_.ScreenSize();
}

float BotHands::FrameStep() const {
    return headless_ ? headless_->FrameDelta() : 1.0f / 60.0f;
}

}  // namespace keel
