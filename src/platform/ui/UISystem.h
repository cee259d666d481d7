#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderList.h"
#include "platform/scene/Handle.h"

namespace ek {

class Canvas;
class GameObject;
class Input;
class Scene;
class ScrollView;
class Selectable;

// How a focus ring looks: `width` wide and `gap` clear of its control, in canvas units.
struct FocusRingStyle {
    Color color{1.0f};
    float width = 6.0f;
    float gap = 6.0f;
};

// Runs the screen controls of a scene: lays the canvases out for the screen size, routes
// touches to the control under them, answers "is this point over a control", and turns the
// controls into the frame's UI draw list.
//
// Stacking: canvases by sorting order (higher on top; equal orders by hierarchy order), and
// within a canvas later siblings and children above earlier ones and their parents. A touch
// lands on the topmost raycast target under it that is active, enabled, and inside every
// RectMask above it.
//
// The layout (every canvas told the screen size) and the stacking of the canvases are worked out
// once a frame, when the pointer is routed, and reused by the draw list and by every "is this
// point over a control" question until the scene changes.
class UISystem {
  public:
    UISystem() = default;
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // Installs the over-control query on `input`, answered for the scene `activeScene` gives
    // at the time of each question. `input` must outlive this system (or be attached elsewhere).
    void Attach(Input& input, std::function<Scene&()> activeScene);

    // Frame stage 2, after the input is fed. For each touch that began: finds the control under
    // it, runs the touch-down handlers there, and starts a press on its button or toggle and a
    // possible drag of its scroll view. Moving touches drag scroll views (cancelling the press)
    // and show buttons pressed only while the finger is on them. A touch that ends on the
    // control it pressed clicks it, if it is still usable. Then scroll views coast. If `input`
    // was not attached yet, it is attached to `scene`.
    void RoutePointer(Scene& scene, Input& input);
    // Drops every press and drag in progress (nothing is clicked).
    void ForgetPresses();

    // The object of the topmost raycast target under `screenPx`, or nullptr.
    GameObject* HitTest(Scene& scene, Vec2 screenPx, IVec2 screen) const;
    bool IsOverControl(Scene& scene, Vec2 screenPx, IVec2 screen) const {
        return HitTest(scene, screenPx, screen) != nullptr;
    }
    // With the screen size of the latest layout.
    bool IsOverControl(Scene& scene, Vec2 screenPx) const {
        return IsOverControl(scene, screenPx, lastScreen_);
    }

    // Frame stage 8: appends the scene's images and texts to `out`, bottom first, and the
    // focus ring last.
    void BuildDrawList(Scene& scene, IVec2 screen, std::vector<UIItem>& out);
    // The smallest text size drawn, in pixels (the readable minimum times the display's scale).
    static constexpr float kMinimumTextPixels = 14.0f;
    void SetMinimumTextPixels(float pixels) { minimumTextPixels_ = std::max(1.0f, pixels); }
    float MinimumTextPixels() const { return minimumTextPixels_; }
    // Rings `control` over everything else while it is active (the keyboard or pad focus);
    // nullptr takes the ring away.
    void ShowFocusRing(Selectable* control, const FocusRingStyle& style = {});
    Selectable* FocusRingTarget() const { return focusRing_.Get(); }
    // Tells every canvas the screen size (both stages above do it first, the draw list only
    // when the scene or the screen changed since the last layout).
    void UpdateLayout(Scene& scene, IVec2 screen);

  private:
    struct Press {
        Vec2 start{0.0f};
        Handle<Selectable> selectable;
        Handle<ScrollView> scroll;
        bool dragging = false;
    };

    void BeginPress(Scene& scene, int fingerId, Vec2 position, IVec2 screen);
    void TrackPress(Scene& scene, int fingerId, Vec2 position, bool moved, IVec2 screen);
    void EndPress(Scene& scene, int fingerId, Vec2 position, bool canClick, IVec2 screen);
    // Starts the drag of the press's scroll view once the finger has gone far enough.
    void StartDragIfFar(Press& press, Vec2 position, IVec2 screen);
    // The outermost active canvases, bottom first; remembered until the scene changes.
    const std::vector<Canvas*>& CanvasesInDrawOrder(const Scene& scene) const;
    bool IsLaidOut(const Scene& scene, IVec2 screen) const;
    void EmitFocusRing(IVec2 screen, std::vector<UIItem>& out) const;

    // A scene as of one of its change counts.
    struct SceneState {
        const Scene* scene = nullptr;
        std::uint64_t change = 0;
        bool Is(const Scene& other) const;
    };

    std::map<int, Press> presses_;  // by finger id
    Input* input_ = nullptr;
    std::function<Scene&()> activeScene_;
    Scene* routedScene_ = nullptr;
    IVec2 lastScreen_{1280, 720};
    float minimumTextPixels_ = kMinimumTextPixels;
    SceneState laidOut_;  // with lastScreen_
    mutable SceneState stackedAt_;
    mutable std::vector<Canvas*> stacking_;
    Handle<Selectable> focusRing_;
    FocusRingStyle focusRingStyle_;
};

}  // namespace ek
