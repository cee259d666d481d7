/*
 * Runs a fade as a small state machine in which the enabled flag marks a fade in progress.
 * StartFade() sets direction and start time and enables the component, Update() derives the
 * opacity from the time passed, and FinishFade() disables it, asks for the pending scene and then
 * tells the receiver. pendingScene carries the target from FadeToScene() to that end.
 */
#include "quest/ScreenFader.h"

#include <spdlog/spdlog.h>

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIBuilders.h"

namespace keel {

ScreenFader& ScreenFader::AddTo(ek::Scene& scene) {
    ek::Canvas& canvas = ek::ui::CreateCanvas(scene, kCanvasName, kSortingOrder);
    ek::Image& image = ek::ui::CreatePanel(canvas.gameObject(), kPanelName, ek::ui::Layout::Fill(),
                                           ek::Color(0.0f, 0.0f, 0.0f, 1.0f));
    return image.gameObject().AddComponent<ScreenFader>();
}

ScreenFader* ScreenFader::Find(const ek::Scene& scene) {
    return scene.FindComponent<ScreenFader>(true);
}

void ScreenFader::ChangeScene(ek::Scene& scene, const std::string& sceneName) {
    if (ScreenFader* fader = Find(scene)) {
        fader->FadeToScene(sceneName);
        return;
    }
    spdlog::warn("Scene '{}' has no screen fader: loading '{}' without a fade", scene.Name(),
                 sceneName);
    scene.engine().scenes().LoadScene(sceneName);
}

void ScreenFader::Init(IScreenFaderCallback* callback) {
    ScreenFaderCallback = callback;
    const auto* object = dynamic_cast<const ek::Object*>(callback);
    // The flag is needed because an empty token also reads as expired: without it a receiver that
    // is no ek::Object would never be called.
    callbackHasLife = object != nullptr;
    callbackLife = object ? object->LifeToken() : std::weak_ptr<char>();
}

// Leaves pendingScene alone, since FadeToScene() sets it just before calling this.
void ScreenFader::ToDark() {
    StartFade(+1);
}

void ScreenFader::ToLight() {
    pendingScene.clear();
    StartFade(-1);
}

void ScreenFader::SimplyLight() {
    pendingScene.clear();
    ShowAlpha(0.0f);
    SetEnabled(false);
}

void ScreenFader::SimplyDark() {
    pendingScene.clear();
    ShowAlpha(1.0f);
    SetEnabled(false);
}

void ScreenFader::SimplyCallCallbackDark() {
    if (IScreenFaderCallback* callback = LiveCallback()) callback->OnStopFaderDark();
}

void ScreenFader::FadeToScene(std::string sceneName) {
    if (!engine().scenes().Has(sceneName)) {
        spdlog::error("ScreenFader: there is no scene '{}' to go to; staying in '{}'", sceneName,
                      gameObject().GetScene().Name());
        return;
    }
    pendingScene = std::move(sceneName);
    ToDark();
}

void ScreenFader::SetTimeChange(float seconds) {
    // Written as a negation so that NaN, which fails every comparison, is caught too.
    if (!(seconds >= 0.0f)) {
        spdlog::error("ScreenFader: a fade cannot last {} s; using 0", seconds);
        seconds = 0.0f;
    }
    timeChange = seconds;
}

void ScreenFader::Update() {
    if (begTime == kFirstFramePending) {
        // The scene's first frame stays black, whatever it cost to build.
        begTime = kStartAtNextFrame;
        return;
    }
    const double now = Now();
    // Taking the time only now keeps the cost of building the scene out of the fade, which would
    // otherwise jump ahead.
    if (begTime == kStartAtNextFrame) begTime = now;
    if (timeChange > 0.0f && now <= begTime + timeChange) {
        // With a fade of 2 s, 0.5 s after the start gives a = 0.25: opacity 0.25 on the way to
        // black, 0.75 on the way to clear.
        const float a = static_cast<float>((now - begTime) / timeChange);
        ShowAlpha(iCurDirection >= 1 ? a : 1.0f - a);
        return;
    }
    FinishFade();
}

void ScreenFader::StartFade(int direction) {
    begTime = Now();
    iCurDirection = direction;
    SetEnabled(true);
}

void ScreenFader::FinishFade() {
    const bool dark = iCurDirection >= 1;
    ShowAlpha(dark ? 1.0f : 0.0f);
    // Disabled before the receiver is called, so that a new fade it starts from the callback stays
    // enabled.
    SetEnabled(false);
    if (dark && !pendingScene.empty()) {
        // The name is taken out before the load, so this fade's target cannot be loaded again by a
        // later one.
        const std::string sceneName = std::move(pendingScene);
        pendingScene.clear();
        engine().scenes().LoadScene(sceneName);
    }
    IScreenFaderCallback* callback = LiveCallback();
    if (!callback) return;
    if (dark)
        callback->OnStopFaderDark();
    else
        callback->OnStopFaderLight();
}

IScreenFaderCallback* ScreenFader::LiveCallback() const {
    if (callbackHasLife && callbackLife.expired()) return nullptr;
    return ScreenFaderCallback;
}

ek::Image* ScreenFader::Img() {
    if (!img) img = gameObject().GetComponent<ek::Image>();
    return img.Get();
}

void ScreenFader::ShowAlpha(float alpha) {
    curColor.a = alpha;
    ek::Image* image = Img();
    if (!image) return;
    // The colour is kept in curColor even without an image, so Alpha() still answers.
    image->SetColor(curColor);
    // Touches stop at the fader while anything of it shows.
    image->SetRaycastTarget(alpha > 0.0f);
}

double ScreenFader::Now() const {
    return engine().time().UnscaledTime();
}

}  // namespace keel
