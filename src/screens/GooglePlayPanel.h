#pragma once
// The game service's panel: while signed out, a line saying so and a button to sign in; while
// signing in, the same line saying it is loading and the button unusable; once signed in, the
// buttons to the achievements and the leaderboards. It follows the service's state every
// second of real time while it is open.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "services/GooglePlayManager.h"

namespace ek {
class Button;
class GameObject;
class LocalizedText;
}  // namespace ek

namespace keel {

class Screen;

class GooglePlayPanel : public ek::Component {
  public:
    static constexpr const char* kObjectName = "GooglePlayPanel";
    static constexpr float kRefreshSeconds = 1.0f;

    // The panel of this canvas (made the first time), opened.
    static GooglePlayPanel& Show(ek::GameObject& canvasObject);

    // Opens the panel and starts following the service.
    void Show();
    void SignIn();
    void ToAchievements();
    void ToLeaderboard();

    void Update() override;

    ek::Handle<Screen> m_Screen;
    std::vector<ek::Handle<ek::GameObject>> panelSigned;  // the two buttons' slots
    ek::Handle<ek::GameObject> panelUnSigned;
    ek::Handle<ek::LocalizedText> googlePlaySignText;
    ek::Handle<ek::Button> signButton;
    StatusOfAuthentification curStatus = StatusOfAuthentification::notAuthentificated;

  private:
    void ShowWhatNeed();
    void ShowSigned(bool signedIn);
    void ShowProgress();

    double nextRefresh_ = 0.0;
};

}  // namespace keel
