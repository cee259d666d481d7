/*
 * Runs a desktop window with an OpenGL 3.3 core context through SDL2 and carries input, sound and
 * frames between it and the game. Create starts SDL, then makes the window, the context and the
 * backend, closing what it opened when a step fails. PollEvents drains SDL's queue through
 * HandleEvent into Input, directly or through the pointer and gamepad mappers, and gives the
 * gamepad mapper the step FrameDelta last measured. Render draws a list at drawableSize_, swaps
 * and waits for the frame cap. Window points and touches are converted with that same
 * drawableSize_, so it is refreshed before events and before drawing.
 */
#include "platform/backend/sdl_gl/SdlGlBackend.h"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/backend/sdl_gl/SdlKeys.h"
#include "platform/backend/sdl_gl/SdlPads.h"
#include "platform/input/DesktopPointerMapper.h"
#include "platform/input/GamepadMapper.h"
#include "platform/input/Input.h"
#include "platform/render/ImageIO.h"

namespace ek {

namespace {

// The step given to the first frame, which has no earlier one to measure from.
constexpr float kFirstFrameDelta = 1.0f / 60.0f;
// A long stall (a dragged window, a breakpoint) must not turn into one huge step.
constexpr float kLongestFrameDelta = 0.25f;
// With vsync on, frames are capped a little above the refresh rate anyway, in case the driver
// accepts vsync but does not wait (common on virtual displays).
constexpr double kVsyncCapMargin = 1.05;
// In the background a frame waits up to this long for the system's next event.
constexpr int kBackgroundWaitMs = 100;

// SDL reads these attributes while it creates the window and the context, so they must be set
// before SDL_CreateWindow; changing them later does nothing to a window that already exists.
void SetGlAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);  // too slow without a GPU
}

// Leaves out untouched and returns false for the extra side buttons, so callers must test the
// result before using the button.
bool ToMouseButton(Uint8 sdlButton, MouseButton& out) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            out = MouseButton::Left;
            return true;
        case SDL_BUTTON_RIGHT:
            out = MouseButton::Right;
            return true;
        case SDL_BUTTON_MIDDLE:
            out = MouseButton::Middle;
            return true;
        default:
            return false;
    }
}

// Falls back to 60 when the mode cannot be read or the driver reports 0, SDL's value for an
// unspecified rate. The result is thus above zero, which keeps the vsync cap from turning into "no
// cap".
int RefreshRate(SDL_Window* window) {
    SDL_DisplayMode mode{};
    // The index is negative when SDL cannot tell the display; the first display is asked instead.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

// The same mask starts and quits SDL, so the per-subsystem counts stay balanced. Game controllers
// are left out because they are started separately and may fail without stopping the window.
constexpr Uint32 kSdlSystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;
constexpr double kTitleNoteSeconds = 4.0;

// The remembered corner, when the window placed there would still show on some display (a
// monitor may have been unplugged since); else centred.
SDL_Point WindowCorner(const std::optional<IVec2>& position, int width, int height) {
    const SDL_Point centred{static_cast<int>(SDL_WINDOWPOS_CENTERED),
                            static_cast<int>(SDL_WINDOWPOS_CENTERED)};
    // SDL_WINDOWPOS_CENTERED is a marker and not a coordinate; it goes to SDL_CreateWindow as it
    // is.
    if (!position) return centred;
    // At least a grip's worth of the window's top must be on a display.
    const SDL_Rect grip{position->x, position->y, std::min(width, 100), std::min(height, 40)};
    // At least half of the grip must lie on one single display; parts on two displays are not
    // added up. For a 1280 x 720 window the grip is 100 x 40, 4000 square points. At x = -50 on a
    // display starting at 0 the overlap is 50 x 40 = 2000, doubled 4000, and the position is kept;
    // at x = -51 it is 1960, doubled 3920, and the window is centred.
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds{};
        SDL_Rect overlap{};
        if (SDL_GetDisplayBounds(display, &bounds) == 0 &&
            SDL_IntersectRect(&grip, &bounds, &overlap) &&
            overlap.w * overlap.h * 2 >= grip.w * grip.h)
            return {position->x, position->y};
    }
    spdlog::info("window: the remembered position {}, {} is off every display; centring",
                 position->x, position->y);
    return centred;
}

