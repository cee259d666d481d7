#pragma once
// Everything shown over play (or over the hangar), in the order it was opened: one stack per
// scene, on the scene object "ScreenStack". A screen says when it opens whether it freezes
// game time (it then owns a time hold while open) and whether it blocks play input; the touch
// handler asks the stack before it acts on a touch. The back key goes to the top screen; with
// none open it does what the scene chose (opening its pause screen). The keyboard and pad
// focus (ScreenFocus) sits on the top screen's buttons.
//
// An open screen is named by the component that owns it. A screen whose owner is deleted
// drops off the stack, and its hold ends with it.
//
//     ScreenStack::Of(scene).Open(*this, {.freezesGame = true}, [this] { Close(); });
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/time/TimeHold.h"
#include "screens/ScreenFocus.h"
#include "session/PlayCover.h"

namespace ek {
class Scene;
}

namespace keel {

// What an open screen asks of the game behind it.
struct ScreenTraits {
    bool freezesGame = true;
    bool blocksPlayInput = true;
};

class ScreenStack : public PlayCover {
  public:
    static constexpr const char* kObjectName = "ScreenStack";

    // The stack of `scene`, made the first time it is asked for.
    static ScreenStack& Of(ek::Scene& scene);
    // The stack of `scene`, or nullptr while it has none.
    static ScreenStack* Find(const ek::Scene& scene);
    // An open screen of `scene` blocks play input.
    static bool IsPlayInputBlocked(const ek::Scene& scene);

    // Puts the screen of `owner` on top. `onBack` is its answer to the back key while it is
    // on top (nothing: the key is swallowed). Opening a screen that is open changes nothing.
    void Open(ek::Component& owner, ScreenTraits traits, std::function<void()> onBack);
    // Takes it off, wherever it is; its hold ends.
    void Close(const ek::Component& owner);
    bool IsOpen(const ek::Component& owner) const;
    // The owner of the top screen, or nullptr.
    ek::Component* Top() const;
    std::size_t Count() const;
    bool BlocksPlayInput() const override;
    // The top screen blocks play input (false with none open).
    bool TopBlocksPlayInput() const;
    bool FreezesGame() const;

    // What the back key does while no screen is open.
    void SetIdleBackKey(std::function<void()> onBack) { idleBack_ = std::move(onBack); }
    // One press of the back key.
    void PressBack();

    const ScreenFocus& Focus() const { return focus_; }

    // The back key, once per press, then the focus keys.
    void Update() override;
    void OnDestroy() override;

  private:
    struct Entry {
        ek::Handle<ek::Component> owner;
        ScreenTraits traits;
        std::function<void()> onBack;
        ek::TimeHold hold;
    };
    std::vector<Entry>& Live() const;

    mutable std::vector<Entry> entries_;
    std::function<void()> idleBack_;
    ScreenFocus focus_;
};

}  // namespace keel
