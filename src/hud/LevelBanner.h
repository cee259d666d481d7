#pragma once
// The banner over the play screen that opens and closes a level: the level's number and its goal
// when it starts, a cheer when it is solved. Banners queue: each fades in, stays a moment and
// fades out on real time, and none of them takes a touch.
#include <deque>
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {
class GameObject;
class Image;
class LocalizedText;
}  // namespace ek

namespace keel {

class LevelBanner : public ek::Component {
  public:
    static constexpr float kFadeSeconds = 0.35f;
    static constexpr float kShownSeconds = 2.4f;  // fully shown, between the fades
    static constexpr const char* kPath = "Canvas/LevelBanner";

    struct Lines {
        std::string title;  // a phrase with {p1} and {p2}
        std::string p1, p2;
        std::string line;  // a phrase under it ("" for none)
    };

    static LevelBanner& Create(ek::GameObject& place);
    static LevelBanner* Find(const ek::GameObject& anyInScene);

    // Queued after the banners already waiting.
    void Show(Lines lines);
    bool IsShowing() const { return !m_Queue.empty(); }
    // The banner on the screen now first, then those waiting.
    const std::deque<Lines>& Queue() const { return m_Queue; }

    void Update() override;

  private:
    void Present(const Lines& lines);
    void SetOpacity(float alpha);

    std::deque<Lines> m_Queue;
    float m_Age = 0.0f;  // of the banner on the screen
    ek::Handle<ek::Image> m_Plate;
    ek::Handle<ek::LocalizedText> m_Title;
    ek::Handle<ek::LocalizedText> m_Line;
};

}  // namespace keel