// The icon is optional: an empty path, an unreadable file or a failed surface leaves the window
// with its default icon, and startup goes on.
void SetWindowIcon(SDL_Window* window, const std::filesystem::path& file) {
    if (file.empty()) return;
    const TexturePtr icon = LoadPng(file);  // logs why it cannot
    if (!icon) return;
    const int width = icon->Width();
    const int height = icon->Height();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        spdlog::error("window: no surface for the icon ({})", SDL_GetError());
        return;
    }
    // Texture rows run bottom to top; a surface's top to bottom.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // Copied row by row because the surface's pitch may be wider than the pixels of a row. With 32
    // rows, surface row 0 takes texture row 31 and surface row 31 takes texture row 0.
    for (int y = 0; y < height; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
                    icon->Pixels().data() + (height - 1 - y) * rowBytes, rowBytes);
    }
    SDL_SetWindowIcon(window, surface);
    // SDL_SetWindowIcon keeps its own copy, so the surface is still ours to free.
    SDL_FreeSurface(surface);
}

// The game's own font, then the fallbacks; a missing own font is logged.
FontChain OwnFontFirst(const std::filesystem::path& own, const FontChain& fallbacks) {
    // An own font that is missing gives an empty chain, and appending then makes the fallbacks the
    // whole chain. When both are empty the result is empty too.
    FontChain chain = FontChain::OfFile(own);
    if (chain.Empty())
        spdlog::warn(
            "text: font '{}' not found; {}", own.string(),
            fallbacks.Empty() ? "no other font was given" : "using " + fallbacks.Describe());
    chain.Append(fallbacks);
    return chain;
}

// "evenkeel-20261224-134501.png" in `folder`, with "-2", "-3"... when that name is taken.
std::filesystem::path NewScreenshotPath(const std::filesystem::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The stamp takes 15 characters and the terminating zero, for example "20261224-134501".
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path file = folder / ("evenkeel-" + std::string(stamp) + ".png");
    std::error_code ec;
    // The name has a resolution of one second, so a second shot within it gets "-2". The
    // error_code form of exists does not throw: on an error it returns false, which ends the loop
    // with the current name.
    for (int n = 2; std::filesystem::exists(file, ec); ++n)
        file = folder / ("evenkeel-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
    return file;
}

// Without a display SDL may settle on a driver that shows nothing; that is only wanted when asked
// for by name (SDL_VIDEODRIVER=offscreen, as the tests and CI do).
bool FellBackToInvisibleDriver() {
    const char* current = SDL_GetCurrentVideoDriver();
    if (!current) return true;
    const std::string_view driver(current);
    if (driver != "offscreen" && driver != "dummy") return false;
    // SDL_VIDEODRIVER may hold a comma-separated list, so the driver's name is searched for inside
    // it: "x11,offscreen" counts as asking for offscreen.
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    return !requested || std::string_view(requested).find(driver) == std::string_view::npos;
}

// Accepts nulls so that each failing step of Create can pass just what exists by then. The context
// goes before the window it was made for, and SDL's systems last.
void DestroyWindow(SDL_Window* window, SDL_GLContext context) {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(kSdlSystems);  // counted: another window of the process keeps SDL up
}

}  // namespace

// Needs no backend: SDL allows a simple message box even before it is initialised, so this also
// works after Create has returned nullptr.
bool SdlGlBackend::ShowStartupError(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) ==
           0;
}

