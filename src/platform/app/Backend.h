#pragma once
#include <filesystem>
#include <string>

#include "platform/app/FrameTiming.h"
#include "platform/core/Math.h"
#include "platform/input/Key.h"

namespace ek {

class Input;
class IAudio;
struct RenderList;

// What the application layer learned from the system during one poll.
struct AppEvents {
    bool quit = false;
    bool focusLost = false;  // minimised or in the background
    bool focusGained = false;
};

// A window (SDL2 + OpenGL) or no window at all (headless). The engine drives it once a frame.
class IBackend {
  public:
    virtual ~IBackend() = default;
    // Seconds since the previous frame (headless: the fixed step).
    virtual float FrameDelta() = 0;
    // Reads the system's events into the input state.
    virtual void PollEvents(Input& input, AppEvents& events) = 0;
    // Draws the frame and presents it. Headless: nothing.
    virtual void Render(const RenderList& list) = 0;
    // Whether anything of the window can be seen (false while minimised or hidden): a frame
    // nobody sees is not drawn.
    virtual bool IsShown() const { return true; }
    // Called once a frame after drawing: a window in the background waits here for the system's
    // next event (or a short while), so the game takes next to no processor time.
    virtual void RestWhileInBackground() {}
    // What the last Render drew and how long its present took; nothing without a window.
    virtual RenderStats LastRenderStats() const { return {}; }
    // Drawable size in pixels.
    virtual IVec2 ScreenSize() const = 0;
    // Drawable pixels per window point (2 on a doubled display, 1 elsewhere).
    virtual float DisplayScale() const { return 1.0f; }
    virtual IAudio& Audio() = 0;
    // Writes the last rendered frame as a PNG; false (and a log line) when it cannot.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
    virtual bool HasWindow() const = 0;
    // The system's preferred locale, e.g. "ru_RU" or "de"; empty when unknown.
    virtual std::string SystemLocale() const = 0;
    // The key's name for the screen, after the keyboard layout ("Q", "Space").
    virtual std::string KeyLabel(Key key) const = 0;

    // The whole screen or a window. Headless: only remembered.
    virtual void SetFullscreen(bool fullscreen) = 0;
    virtual bool IsFullscreen() const = 0;
    // Frames paced by the display (vsync) or, without it, at most `frameRateCap` a second
    // (0: as fast as possible). Headless: only remembered.
    virtual void SetFramePacing(bool vsync, int frameRateCap) = 0;
    virtual bool VsyncActive() const = 0;
};

}  // namespace ek
