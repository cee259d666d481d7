#pragma once
// Places parts of the play screen for the window's shape: a part may sit in one place in a wide
// window and in another in a tall one (the level caption moves from the top to the bottom,
// out of the way of the capacity bar and the crane). The part keeps its size unless it is
// given one for a tall window. It follows the window as it is resized.
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {
class Canvas;
class RectTransform;
}  // namespace ek

namespace keel {

class HudOrientation : public ek::Component {
  public:
    // The canvas whose screen decides the shape.
    ek::Handle<ek::Canvas> m_Canvas;

    // The part's anchored position in a wide and in a tall window; in a tall one it hangs at
    // `tallAnchor` (also its pivot), in a wide one at the anchor it has now. With `tallSize`
    // it takes that size in a tall window and its present one in a wide window.
    void Place(ek::RectTransform& part, ek::Vec2 wide, ek::Vec2 tall, ek::Vec2 tallAnchor,
               std::optional<ek::Vec2> tallSize = std::nullopt);
    void Update() override;
    bool IsTall() const { return m_bTall.value_or(false); }

  private:
    struct Part {
        ek::Handle<ek::RectTransform> rect;
        ek::Vec2 wide;
        ek::Vec2 tall;
        ek::Vec2 wideAnchor;
        ek::Vec2 tallAnchor;
        ek::Vec2 wideSize;
        std::optional<ek::Vec2> tallSize;
    };
    void Apply(bool tall);
    static void PlacePart(const Part& part, bool tall);

    std::vector<Part> m_Parts;
    std::optional<bool> m_bTall;
};

}  // namespace keel