// Every early return after SDL_InitSubSystem goes through DestroyWindow, which balances the
// subsystem count. Once the backend object exists it owns the window and the context, and its
// destructor does this work instead.
std::unique_ptr<SdlGlBackend> SdlGlBackend::Create(const WindowOptions& requested) {
    WindowOptions options = requested;
    // One bad dimension replaces both, so that the proportions stay sensible: 1920 x 0 becomes
    // 1280 x 720.
    if (options.width <= 0 || options.height <= 0) {
        spdlog::error("window: size {} x {} is not usable; using 1280 x 720", options.width,
                      options.height);
        options.width = 1280;
        options.height = 720;
    }
    // Leave the desktop compositor on when windowed; touches must not also arrive as a mouse.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // With both hints off SDL makes no mouse events from touches and no touches from the mouse;
    // otherwise one tap would reach Input twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (!options.appId.empty()) {
        // Must happen before SDL's video system starts, which is when SDL reads these variables.
        // Overwrite is 0 so that a value set in the environment wins.
        setenv("SDL_VIDEO_X11_WMCLASS", options.appId.c_str(), /*overwrite=*/0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.appId.c_str(), /*overwrite=*/0);
    }
    if (SDL_InitSubSystem(kSdlSystems) != 0) {
        spdlog::error("window: no display available ({})", SDL_GetError());
        return nullptr;
    }
    // Starting such a driver counts as success for SDL, so without this check the game would run
    // in a window nobody can see.
    if (FellBackToInvisibleDriver()) {
        spdlog::error("window: no display available (only the \"{}\" video driver started)",
                      SDL_GetCurrentVideoDriver());
        DestroyWindow(nullptr, nullptr);
        return nullptr;
    }
    SetGlAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // FULLSCREEN_DESKTOP keeps the desktop's display mode and stretches the window over it; width
    // and height remain the size to return to when windowed.
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const SDL_Point corner = WindowCorner(options.position, options.width, options.height);
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), corner.x, corner.y, options.width,
                                          options.height, flags);
    if (!window) {
        spdlog::error("window: cannot create a window ({})", SDL_GetError());
        DestroyWindow(nullptr, nullptr);
        return nullptr;
    }
    SetWindowIcon(window, options.iconFile);
    // Creating the context also makes it current on this thread, which the version check,
    // glGetString and the renderer's creation below rely on.
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        spdlog::error("window: no OpenGL 3.3 core context ({})", SDL_GetError());
        DestroyWindow(window, nullptr);
        return nullptr;
    }
    // epoxy packs the version as major times 10 plus minor: 3.3 is 33, and 2.1 gives 21 and is
    // refused.
    if (epoxy_gl_version() < 33) {
        spdlog::error("window: OpenGL {}.{} is too old; 3.3 is needed", epoxy_gl_version() / 10,
                      epoxy_gl_version() % 10);
        DestroyWindow(window, context);
        return nullptr;
    }
    spdlog::info("window: OpenGL {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                 reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::unique_ptr<SdlGlBackend> backend(new SdlGlBackend(window, context, options));
    // The constructor cannot return a failure, so a missing renderer is found here. Leaving the
    // function destroys the backend, which closes the context and the window; no DestroyWindow
    // call belongs here.
    if (!backend->renderer_) {
        spdlog::error("window: the renderer could not start");
        return nullptr;
    }
    return backend;
}

// Requires the context to be current, for the renderer and for the swap interval. A failed
// controller subsystem is only logged; padsAvailable_ remembers it so that the destructor does not
// quit what never started.
SdlGlBackend::SdlGlBackend(SDL_Window* window, SDL_GLContext context, const WindowOptions& options)
    : window_(window),
      context_(context),
      padsAvailable_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0),
      title_(options.title),
      screenshotFolder_(options.screenshotFolder) {
    if (!padsAvailable_)
        spdlog::warn("window: no game controller support ({}); play with mouse and keys",
                     SDL_GetError());
    // The requested placement comes first so that a window started in fullscreen still has a
    // windowed size and position to report. A windowed start then replaces it with what the window
    // system really gave.
    windowed_.size = {options.width, options.height};
    windowed_.position = options.position;
    if (!options.fullscreen) RememberWindowedPlacement();
    renderer_ = gl::GlRenderer::Create(OwnFontFirst(options.regularFont, options.regularFallbacks),
                                       OwnFontFirst(options.boldFont, options.boldFallbacks));
    audio_ = std::make_unique<SdlMixerAudio>();
    // Calls ApplyFramePacing directly, and sets keepPacing_ only afterwards: the starting pacing
    // must take effect even when later changes are to be ignored.
    ApplyFramePacing(options.vsync, options.frameRateCap);
    keepPacing_ = options.keepPacing;
    UpdateDrawableSize();
}

void SdlGlBackend::SetFramePacing(bool vsync, int frameRateCap) {
    if (keepPacing_) {
        spdlog::info("window: the frame pacing stays as started (asked: vsync {}, cap {})",
                     vsync ? "on" : "off", frameRateCap);
        return;
    }
    ApplyFramePacing(vsync, frameRateCap);
}

