/*
 * Builds the sign-in panel once per canvas and keeps its buttons and text in step with the status
 * polled from GooglePlayManager. Opening and the timed Update both go through ShowWhatNeed, which
 * redraws only when the status differs from curStatus. ShowSigned and ShowProgress do the
 * redrawing and record what they drew, so curStatus describes the panel rather than the service. A
 * press on sign-in shows progress at once and leaves the outcome to a later poll.
 */
#include "screens/GooglePlayPanel.h"

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "screens/Screen.h"
#include "style/Palette.h"

namespace keel {
namespace {

// The card is dark: the line is light, and dimmed while signing in.
const ek::Color kSignText = palette::kBodyText;
const ek::Color kLoadingText{kSignText.r, kSignText.g, kSignText.b, 127 / 255.0f};
const ek::Color kSignedText = palette::kAccent;

// Unscaled time keeps the polling going while the game's time scale is zero. Without an engine the
// clock reads 0.
double RealTime() {
    ek::Engine* engine = ek::Engine::TryGet();
    return engine ? engine->time().UnscaledTime() : 0.0;
}

// Binds a button to a panel method through a handle, so a press after the panel is destroyed is
// ignored.
template <typename Method>
std::function<void()> Call(ek::Handle<GooglePlayPanel> panel, Method method) {
    return [panel, method] {
        if (GooglePlayPanel* live = panel.Get()) (live->*method)();
    };
}

}  // namespace

GooglePlayPanel& GooglePlayPanel::Show(ek::GameObject& canvasObject) {
    GooglePlayPanel* panel = nullptr;
    // The panel component sits on its Screen's own object, so the screen's name finds both.
    if (ek::GameObject* built = canvasObject.Find(kObjectName))
        panel = built->GetComponent<GooglePlayPanel>();
    if (!panel) {
        Screen& screen = Screen::Create(canvasObject, kObjectName, "GooglePlay.title", {900, 700});
        panel = &screen.gameObject().AddComponent<GooglePlayPanel>();
        panel->m_Screen = ek::Handle<Screen>(&screen);
        panel->googlePlaySignText =
            ek::Handle<ek::LocalizedText>(&screen.AddPhrase("SignText", "GooglePlaySign", 120.0f));
        const ek::Handle<GooglePlayPanel> self(panel);
        ek::Button& sign = screen.AddButton("ButtonSignIn", "GooglePlay.signIn", palette::kGreen,
                                            Call(self, &GooglePlayPanel::SignIn));
        panel->signButton = ek::Handle<ek::Button>(&sign);
        // The button's parent is kept because the whole slot is switched on and off, not just the
        // button inside it.
        panel->panelUnSigned = ek::Handle<ek::GameObject>(sign.gameObject().Parent());
        for (ek::Button* button :
             {&screen.AddButton("ButtonAchievements", "Achievements.title", palette::kBlue,
                                Call(self, &GooglePlayPanel::ToAchievements)),
              &screen.AddButton("ButtonLeaderboards", "Leaderboards.title", palette::kBlue,
                                Call(self, &GooglePlayPanel::ToLeaderboard))})
            panel->panelSigned.emplace_back(button->gameObject().Parent());
        const ek::Handle<Screen> shown(&screen);
        screen.AddButton("ButtonClose", "GameService.close", palette::kGrey, [shown] {
            if (Screen* live = shown.Get()) live->Close();
        });
        // Gives the new panel a drawn state that matches curStatus; without it, a first poll that
        // finds the player signed out would change nothing and leave both sets of buttons visible.
        panel->ShowSigned(false);
    }
    panel->Show();
    return *panel;
}

void GooglePlayPanel::Show() {
    if (Screen* screen = m_Screen.Get()) screen->Open();
    nextRefresh_ = RealTime();
    ShowWhatNeed();
}

// The next poll is counted from the one that ran, not from a fixed grid: opened at 10.0 the panel
// polls from 11.0 on, and if that frame comes at 11.4 the next is due at 12.4.
void GooglePlayPanel::Update() {
    if (RealTime() < nextRefresh_) return;
    ShowWhatNeed();
}

void GooglePlayPanel::ShowWhatNeed() {
    nextRefresh_ = RealTime() + kRefreshSeconds;
    const StatusOfAuthentification status = GooglePlayManager::GetStatus();
    if (status == curStatus) return;
    if (status == StatusOfAuthentification::inProgressOfSign)
        ShowProgress();
    else
        ShowSigned(status == StatusOfAuthentification::Authentificated);
}

void GooglePlayPanel::ShowSigned(bool signedIn) {
    if (ek::GameObject* unsigned_ = panelUnSigned.Get()) unsigned_->SetActive(!signedIn);
    for (const auto& slot : panelSigned)
        if (ek::GameObject* live = slot.Get()) live->SetActive(signedIn);
    // Undoes the lock that ShowProgress puts on the button, so a failed sign-in can be tried
    // again.
    if (ek::Button* button = signButton.Get()) button->SetInteractable(true);
    if (ek::LocalizedText* text = googlePlaySignText.Get()) {
        text->SetPhrase(signedIn ? "GooglePlay.signedIn" : "GooglePlaySign");
        text->gameObject().GetComponent<ek::Text>()->SetColor(signedIn ? kSignedText : kSignText);
    }
    curStatus = signedIn ? StatusOfAuthentification::Authentificated
                         : StatusOfAuthentification::notAuthentificated;
    // The buttons are arranged last, once the slots that are to show have been switched on or off.
    if (Screen* screen = m_Screen.Get()) screen->ArrangeButtons();
}

// Starts from the signed-out layout and overrides the button, text and colour. The status must be
// set after ShowSigned, which records notAuthentificated.
void GooglePlayPanel::ShowProgress() {
    ShowSigned(false);
    if (ek::Button* button = signButton.Get()) button->SetInteractable(false);
    if (ek::LocalizedText* text = googlePlaySignText.Get()) {
        text->SetPhrase("GooglePlayLoading");
        text->gameObject().GetComponent<ek::Text>()->SetColor(kLoadingText);
    }
    curStatus = StatusOfAuthentification::inProgressOfSign;
}

// Progress is drawn without asking for the status. If Auth has already finished by then, the next
// poll sees a status other than inProgressOfSign and corrects the panel.
void GooglePlayPanel::SignIn() {
    GooglePlayManager::Auth();
    ShowProgress();
}

void GooglePlayPanel::ToAchievements() {
    GooglePlayManager::ShowAchievements();
}

void GooglePlayPanel::ToLeaderboard() {
    GooglePlayManager::ShowLeaderboard();
}

}  // namespace keel
