#pragma once
// What the two hint panels of the guided levels share: a card with a line of text above it,
// the small pictures of the gesture (the piece, the piece on the crane's hook, its shadow and
// target, the rotation panel's buttons) and a pointing hand that plays the gesture. Each step
// operation of a panel sets its state number once; asking for the step it shows already
// changes nothing, so a running demonstration is never restarted. Sizes change on game time,
// the demonstrations run on real time.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {
class GameObject;
class LocalizedText;
class RectTransform;
}  // namespace ek

namespace keel {

class FingerTutorial;

class TutorialHintPanel : public ek::Component {
  public:
    static inline const ek::Vec2 kWideSize{850.0f, 300.0f};
    static inline const ek::Vec2 kNarrowSize{650.0f, 300.0f};
    static constexpr float kResizeSeconds = 0.5f;
    // Where the pointer enters from, in the panel's own coordinates (origin at its middle).
    static inline const ek::Vec2 kPointerStart{365.0f, -100.0f};

    // Stops the demonstration and puts the hand at rest.
    virtual void StopStep();
    // The card itself, for hiding and showing the panel.
    void SetShown(bool shown);
    bool IsShown() const;
    std::string Phrase() const;

    ek::Handle<ek::GameObject> m_imgCargoOnly;
    ek::Handle<ek::GameObject> m_ObjAllCargosWithCranes;
    ek::Handle<ek::GameObject> m_imgCargoWithCrane;
    ek::Handle<ek::GameObject> m_imgCargoWithCraneRotated;
    ek::Handle<ek::GameObject> m_imgCargoShadow;
    ek::Handle<ek::GameObject> m_imgCargoTarget;
    ek::Handle<ek::GameObject> m_imgButtonLayDown;
    ek::Handle<ek::GameObject> m_imgButtonRotate1;
    ek::Handle<ek::GameObject> m_imgButtonRotate2;
    ek::Handle<FingerTutorial> m_FingerTutorial;
    ek::Handle<ek::LocalizedText> m_Text;
    int32_t m_CurState = 0;

  protected:
    // Builds the card `name` under `parent` (hidden) with the pictures both panels have; the
    // panel component is added by the caller and given the parts with Adopt.
    static ek::GameObject& BuildCard(ek::GameObject& parent, const char* name);
    void Adopt(ek::GameObject& card);
    // A picture of the panel (by name under the game's pictures), at `position` of `parent`
    // (the card, or a group filling it).
    static ek::GameObject& Picture(ek::GameObject& parent, const char* name, const char* picture,
                                   ek::Vec2 position, ek::Vec2 size);
    // A picture of one of the rotation panel's buttons with `icon` on it.
    static ek::GameObject& ButtonPicture(ek::GameObject& parent, const char* name, const char* icon,
                                         ek::Vec2 position);

    // The guard of the step operations: false when `state` is shown already, else enters it
    // with its phrase (the demonstration stops, every picture is hidden).
    bool Enter(int32_t state, const std::string& phrase);
    // Shows the given pictures (the group of crane pictures too, when one of them is in it).
    void Show(std::initializer_list<ek::GameObject*> pictures);
    void ResizeTo(ek::Vec2 size);
    // The shadow and the target of an upright piece (one cell) or of a lying one (three).
    void ShowUprightFootprint(bool upright);
    static ek::RectTransform& RectOf(ek::GameObject& object);

    ek::Handle<ek::RectTransform> m_Card;
};

}  // namespace keel