// Vsync is asked for as adaptive (-1) first, where a late frame is shown at once instead of
// waiting for the next refresh, and as plain vsync (1) if the driver refuses. If both fail,
// frameRateCap paces the frames as though vsync had not been asked for.
void SdlGlBackend::ApplyFramePacing(bool vsync, int frameRateCap) {
    vsyncActive_ = false;
    if (vsync)
        vsyncActive_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    else
        SDL_GL_SetSwapInterval(0);
    // With vsync the caller's cap is ignored: a 60 Hz display gives 63 and a 144 Hz one 151 (151.2
    // cut to a whole number). The margin keeps the cap from fighting the display's own pace.
    // Without vsync a negative cap becomes 0, no cap.
    if (vsyncActive_)
        frameRateCap_ = static_cast<int>(RefreshRate(window_) * kVsyncCapMargin);
    else
        frameRateCap_ = std::max(0, frameRateCap);
    spdlog::info("window: vsync {}, frame cap {}", vsyncActive_ ? "on" : "off",
                 frameRateCap_ > 0 ? std::to_string(frameRateCap_) : std::string("none"));
}

// The order matters. The gamepad mapper was built on the pointer mapper, so it goes first;
// controllers are closed before their subsystem quits; audio and renderer go while SDL and the
// context still exist.
SdlGlBackend::~SdlGlBackend() {
    pad_.reset();
    pointer_.reset();
    for (const auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (padsAvailable_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    audio_.reset();
    SDL_GL_MakeCurrent(window_, context_);
    renderer_.reset();  // needs its context current
    DestroyWindow(window_, context_);
}

double SdlGlBackend::SecondsSince(std::uint64_t counter) const {
    return static_cast<double>(SDL_GetPerformanceCounter() - counter) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Measures the time since the previous call, so it should be called once a frame: a second call
// would return almost nothing and shorten the step kept for the gamepads. The same clamped step
// also advances the audio.
float SdlGlBackend::FrameDelta() {
    float delta = kFirstFrameDelta;
    if (lastDeltaCounter_ != 0)
        delta = std::clamp(static_cast<float>(SecondsSince(lastDeltaCounter_)), 0.0f,
                           kLongestFrameDelta);
    lastDeltaCounter_ = SDL_GetPerformanceCounter();
    lastFrameDelta_ = delta;
    audio_->Advance(delta);
    return delta;
}

void SdlGlBackend::UpdateDrawableSize() {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    // A window can report a size of 0; at least 1 x 1 keeps the divisions and the viewport valid.
    // WindowSize does the same for the divisor in DisplayScale and MouseToPixels.
    drawableSize_ = glm::max(IVec2(width, height), IVec2(1));
}

IVec2 SdlGlBackend::WindowSize() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return glm::max(IVec2(width, height), IVec2(1));
}

float SdlGlBackend::DisplayScale() const {
    // Pixels per window point, from the widths alone: 2560 pixels over 1280 points give 2. It does
    // not go below 1.
    return std::max(1.0f, static_cast<float>(drawableSize_.x) / static_cast<float>(WindowSize().x));
}

// SDL counts y down from the top while the game's pixels count up from the bottom. In a 1280 x 720
// window with 2560 x 1440 pixels, the top-left point (0, 0) becomes (1, 1439).
Vec2 SdlGlBackend::MouseToPixels(int x, int y) const {
    const Vec2 scale = Vec2(drawableSize_) / Vec2(WindowSize());
    // Through the middle of the pixel under the mouse.
    return {(static_cast<float>(x) + 0.5f) * scale.x,
            static_cast<float>(drawableSize_.y) - (static_cast<float>(y) + 0.5f) * scale.y};
}

Vec2 SdlGlBackend::TouchToPixels(float x, float y) const {
    const Vec2 normalized = glm::clamp(Vec2(x, y), Vec2(0.0f), Vec2(1.0f));
    return {normalized.x * static_cast<float>(drawableSize_.x),
            (1.0f - normalized.y) * static_cast<float>(drawableSize_.y)};
}

void SdlGlBackend::PollEvents(Input& input, AppEvents& events) {
    // The mappers hold on to the Input they were built with, so another Input needs new ones. The
    // gamepad mapper refers to the pointer mapper and must be dropped before that is replaced.
    // Event handlers use both without a null check, which this block makes possible.
    if (!pointer_ || pointerInput_ != &input) {
        pad_.reset();
        pointer_ = std::make_unique<DesktopPointerMapper>(input);
        pad_ = std::make_unique<GamepadMapper>(input, *pointer_);
        pointerInput_ = &input;
    }
    UpdateDrawableSize();
    input.SetScreenSize(drawableSize_);
    // Focus is compared before and after the whole queue, not per event: a loss and a return
    // within one call cancel out and report neither.
    const bool wasActive = active_;
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event, input, events);
    active_ = focused_ && !minimized_;
    // Key and button releases go to another window once focus is gone, so whatever is held is let
    // go here; otherwise it would stay pressed until the player came back.
    if (wasActive && !active_) {
        events.focusLost = true;
        pad_->Reset();
        input.CancelAll();
        pointer_->Reset();
    } else if (!wasActive && active_) {
        events.focusGained = true;
    }
    // Runs each frame even without events, since a stick held still sends none. It comes after the
    // events so that this frame's axis values and buttons count.
    pad_->Update(lastFrameDelta_, drawableSize_);
    pointer_->EndFrame();
    if (titleNoteCounter_ != 0 && SecondsSince(titleNoteCounter_) > kTitleNoteSeconds) {
        SDL_SetWindowTitle(window_, title_.c_str());
        titleNoteCounter_ = 0;
    }
}

void SdlGlBackend::HandleEvent(const SDL_Event& event, Input& input, AppEvents& events) {
    if (HandlePadEvent(event)) return;
    MouseButton button{};
    // The last device used is noted on presses and the wheel, not on mouse motion, so a nudged
    // mouse does not count as a change of device.
    if (event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN ||
        event.type == SDL_MOUSEWHEEL)
        input.NoteDevice(InputDevice::KeyboardMouse);
    if (event.type == SDL_FINGERDOWN) input.NoteDevice(InputDevice::Touch);
    switch (event.type) {
        case SDL_QUIT:
            events.quit = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window, input);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event.key, input);
            break;
        // Mouse events that SDL makes up from touches are skipped: the finger itself counts.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID &&
                ToMouseButton(event.button.button, button))
                pointer_->MouseDown(button, MouseToPixels(event.button.x, event.button.y),
                                    event.button.clicks);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID &&
                ToMouseButton(event.button.button, button))
                pointer_->MouseUp(button, MouseToPixels(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                pointer_->MouseMove(MouseToPixels(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEWHEEL:
            // A flipped wheel ("natural" scrolling) reports its amount with the opposite sign;
            // undoing that gives the same direction on either setting.
            if (event.wheel.which != SDL_TOUCH_MOUSEID)
                pointer_->Wheel(event.wheel.preciseY *
                                (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f));
            break;
        case SDL_FINGERDOWN:
            input.FingerDown(event.tfinger.fingerId,
                             TouchToPixels(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            input.FingerMove(event.tfinger.fingerId,
                             TouchToPixels(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            input.FingerUp(event.tfinger.fingerId, TouchToPixels(event.tfinger.x, event.tfinger.y));
            break;
        default:
            break;
    }
}

// Controller events are consumed even when the button or axis has no counterpart here, so
// HandleEvent does not look at them again.
bool SdlGlBackend::HandlePadEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // The same field means two things: a device index when a pad is added, an instance id
            // when it is removed. Only the instance id stays the same while the pad is connected,
            // so pads_ is keyed by it.
            OpenPad(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            ClosePad(event.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            if (const PadButton b = PadButtonFromSdl(event.cbutton.button); b != PadButton::Unknown)
                pad_->ButtonDown(b);
            return true;
        case SDL_CONTROLLERBUTTONUP:
            if (const PadButton b = PadButtonFromSdl(event.cbutton.button); b != PadButton::Unknown)
                pad_->ButtonUp(b);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (const std::optional<PadAxis> axis = PadAxisFromSdl(event.caxis.axis))
                pad_->Axis(*axis, PadAxisValue(event.caxis.value));
            return true;
        default:
            return false;
    }
}

void SdlGlBackend::OpenPad(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        spdlog::warn("gamepad: cannot open controller {} ({})", deviceIndex, SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (!pads_.emplace(id, pad).second) {
        // SDL counts the opens of a controller, so this close only gives back the extra one and
        // the pad stays usable.
        SDL_GameControllerClose(pad);  // already open: SDL reports pads present at start too
        return;
    }
    const char* name = SDL_GameControllerName(pad);
    spdlog::info("gamepad: connected \"{}\"", name ? name : "unnamed controller");
}

void SdlGlBackend::ClosePad(SDL_JoystickID id) {
    const auto found = pads_.find(id);
    if (found == pads_.end()) return;
    SDL_GameControllerClose(found->second);
    pads_.erase(found);
    spdlog::info("gamepad: disconnected ({} left)", pads_.size());
    // Nothing stays held by a pad that is gone.
    if (pads_.empty()) pad_->Reset();
}

void SdlGlBackend::HandleKey(const SDL_KeyboardEvent& key, Input& input) {
    // Auto-repeat is dropped first, so holding F11 does not keep toggling and holding F12 does not
    // fill the folder.
    if (key.repeat) return;
    const Key k = KeyFromKeycode(key.keysym.sym);
    // Releases are passed on without the special cases below, so Input may get the release of an
    // Enter whose press was kept back by Alt+Enter.
    if (key.type == SDL_KEYUP) {
        if (k != Key::Unknown) input.KeyUp(k);
        return;
    }
    const bool altEnter = k == Key::Enter && (key.keysym.mod & KMOD_ALT) != 0;
    // KeyFromKeycode folds the keypad's Enter into Enter, so Alt with either one toggles. F11 and
    // F12 still reach Input as ordinary keys afterwards.
    if (k == Key::F11 || altEnter) SetFullscreen(!IsFullscreen());
    if (k == Key::F12 && !screenshotFolder_.empty()) SaveScreenshotToFolder();
    if (altEnter || k == Key::Unknown) return;  // Alt+Enter is the window's, not a confirm
    // Escape arrives twice by design of this handler: as the back action and as a plain key press.
    if (k == Key::Escape) input.BackKey();
    input.KeyDown(k);
}

void SdlGlBackend::HandleWindowEvent(const SDL_WindowEvent& window, Input& input) {
    switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimized_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            minimized_ = false;
            break;
        // Sent for resizes by the player and by the program alike. The new size is passed on at
        // once so that later events in the same queue are converted with it.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateDrawableSize();
            input.SetScreenSize(drawableSize_);
            RememberWindowedPlacement();
            break;
        case SDL_WINDOWEVENT_MOVED:
            RememberWindowedPlacement();
            break;
        case SDL_WINDOWEVENT_LEAVE:
            pointer_->MouseLeft();
            break;
        default:
            break;
    }
}

void SdlGlBackend::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        spdlog::error("window: cannot switch fullscreen {} ({})", fullscreen ? "on" : "off",
                      SDL_GetError());
    UpdateDrawableSize();
}

// Keeps the previous placement while the window is fullscreen, maximised or minimised, so that
// windowed_ still holds the last ordinary size and corner.
void SdlGlBackend::RememberWindowedPlacement() {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    // A maximised window's size is the desktop's, not one the player chose.
    if ((flags & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) !=
        0)
        return;
    IVec2 position;
    SDL_GetWindowPosition(window_, &position.x, &position.y);
    windowed_.size = WindowSize();
    windowed_.position = position;
}

WindowPlacement SdlGlBackend::Placement() const {
    WindowPlacement placement = windowed_;
    placement.fullscreen = IsFullscreen();
    return placement;
}

// A newer note replaces the old one and restarts its time; PollEvents puts the plain title back.
void SdlGlBackend::ShowInTitle(const std::string& note) {
    SDL_SetWindowTitle(window_, (title_ + " - " + note).c_str());
    titleNoteCounter_ = SDL_GetPerformanceCounter();
}

std::filesystem::path SdlGlBackend::SaveScreenshotToFolder() {
    std::error_code ec;
    std::filesystem::create_directories(screenshotFolder_, ec);
    // The error code is tested, not the return value: create_directories also returns false when
    // the folder already exists, which is fine here.
    if (ec) {
        spdlog::error("screenshot: cannot create the folder {} ({})", screenshotFolder_.string(),
                      ec.message());
        ShowInTitle("the screenshot could not be saved (see the log)");
        return {};
    }
    const std::filesystem::path file = NewScreenshotPath(screenshotFolder_);
    if (!SaveScreenshot(file)) {
        ShowInTitle("the screenshot could not be saved (see the log)");
        return {};
    }
    spdlog::info("screenshot: saved to {}", file.string());
    std::printf("evenkeel: screenshot saved to %s\n", file.c_str());
    std::fflush(stdout);
    ShowInTitle("screenshot saved to " + file.string());
    return file;
}

bool SdlGlBackend::IsFullscreen() const {
    // The mask holds the bit of exclusive fullscreen as well as the desktop one, so either kind
    // counts.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// The draw calls are made at the drawable size read just before, so a resize since PollEvents is
// respected.
void SdlGlBackend::Render(const RenderList& list) {
    SDL_GL_MakeCurrent(window_, context_);  // free when already current
    UpdateDrawableSize();
    renderer_->Render(list, drawableSize_);
    const std::uint64_t swapStart = SDL_GetPerformanceCounter();
    SDL_GL_SwapWindow(window_);
    WaitForFrameCap();
    // Covers the swap and the wait for the cap together, so on a fast machine this is mostly idle
    // time and not drawing cost.
    lastStats_.presentMs = SecondsSince(swapStart) * 1000.0;
    lastStats_.draws = list.meshes.size() + list.ui.size();
    lastStats_.batches = renderer_->SceneBatchCount() + renderer_->UiBatchCount();
    lastStats_.triangles = renderer_->TriangleCount();
}

void SdlGlBackend::RestWhileInBackground() {
    // Any event (focus back, a restore, a key) ends the wait at once.
    if (!active_) SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs);
}

// Waits until a full frame interval has passed since the previous wait ended. At a cap of 60 the
// interval is 16.7 ms: if 6.7 ms are used up, about 10 remain, 8.5 are slept and the last 1.5 are
// spent yielding. The first frame has nothing to measure from and does not wait.
void SdlGlBackend::WaitForFrameCap() {
    if (frameRateCap_ > 0 && lastPresentCounter_ != 0) {
        const double remaining = 1.0 / frameRateCap_ - SecondsSince(lastPresentCounter_);
        // Sleep most of the wait, then yield for the last bit: sleeps overshoot.
        if (remaining > 0.002)
            std::this_thread::sleep_for(std::chrono::duration<double>(remaining - 0.0015));
        while (SecondsSince(lastPresentCounter_) < 1.0 / frameRateCap_) std::this_thread::yield();
    }
    // Taken after the wait and not advanced by a fixed step, so a late frame is not followed by a
    // burst of short ones.
    lastPresentCounter_ = SDL_GetPerformanceCounter();
}

bool SdlGlBackend::SaveScreenshot(const std::filesystem::path& file) {
    if (!renderer_->HasFrame()) {
        spdlog::error("screenshot '{}': nothing has been rendered yet", file.string());
        return false;
    }
    // The presented image is gone from the back buffer: draw the kept frame again and read it.
    SDL_GL_MakeCurrent(window_, context_);
    renderer_->DrawLastFrame();
    const IVec2 size = renderer_->LastFrameSize();
    // Four bytes per pixel make each row a multiple of 4, so the pack alignment below adds no
    // padding and this size is exact.
    std::vector<std::uint8_t> pixels(static_cast<size_t>(size.x) * size.y * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The alpha left by blending would make parts of the PNG see-through. Every fourth byte from
    // index 3 is a pixel's alpha.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the window is opaque
    return SavePng(file, size.x, size.y, pixels.data());
}

std::string SdlGlBackend::KeyLabel(Key key) const {
    // The leading :: picks the free function; the bare name would find this member first and call
    // it without end.
    return ::ek::KeyLabel(key);
}

// Uses only the first, most preferred locale: language "de" with country "DE" gives "de_DE",
// without a country just "de". Empty when the system tells nothing.
std::string SdlGlBackend::SystemLocale() const {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return {};
    std::string result;
    if (locales[0].language) {
        result = locales[0].language;
        if (locales[0].country) result += std::string("_") + locales[0].country;
    }
    // The list and its strings are one allocation, freed once, after the text has been copied into
    // result.
    SDL_free(locales);
    return result;
}

}  // namespace ek
