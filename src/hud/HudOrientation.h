#pragma once
// Places parts of the play screen for the window's shape: a part may sit in one place in a wide
// window and in another in a tall one (the level caption moves from the top to the bottom,
// out of the way of the capacity bar and the crane). The part keeps its size unless it is
// given one for a tall window. A part that makes room for another takes other places while that
// one is hidden (the ship icon and the level caption without the logic levels' capacity bar).
// It follows the window as it is resized.
#include <cstdint>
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
    // The narrowest canvas (in its own units) whose top row holds the wide arrangement; a
    // narrower window, near square, takes the tall one. 0: only a window taller than wide does.
    float m_LeastWideWidth = 0.0f;
    // Canvas units kept between a part and the neighbour it makes room for.
    float m_Clearance = 20.0f;

    // The part's anchored position in a wide and in a tall window; in a tall one it hangs at
    // `tallAnchor` (also its pivot), in a wide one at the anchor it has now. With `tallSize`
    // it takes that size in a tall window and its present one in a wide window.
    void Place(ek::RectTransform& part, ek::Vec2 wide, ek::Vec2 tall, ek::Vec2 tallAnchor,
               std::optional<ek::Vec2> tallSize = std::nullopt);
    // A part's anchored positions in the wide and in the tall arrangement.
    struct Places {
        ek::Vec2 wide{0.0f};
        ek::Vec2 tall{0.0f};
    };
    // As Place, but the part takes `with` while `neighbour` shows and `alone` while it is
    // hidden. Beside a shown neighbour in the same row of a wide window it moves towards the
    // left edge as far as it would otherwise come nearer than `m_Clearance` to it.
    void PlaceBeside(ek::RectTransform& part, ek::RectTransform& neighbour, Places with,
                     Places alone, ek::Vec2 tallAnchor);
    void Update() override;
    // Places the parts for this screen (pixels) now; nothing moves while it stays the same.
    void Follow(ek::IVec2 screen);
    bool IsTall() const { return m_Arrangement && m_Arrangement->tall; }
    // Whether a screen of this size (pixels) takes the tall arrangement.
    bool IsTallFor(ek::IVec2 screen) const;

  private:
    struct Part {
        ek::Handle<ek::RectTransform> rect;
        ek::Vec2 wide;
        ek::Vec2 tall;
        ek::Vec2 wideAnchor;
        ek::Vec2 tallAnchor;
        ek::Vec2 wideSize;
        std::optional<ek::Vec2> tallSize;
        ek::Handle<ek::RectTransform> neighbour;  // none: the part keeps `wide` and `tall`
        Places alone;
    };
    // The window's size and shape and which of the parts have their neighbours shown (a bit per
    // part, in the order placed).
    struct Arrangement {
        ek::IVec2 screen{0};
        bool tall = false;
        uint64_t neighbourShown = 0;
        bool operator==(const Arrangement&) const = default;
    };
    Arrangement Current(ek::IVec2 screen) const;
    void Apply(const Arrangement& arrangement);
    void PlacePart(const Part& part, const Arrangement& arrangement) const;
    // Moves a part left, clear of its neighbour in the same row.
    void KeepClearOfNeighbour(ek::RectTransform& rect, const Part& part, ek::IVec2 screen) const;

    std::vector<Part> m_Parts;
    std::optional<Arrangement> m_Arrangement;
};

}  // namespace keel
