#pragma once
// The level map of the hangar: a crane brings the port's map up from below the screen and takes
// it away again. On the map the player picks the two tutorials, the two logic packs (with their
// progress and a mark once solved) and the arcade. The map's buttons go to QuestManager; the
// back key takes the map away.
#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {
class GameObject;
class LocalizedText;
class RectTransform;
}  // namespace ek

namespace keel {

class LogicMapStart : public ek::Component {
  public:
    // Heights of the crane's hook above the middle of the screen.
    static constexpr float kCraneAway = 2600.0f;     // above the screen
    static constexpr float kCranePickUp = -2150.0f;  // at the map waiting below the screen
    static constexpr float kCraneShown = 450.0f;     // the map in the middle
    static constexpr float kCraneSeconds = 1.0f;

    void Start() override;

    void SyncView();
    void Show();
    void Hide();
    bool IsShown() const { return m_bShown; }

    ek::Handle<ek::RectTransform> m_Map;
    ek::Handle<ek::RectTransform> m_Crane;
    ek::Handle<ek::GameObject> m_MapParent;
    ek::Handle<ek::GameObject> m_TutorialArcadePassed;
    ek::Handle<ek::GameObject> m_TutorialLogicPassed;
    ek::Handle<ek::GameObject> m_Logic1Passed;
    ek::Handle<ek::GameObject> m_Logic2Passed;
    ek::Handle<ek::LocalizedText> m_Logic1Progress;
    ek::Handle<ek::LocalizedText> m_Logic2Progress;
    // Heard when the map has been taken away.
    std::function<void()> m_OnHidden;

  private:
    void MoveCrane(float y, float delay);
    void Carry(bool withCrane);

    bool m_bShown = false;
};

}  // namespace keel
