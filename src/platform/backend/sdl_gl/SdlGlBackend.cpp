#include "platform/backend/sdl_gl/SdlGlBackend.h"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/backend/sdl_gl/SdlKeys.h"
#include "platform/input/DesktopPointerMapper.h"
#include "platform/input/Input.h"
#include "platform/render/ImageIO.h"

namespace ek {

namespace {

constexpr float kFirstFrameDelta = 1.0f / 60.0f;
// A long stall (a dragged window, a breakpoint) must not turn into one huge step.
constexpr float kLongestFrameDelta = 0.25f;
// With vsync on, frames are capped a little above the refresh rate anyway, in case the driver
// accepts vsync but does not wait (common on virtual displays).
constexpr double kVsyncCapMargin = 1.05;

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

int RefreshRate(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

constexpr Uint32 kSdlSystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;

void DestroyWindow(SDL_Window* window, SDL_GLContext context) {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(kSdlSystems);  // counted: another window of the process keeps SDL up
}

}  // namespace

std::unique_ptr<SdlGlBackend> SdlGlBackend::Create(const WindowOptions& requested) {
    WindowOptions options = requested;
    if (options.width <= 0 || options.height <= 0) {
        spdlog::error("window: size {} x {} is not usable; using 1280 x 720", options.width,
                      options.height);
        options.width = 1280;
        options.height = 720;
    }
    // Leave the desktop compositor on when windowed; touches must not also arrive as a mouse.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(kSdlSystems) != 0) {
        spdlog::error("window: no display available ({})", SDL_GetError());
        return nullptr;
    }
    SetGlAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (!window) {
        spdlog::error("window: cannot create a window ({})", SDL_GetError());
        DestroyWindow(nullptr, nullptr);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        spdlog::error("window: no OpenGL 3.3 core context ({})", SDL_GetError());
        DestroyWindow(window, nullptr);
        return nullptr;
    }
    if (epoxy_gl_version() < 33) {
        spdlog::error("window: OpenGL {}.{} is too old; 3.3 is needed", epoxy_gl_version() / 10,
                      epoxy_gl_version() % 10);
        DestroyWindow(window, context);
        return nullptr;
    }
    spdlog::info("window: OpenGL {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                 reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::unique_ptr<SdlGlBackend> backend(new SdlGlBackend(window, context, options));
    if (!backend->renderer_) {
        spdlog::error("window: the renderer could not start");
        return nullptr;
    }
    return backend;
}

SdlGlBackend::SdlGlBackend(SDL_Window* window, SDL_GLContext context, const WindowOptions& options)
    : window_(window), context_(context) {
    renderer_ = gl::GlRenderer::Create(options.regularFont, options.boldFont);
    audio_ = std::make_unique<SdlMixerAudio>();
    if (options.vsync)
        vsyncActive_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    else
        SDL_GL_SetSwapInterval(0);
    if (vsyncActive_)
        frameRateCap_ = static_cast<int>(RefreshRate(window_) * kVsyncCapMargin);
    else
        frameRateCap_ = std::max(0, options.frameRateCap);
    spdlog::info("window: vsync {}, frame cap {}", vsyncActive_ ? "on" : "off",
                 frameRateCap_ > 0 ? std::to_string(frameRateCap_) : std::string("none"));
    UpdateDrawableSize();
}

SdlGlBackend::~SdlGlBackend() {
    pointer_.reset();
    audio_.reset();
    SDL_GL_MakeCurrent(window_, context_);
    renderer_.reset();  // needs its context current
    DestroyWindow(window_, context_);
}

double SdlGlBackend::SecondsSince(std::uint64_t counter) const {
    return static_cast<double>(SDL_GetPerformanceCounter() - counter) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

float SdlGlBackend::FrameDelta() {
    float delta = kFirstFrameDelta;
    if (lastDeltaCounter_ != 0)
        delta = std::clamp(static_cast<float>(SecondsSince(lastDeltaCounter_)), 0.0f,
                           kLongestFrameDelta);
    lastDeltaCounter_ = SDL_GetPerformanceCounter();
    audio_->Advance(delta);
    return delta;
}

void SdlGlBackend::UpdateDrawableSize() {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    drawableSize_ = glm::max(IVec2(width, height), IVec2(1));
}

IVec2 SdlGlBackend::WindowSize() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return glm::max(IVec2(width, height), IVec2(1));
}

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
    if (!pointer_ || pointerInput_ != &input) {
        pointer_ = std::make_unique<DesktopPointerMapper>(input);
        pointerInput_ = &input;
    }
    UpdateDrawableSize();
    input.SetScreenSize(drawableSize_);
    const bool wasActive = active_;
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event, input, events);
    active_ = focused_ && !minimized_;
    if (wasActive && !active_) {
        events.focusLost = true;
        input.CancelAll();
        pointer_->Reset();
    } else if (!wasActive && active_) {
        events.focusGained = true;
    }
    pointer_->EndFrame();
}

void SdlGlBackend::HandleEvent(const SDL_Event& event, Input& input, AppEvents& events) {
    MouseButton button{};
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
                pointer_->MouseDown(button, MouseToPixels(event.button.x, event.button.y));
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

void SdlGlBackend::HandleKey(const SDL_KeyboardEvent& key, Input& input) {
    if (key.repeat) return;
    const Key k = KeyFromScancode(key.keysym.scancode);
    if (key.type == SDL_KEYUP) {
        if (k != Key::Unknown) input.KeyUp(k);
        return;
    }
    const bool altEnter = k == Key::Enter && (key.keysym.mod & KMOD_ALT) != 0;
    if (k == Key::F11 || altEnter) SetFullscreen(!IsFullscreen());
    if (altEnter || k == Key::Unknown) return;  // Alt+Enter is the window's, not a confirm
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
            minimized_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimized_ = false;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateDrawableSize();
            input.SetScreenSize(drawableSize_);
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

bool SdlGlBackend::IsFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlGlBackend::Render(const RenderList& list) {
    SDL_GL_MakeCurrent(window_, context_);  // free when already current
    UpdateDrawableSize();
    renderer_->Render(list, drawableSize_);
    SDL_GL_SwapWindow(window_);
    WaitForFrameCap();
}

void SdlGlBackend::WaitForFrameCap() {
    if (frameRateCap_ > 0 && lastPresentCounter_ != 0) {
        const double remaining = 1.0 / frameRateCap_ - SecondsSince(lastPresentCounter_);
        // Sleep most of the wait, then yield for the last bit: sleeps overshoot.
        if (remaining > 0.002)
            std::this_thread::sleep_for(std::chrono::duration<double>(remaining - 0.0015));
        while (SecondsSince(lastPresentCounter_) < 1.0 / frameRateCap_) std::this_thread::yield();
    }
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
    std::vector<std::uint8_t> pixels(static_cast<size_t>(size.x) * size.y * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the window is opaque
    return SavePng(file, size.x, size.y, pixels.data());
}

std::string SdlGlBackend::SystemLocale() const {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return {};
    std::string result;
    if (locales[0].language) {
        result = locales[0].language;
        if (locales[0].country) result += std::string("_") + locales[0].country;
    }
    SDL_free(locales);
    return result;
}

}  // namespace ek
