/*
 * Builds the review card on first use, reuses it afterwards, and reports back when it closes. Both
 * buttons and the back key end in Hide, which closes the Screen and then runs the stored callback.
 * The review flow passes its own completion in as that callback, so the flow lasts as long as the
 * card is up.
 */
#include "screens/RatePanel.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "screens/Screen.h"
#include "services/ReviewHelper.h"
#include "style/Palette.h"

namespace keel {

namespace {

constexpr ek::Vec2 kWindowSize{1000.0f, 540.0f};
constexpr float kButtonWidth = 400.0f;

using Method = void (RatePanel::*)();

// The callback holds a handle and looks the panel up at each click, so a click after the panel is
// gone does nothing.
std::function<void()> Call(ek::Handle<RatePanel> panel, Method method) {
    return [panel, method] {
        if (RatePanel* live = panel.Get()) (live->*method)();
    };
}

RatePanel& Build(ek::GameObject& canvasObject) {
    Screen& screen = Screen::Create(canvasObject, RatePanel::kObjectName, "Rate.title", kWindowSize,
                                    Screen::Arrangement::Row);
    RatePanel& panel = screen.gameObject().AddComponent<RatePanel>();
    panel.m_Screen = &screen;
    screen.AddPhrase("Text", "Rate.text", 150.0f);
    const ek::Handle<RatePanel> self(&panel);
    screen.AddButton("ButtonRate", "Rate.rate", palette::kGreen, Call(self, &RatePanel::OnRate),
                     kButtonWidth);
    screen.AddButton("ButtonNotNow", "Rate.notNow", palette::kGrey,
                     Call(self, &RatePanel::OnResume), kButtonWidth);
    screen.m_OnBack = [self] {
        if (RatePanel* live = self.Get()) live->OnResume();
    };
    return panel;
}

}  // namespace

RatePanel& RatePanel::Show(ek::GameObject& canvasObject, std::function<void()> onClosed) {
    RatePanel* panel = nullptr;
    if (ek::GameObject* built = canvasObject.Find(kObjectName))
        panel = built->GetComponent<RatePanel>();
    if (!panel) panel = &Build(canvasObject);
    // Stored before opening. If the card is already showing, Open does nothing and this callback
    // replaces the earlier one, which is then not run.
    panel->m_OnClosed = std::move(onClosed);
    if (Screen* screen = panel->m_Screen.Get()) screen->Open();
    return *panel;
}

void RatePanel::OnResume() {
    Hide();
}

void RatePanel::OnRate() {
    // Marked before the store page is opened, so the mark does not depend on how that goes.
    ReviewHelper::MarkRated();
    ReviewHelper::OpenStorePage();
    Hide();
}

bool RatePanel::IsShown() const {
    const Screen* screen = m_Screen.Get();
    return screen && screen->IsShown();
}

void RatePanel::Hide() {
    // Closed before the callback runs, so the callback finds the card hidden and can show it
    // again.
    if (Screen* screen = m_Screen.Get()) screen->Close();
    // Taken first: the end may open the panel again with a new one.
    if (std::function<void()> closed = std::exchange(m_OnClosed, nullptr)) closed();
}

void RatePanelReviewFlow::RequestReviewFlow(std::function<void(bool ok)> done) {
    // Nothing has to be fetched, so success is reported at once, inside the call.
    if (done) done(true);
}

void RatePanelReviewFlow::LaunchReviewFlow(std::function<void()> done) {
    // Either the engine or the canvas can be missing; in both cases `done` is not called.
    ek::Engine* engine = ek::Engine::TryGet();
    ek::GameObject* canvas = engine ? engine->scenes().Active().Find("Canvas") : nullptr;
    if (!canvas) {
        // Still prepared: the next ship exchange asks again.
        spdlog::error("Review: the scene has no canvas for the review prompt");
        return;
    }
    RatePanel::Show(*canvas, std::move(done));
}

}  // namespace keel
