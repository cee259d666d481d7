// Controller events as SDL delivers them reach the game through the window backend.
#include <gtest/gtest.h>

#include "platform/backend/sdl_gl/SdlGlBackend.h"
#include "platform/input/Input.h"

namespace ek {
namespace {

// Sends controller input to the window backend and checks what Input makes of it. Push queues a
// hand-made event, filling the axis or the button fields to suit its type, and value matters only
// for an axis. The other test attaches a virtual controller and lets SDL make the events. Either
// way nothing reaches Input until the next PollEvents, and BeginFrame starts each new frame before
// it.
void Push(Uint32 type, Uint8 what, Sint16 value = 0) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_CONTROLLERAXISMOTION) {
        event.caxis.axis = what;
        event.caxis.value = value;
    } else {
        event.cbutton.button = what;
        event.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&event);
}

TEST(SdlPadEvents, ButtonsAndSticksArriveAsPadInput) {
    WindowOptions options;
    options.width = 400;
    options.height = 300;
    options.vsync = false;
    options.frameRateCap = 0;
    std::unique_ptr<SdlGlBackend> window = SdlGlBackend::Create(options);
    if (!window) GTEST_SKIP() << "no display: run these tests under xvfb-run";
    Input input;
    AppEvents events;
    window->PollEvents(input, events);  // settles the window's own first events

    input.BeginFrame(1.0f / 60.0f);
    Push(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    Push(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B);
    window->PollEvents(input, events);
    EXPECT_TRUE(input.PadPressed(PadButton::RightShoulder));
    EXPECT_TRUE(input.BackKeyPressed());
    EXPECT_EQ(input.LastDevice(), InputDevice::Pad);
    ASSERT_TRUE(input.PadCursor());
    // A copy, to compare with once the cursor has moved.
    const Vec2 start = *input.PadCursor();

    // One event is enough for a held stick: the axis keeps its full deflection over the ten frames
    // below until another event changes it.
    Push(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    for (int i = 0; i < 10; ++i) {
        input.BeginFrame(1.0f / 60.0f);
        window->PollEvents(input, events);
    }
    EXPECT_GT(input.PadCursor()->x, start.x);

    // Centres the stick again before A is pressed.
    Push(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTX, 0);
    Push(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
    input.BeginFrame(1.0f / 60.0f);
    window->PollEvents(input, events);
    EXPECT_EQ(input.TouchCount(), 1) << "A holds a finger at the cursor";
}

}  // namespace
}  // namespace ek

namespace ek {
namespace {

// A virtual controller plugged in while the window runs is opened, played, and let go of when
// it is unplugged.
TEST(SdlPadEvents, APadPluggedInWhilePlayingIsUsedAndLetGo) {
    WindowOptions options;
    options.width = 400;
    options.height = 300;
    options.vsync = false;
    options.frameRateCap = 0;
    std::unique_ptr<SdlGlBackend> window = SdlGlBackend::Create(options);
    if (!window) GTEST_SKIP() << "no display: run these tests under xvfb-run";
    Input input;
    AppEvents events;
    const auto frame = [&] {
        input.BeginFrame(1.0f / 60.0f);
        window->PollEvents(input, events);
    };
    frame();

    // Returns the new device's index, or a negative number where SDL cannot make virtual
    // controllers.
    const int device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device < 0) GTEST_SKIP() << "no virtual controllers here: " << SDL_GetError();
    for (int i = 0; i < 5; ++i) frame();  // the backend opens it
    // SDL counts the opens of a joystick, so this handle is the test's own, and closing it later
    // does not close the one the backend holds.
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr) << SDL_GetError();

    // Only records the new state. The press becomes an event when SDL next updates its joysticks.
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    // SDL may deliver the press a few pumps later on a busy machine.
    for (int i = 0; i < 60 && input.LastDevice() != InputDevice::Pad; ++i) {
        SDL_JoystickUpdate();
        frame();
    }
    EXPECT_EQ(input.LastDevice(), InputDevice::Pad);
    EXPECT_EQ(input.TouchCount(), 1) << "A holds a finger at the cursor";

    SDL_JoystickClose(stick);
    // A is still held down at this point, so the finger can only be lifted by the removal itself.
    SDL_JoystickDetachVirtual(device);
    frame();
    frame();
    EXPECT_EQ(input.TouchCount(), 0) << "the finger is let go with the pad";
}

}  // namespace
}  // namespace ek
