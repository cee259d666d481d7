#pragma once
// The full-screen panel of the game's own promotional clip, shown by PromoClipAdSource: a
// title, the clip itself (a picture area the game fills and animates), a countdown drawn as a
// ring that runs down, a skip button that leaves at once without the reward, and a close
// button that only works once the countdown is over. It runs on real time and takes every
// touch while it is open.
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {

class Button;
class GameObject;
class Image;
class LocalizedText;
class PromoClipPanel;
class Scene;
class Text;

struct PromoClipLook {
    // Phrase names of the texts; an empty name leaves that text out.
    std::string headerPhrase;  // a small line above the title
    std::string titlePhrase;
    std::string countdownPhrase;  // while counting down; "{p1}" is the whole seconds left
    std::string earnedPhrase;     // once the reward is earned
    std::string skipPhrase;       // the button that leaves early, without the reward
    std::string closePhrase;      // the close button
    // Fills the picture area (a control filling the object given, clipped to it). Animate on
    // real time: the game behind the panel may be frozen.
    std::function<void(GameObject& stage)> buildStage;
    // Told of each panel once it is built, so that the game can take it in among its own
    // screens (freezing the game behind it, say). Nothing by default.
    std::function<void(PromoClipPanel& panel)> onOpened;
    Color backdrop{0.02f, 0.05f, 0.1f, 0.96f};
    Color card{0.07f, 0.13f, 0.23f, 1.0f};
    Color text{0.93f, 0.95f, 1.0f, 1.0f};
    Color header{1.0f, 0.8f, 0.3f, 1.0f};
    Color countdown{0.98f, 0.7f, 0.18f, 1.0f};
    Color done{0.24f, 0.74f, 0.42f, 1.0f};
};

class PromoClipPanel : public Component {
  public:
    static constexpr const char* kCanvasName = "PromoClipCanvas";

    struct Events {
        std::function<void()> onRewardEarned;
        // Called once, however the panel goes (button, skip, or its scene unloading).
        std::function<void(bool rewarded)> onClosed;
    };

    // Builds the panel as a new top-level canvas of `scene` drawn at `sortingOrder`. The
    // countdown starts with the panel's first frame.
    static PromoClipPanel& Create(Scene& scene, const PromoClipLook& look, float clipSeconds,
                                  int sortingOrder, Events events);

    PromoClipPanel(float clipSeconds, Events events);

    float SecondsLeft() const;
    bool IsClosed() const { return closed_; }
    // The close button: closes with the reward once the countdown is over, before that nothing.
    void Close();
    // Leaves at once; without the reward unless the countdown is already over.
    void Skip();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Build(const PromoClipLook& look);
    void BuildCountdown(GameObject& stage, const PromoClipLook& look);
    void BuildButtons(GameObject& card, const PromoClipLook& look);
    void PlayOpening(GameObject& card);
    void ShowCountdown(float secondsLeft);
    void EarnReward();
    void Finish();
    double Now() const;

    float clipSeconds_;
    Events events_;
    double startTime_ = -1.0;  // real time of the first frame; negative before it
    int shownSeconds_ = -1;
    bool rewarded_ = false;
    bool closed_ = false;
    Color doneColor_{1.0f};
    Handle<Image> ring_;
    Handle<Text> seconds_;
    Handle<LocalizedText> progress_;
    Handle<Button> close_;
    Handle<GameObject> skip_;
    std::string earnedPhrase_;
};

}  // namespace ek
