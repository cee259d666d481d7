#pragma once
// Places parts of the play screen for the window's shape: a part may sit in one place in a wide
// window and in another in a tall one (the level caption moves from the top to the bottom,
// out of the way of the capacity bar and the crane). The part keeps its size unless it is
// given one for a tall window. A part that hangs under another in a tall window moves up into
// the top row when that one is hidden (the ship icon without the logic levels' capacity bar).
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

    // The part's anchored position in a wide and in a tall window; in a tall one it hangs at
    // `tallAnchor` (also its pivot), in a wide one at the anchor it has now. With `tallSize`
    // it takes that size in a tall window and its present one in a wide window.
    void Place(ek::RectTransform& part, ek::Vec2 wide, ek::Vec2 tall, ek::Vec2 tallAnchor,
               std::optional<ek::Vec2> tallSize = std::nullopt);
    // As Place, but in a tall window the part hangs at `tall` only while `above` shows, and at
    // `tallAlone` while it is hidden.
    void PlaceUnder(ek::RectTransform& part, ek::Vec2 wide, ek::Vec2 tall, ek::Vec2 tallAlone,
                    ek::Vec2 tallAnchor, ek::RectTransform& above);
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
        ek::Handle<ek::RectTransform> above;  // none: the part keeps `tall`
        ek::Vec2 tallAlone{0.0f};
    };
    // The window's shape and which of the parts hung under others have them shown above (a
    // bit per part, in the order placed).
    struct Arrangement {
        bool tall = false;
        uint64_t aboveShown = 0;
        bool operator==(const Arrangement&) const = default;
    };
    Arrangement Current(ek::IVec2 screen) const;
    void Apply(const Arrangement& arrangement);
    static void PlacePart(const Part& part, bool tall);

    std::vector<Part> m_Parts;
    std::optional<Arrangement> m_Arrangement;
};

}  // namespace keel
