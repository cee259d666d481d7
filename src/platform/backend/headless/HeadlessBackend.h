#pragma once
#include <memory>
#include <string>

#include "platform/app/Backend.h"
#include "platform/audio/NullAudio.h"
#include "platform/input/InputScript.h"

namespace ek {

struct HeadlessOptions {
    float frameStep = 1.0f / 60.0f;  // the fixed time step
    IVec2 screenSize{1280, 720};
    std::string systemLocale;  // what the "system" reports; empty: English
};

// No window, no GL: a fixed clock, scripted input and silent audio, stepping the same frame
// as the window. Tests and the autoplay bot run on it.
class HeadlessBackend : public IBackend {
  public:
    explicit HeadlessBackend(HeadlessOptions options = {});

    float FrameDelta() override { return options_.frameStep; }
    void PollEvents(Input& input, AppEvents& events) override;
    void Render(const RenderList& list) override;
    IVec2 ScreenSize() const override { return options_.screenSize; }
    // The window resized, as its user would; the next frame sees the new size.
    void SetScreenSize(IVec2 size) { options_.screenSize = size; }
    IAudio& Audio() override { return audio_; }
    bool SaveScreenshot(const std::filesystem::path& file) override;
    bool HasWindow() const override { return false; }
    std::string SystemLocale() const override { return options_.systemLocale; }
    std::string KeyLabel(Key key) const override { return KeyCapLabel(key); }
    void SetFullscreen(bool fullscreen) override { fullscreen_ = fullscreen; }
    bool IsFullscreen() const override { return fullscreen_; }
    void SetFramePacing(bool vsync, int frameRateCap) override {
        vsync_ = vsync;
        frameRateCap_ = frameRateCap;
    }
    bool VsyncActive() const override { return vsync_; }
    int FrameRateCap() const { return frameRateCap_; }

    // Touches and keys to play, one step a frame.
    InputScript& Script() { return script_; }
    NullAudio& SilentAudio() { return audio_; }
    // Application events for the next frame (focus loss, quit), as a window would report.
    void QueueEvents(const AppEvents& events) { queued_ = events; }
    int FramesRendered() const { return framesRendered_; }

  private:
    HeadlessOptions options_;
    InputScript script_;
    NullAudio audio_;
    AppEvents queued_;
    int framesRendered_ = 0;
    bool fullscreen_ = false;
    bool vsync_ = true;
    int frameRateCap_ = 60;
};

}  // namespace ek
