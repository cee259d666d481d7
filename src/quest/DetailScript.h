#pragma once
// One row of the repair panel: a part's label with its price, a repair button and a cover
// shown while the part is too dear. Rows are 105 units high and sit one under the other.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "quest/QuestTrainInfo.h"

namespace ek {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace ek

namespace keel {

class DetailManager;

class DetailScript : public ek::Component {
  public:
    static constexpr float kRowHeight = 105.0f;
    static constexpr float kRowX = -5.0f;
    static constexpr float kMoveMinSeconds = 0.4f;
    static constexpr float kMoveMaxSeconds = 0.8f;

    // The place of row `index` in its list's content.
    static ek::Vec2 RowPlace(int index) { return {kRowX, -5.0f - kRowHeight * index}; }

    // Puts the row (made under its list's content) at height `position` and sets it up for
    // `inpart`; a row that is offered calls `inparent` when its button is tapped.
    void InitEverything(DetailManager& inparent, float position,
                        const QuestTrainInfo::TrainPart& inpart, bool bRepaired);
    void UpdateText();
    // The cover: the row cannot be bought until the hangar is shown again.
    void SetDisabled();
    void EnableBuyButton();
    bool IsCovered() const;
    // Flies to the top place of the repaired list over 1 s and settles in it.
    void MoveToRepaired();
    void NeedToMoveUp(float inPos);
    void NeedToMoveDown();
    // Flies into the won medal and goes.
    void MoveToCenter();
    float Y() const;

    ek::Handle<DetailManager> managerparent;
    ek::Handle<ek::RectTransform> rt;
    QuestTrainInfo::TrainPart trainPart;
    ek::Handle<ek::Button> buyButton;
    ek::Handle<ek::GameObject> disablePanel;
    ek::Handle<ek::Text> textDetail;
    ek::Handle<ek::Text> buyButtonText;

  private:
    void MoveYBy(float delta);
};

}  // namespace keel
