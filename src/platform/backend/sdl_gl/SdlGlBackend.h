#pragma once
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/Backend.h"
#include "platform/app/WindowPlacement.h"
#include "platform/backend/sdl_gl/GlRenderer.h"
#include "platform/backend/sdl_gl/SdlMixerAudio.h"
#include "platform/text/FontChain.h"

namespace ek {

class DesktopPointerMapper;
class GamepadMapper;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    std::optional<IVec2> position;  // top-left corner in screen points; none: centred
    bool fullscreen = false;        // at the desktop resolution of the current monitor
    bool vsync = true;
    std::string title = "Even Keel";
    // The name desktops match the window to its menu entry by (X11 class, Wayland app id); empty:
    // the program's file name. The SDL_VIDEO_X11_WMCLASS / SDL_VIDEO_WAYLAND_WMCLASS variables
    // win when set.
    std::string appId;
    // Frames a second when vsync is off or unavailable; 0: as fast as possible.
    int frameRateCap = 60;
    // The pacing above stays whatever SetFramePacing is asked later (a run that measures frame
    // times keeps its frames unpaced whatever the player's settings say).
    bool keepPacing = false;
    // The game's own fonts, tried first; then the fallbacks, for glyphs they lack.
    std::filesystem::path regularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::filesystem::path boldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    FontChain regularFallbacks;
    FontChain boldFallbacks;
    std::filesystem::path iconFile;          // a PNG; empty: the window system's default icon
    std::filesystem::path screenshotFolder;  // where F12 saves; empty: F12 does nothing
};

// A resizable SDL2 window with an OpenGL 3.3 core context: renders the frame's RenderList,
// turns mouse, touch and keyboard events into Input, plays audio through SDL2_mixer.
// F11 and Alt+Enter toggle fullscreen; F12 saves a screenshot into the screenshot folder. Game
// controllers are opened as they are plugged in and played through a GamepadMapper.
class SdlGlBackend : public IBackend {
  public:
    // nullptr, with a log line saying why, when no window or context can be made (no display,
    // no OpenGL 3.3): the caller can fall back to running headless or exit cleanly.
    static std::unique_ptr<SdlGlBackend> Create(const WindowOptions& options = {});
    // A message box for a game that cannot start, for players who started it from the desktop
    // and see no terminal. Waits until it is closed; false when no display can show it.
    static bool ShowStartupError(const std::string& title, const std::string& text);
    ~SdlGlBackend() override;
    SdlGlBackend(const SdlGlBackend&) = delete;
    SdlGlBackend& operator=(const SdlGlBackend&) = delete;

    float FrameDelta() override;
    void PollEvents(Input& input, AppEvents& events) override;
    void Render(const RenderList& list) override;
    bool IsShown() const override { return !minimized_; }
    float DisplayScale() const override;
    void RestWhileInBackground() override;
    RenderStats LastRenderStats() const override { return lastStats_; }
    IVec2 ScreenSize() const override { return drawableSize_; }
    IAudio& Audio() override { return *audio_; }
    bool SaveScreenshot(const std::filesystem::path& file) override;
    bool HasWindow() const override { return true; }
    std::string SystemLocale() const override;
    std::string KeyLabel(Key key) const override;

    void SetFullscreen(bool fullscreen) override;
    bool IsFullscreen() const override;
    void SetFramePacing(bool vsync, int frameRateCap) override;
    bool VsyncActive() const override { return vsyncActive_; }
    // The window's size in screen points (smaller than ScreenSize() on HiDPI displays).
    IVec2 WindowSize() const;
    // The size and position the window has when not fullscreen, and whether it is now.
    WindowPlacement Placement() const;
    // Saves the last frame as "evenkeel-<date>-<time>.png" in the screenshot folder, logs the
    // path and shows it in the window title for a few seconds; the path, or empty on failure.
    std::filesystem::path SaveScreenshotToFolder();
    gl::GlRenderer& Renderer() { return *renderer_; }

  private:
    SdlGlBackend(SDL_Window* window, SDL_GLContext context, const WindowOptions& options);
    void HandleEvent(const SDL_Event& event, Input& input, AppEvents& events);
    void HandleKey(const SDL_KeyboardEvent& key, Input& input);
    void HandleWindowEvent(const SDL_WindowEvent& window, Input& input);
    // Returns true when the event was a game controller's.
    bool HandlePadEvent(const SDL_Event& event);
    void OpenPad(int deviceIndex);
    void ClosePad(SDL_JoystickID id);
    void UpdateDrawableSize();
    void RememberWindowedPlacement();
    void ShowInTitle(const std::string& note);
    // Window points to pixels, origin bottom-left.
    Vec2 MouseToPixels(int x, int y) const;
    Vec2 TouchToPixels(float x, float y) const;
    void WaitForFrameCap();
    void ApplyFramePacing(bool vsync, int frameRateCap);
    double SecondsSince(std::uint64_t counter) const;

    SDL_Window* window_;
    SDL_GLContext context_;
    std::unique_ptr<gl::GlRenderer> renderer_;
    std::unique_ptr<SdlMixerAudio> audio_;
    std::unique_ptr<DesktopPointerMapper> pointer_;
    std::unique_ptr<GamepadMapper> pad_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;  // the connected ones, by instance
    bool padsAvailable_ = false;                          // the controller subsystem started
    Input* pointerInput_ = nullptr;                       // the input the pointer mapper feeds
    IVec2 drawableSize_{1, 1};
    bool vsyncActive_ = false;
    int frameRateCap_ = 0;  // frames a second; 0: none
    bool keepPacing_ = false;
    bool active_ = true;  // focused and not minimised
    bool focused_ = true;
    bool minimized_ = false;  // or hidden
    std::uint64_t lastDeltaCounter_ = 0;
    float lastFrameDelta_ = 1.0f / 60.0f;
    std::uint64_t lastPresentCounter_ = 0;
    std::string title_;
    std::filesystem::path screenshotFolder_;
    WindowPlacement windowed_;            // the last size and position out of fullscreen
    std::uint64_t titleNoteCounter_ = 0;  // when a note was put in the title; 0: none
    RenderStats lastStats_;
};

}  // namespace ek
