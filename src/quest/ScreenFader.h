#pragma once
// The full-screen fade every scene change goes through: the screen fades to black, the owner
// hears OnStopFaderDark() and loads the next scene, and that scene opens black and fades to
// clear. One fader per scene, on top of every other screen control; it runs on real time, so it
// also works while the game is frozen (time scale 0).
//
// Every scene builder adds it in one call:
//     ScreenFader::AddTo(scene);
// and a scene change through it is
//     ScreenFader::ChangeScene(scene, "MainScene");
// or, for an owner that does its own work once the screen is black,
//     fader.Init(this);  fader.ToDark();   // ... then load in OnStopFaderDark()
//
// While the fader is visible (black or fading either way) it takes every touch, so nothing
// under it reacts; once clear it lets touches through and draws nothing.
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "quest/IScreenFaderCallback.h"

namespace ek {
class Image;
class Scene;
}  // namespace ek

namespace keel {

class ScreenFader : public ek::Component {
  public:
    static constexpr const char* kCanvasName = "FaderCanvas";
    static constexpr const char* kPanelName = "FaderPanel";
    // Above every canvas of the game's screens.
    static constexpr int kSortingOrder = 10000;

    // Adds the top-most canvas "FaderCanvas" with the full-screen black image "FaderPanel",
    // which carries the fader. The scene's first frame is black, then it fades to clear.
    static ScreenFader& AddTo(ek::Scene& scene);
    // The fader of `scene` (active or not), or nullptr.
    static ScreenFader* Find(const ek::Scene& scene);
    // Fades `scene` to black through its fader, then loads `sceneName` (see FadeToScene). A
    // scene without a fader is logged and changed at once.
    static void ChangeScene(ek::Scene& scene, const std::string& sceneName);

    // Who is told when a fade ends (nullptr: nobody). A receiver that is a scene object or
    // component is not called once it has been deleted.
    void Init(IScreenFaderCallback* callback);
    // Starts a fade to black now.
    void ToDark();
    // Starts a fade to clear now.
    void ToLight();
    // Clear at once, no callback.
    void SimplyLight();
    void ToLightImmidiateWithoutCallback() { SimplyLight(); }
    // Black at once, no callback.
    void SimplyDark();
    // Tells the receiver that the screen is black at once, whatever it shows.
    void SimplyCallCallbackDark();
    // Fades to black; once black the load of `sceneName` is asked for, and then the receiver
    // hears OnStopFaderDark() as usual (a load it asks for wins). A frozen game does not carry
    // over: its time holds end with the scene's objects. A fade to clear or an
    // immediate change cancels the pending load. A scene the game does not know is refused
    // with a log line before anything fades, so that the player is never left on black.
    void FadeToScene(std::string sceneName);

    // The length of one fade in seconds of real time (1 unless the scene sets it).
    float TimeChange() const { return timeChange; }
    // Negative or NaN values are logged and taken as 0 (the next frame ends the fade).
    void SetTimeChange(float seconds);

    float Alpha() const { return curColor.a; }
    bool IsFading() const { return Enabled(); }

    void Update() override;

  private:
    // begTime before the scene's first frame has passed.
    static constexpr double kFirstFramePending = -2.0;
    // begTime of a fade that takes its start time at the next frame.
    static constexpr double kStartAtNextFrame = -1.0;

    ek::Image* Img();
    void ShowAlpha(float alpha);
    void StartFade(int direction);
    void FinishFade();
    // The receiver, unless it has been deleted.
    IScreenFaderCallback* LiveCallback() const;
    double Now() const;

    ek::Handle<ek::Image> img;
    ek::Color curColor{0.0f, 0.0f, 0.0f, 1.0f};
    int iCurDirection = -1;
    float timeChange = 1.0f;
    double begTime = kFirstFramePending;
    IScreenFaderCallback* ScreenFaderCallback = nullptr;
    // Set when the receiver is a scene object or component: it reads as expired once deleted.
    std::weak_ptr<char> callbackLife;
    bool callbackHasLife = false;
    std::string pendingScene;
};

}  // namespace keel
