/*
 * Turns a scene's canvases into draw items, and its touches into presses, clicks and drags.
 * Drawing and hit testing share one walk with the same order, frames and clips, so the graphic
 * drawn last at a point is the one that takes the touch. RoutePointer follows each finger through
 * BeginPress, TrackPress and EndPress, and presses_ keeps the control and scroll view the finger
 * went down on. The stacking of the canvases is cached and rebuilt when the scene or its change
 * count differs.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchDownHandler.h"

namespace ek {

namespace {

using Clip = std::optional<Rect>;
using Visitor = std::function<void(GameObject&, const UIFrame&, const Clip&)>;

// Looks at this object alone. Callers account for the parents: Walk by not descending below a dead
// object, IsOutermostActiveCanvas by climbing to the root.
bool Live(const GameObject& o) {
    return o.ActiveSelf() && !o.IsDestroyRequested();
}

// An object's canvas, when it roots a tree of controls: its first canvas, if enabled.
const Canvas* EnabledCanvasOf(const GameObject& object) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    return canvas && canvas->Enabled() ? canvas : nullptr;
}

// A canvas that is drawn on its own: live up to the root, and not below another canvas (those
// belong to the upper one).
bool IsOutermostActiveCanvas(const Canvas& canvas) {
    const GameObject& object = canvas.gameObject();
    if (EnabledCanvasOf(object) != &canvas) return false;
    for (const GameObject* o = &object; o; o = o->Parent())
        if (!Live(*o) || (o != &object && EnabledCanvasOf(*o))) return false;
    return true;
}

// Sibling indices from the root down; ordering by them is the hierarchy order.
std::vector<size_t> HierarchyPlace(const GameObject& object) {
    // Vectors compare element by element and a prefix comes first, so {0, 2} sorts before {0, 2,
    // 1}, and both before {1}: parents before children, earlier siblings before later ones.
    std::vector<size_t> place;
    for (const GameObject* o = &object; o; o = o->Parent()) place.push_back(o->SiblingIndex());
    std::reverse(place.begin(), place.end());
    return place;
}

// By sorting order; equal orders in hierarchy order.
std::vector<Canvas*> StackCanvases(const Scene& scene) {
    std::vector<std::pair<std::vector<size_t>, Canvas*>> placed;
    for (Canvas* canvas : scene.Registered<Canvas>())
        if (IsOutermostActiveCanvas(*canvas))
            placed.emplace_back(HierarchyPlace(canvas->gameObject()), canvas);
    std::sort(placed.begin(), placed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Canvas*> canvases;
    canvases.reserve(placed.size());
    for (const auto& entry : placed) canvases.push_back(entry.second);
    // The sort must be stable, or canvases of equal sorting order would lose the hierarchy order
    // made above.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->SortingOrder() < b->SortingOrder();
    });
    return canvases;
}

// Visits `object` and everything active below it in drawing order, parents first.
void Walk(GameObject& object, const UIFrame& frame, const Clip& clip, const Visitor& visit) {
    if (!Live(object)) return;
    visit(object, frame, clip);
    // A mask clips what is below it, not its own object. Nested masks narrow each other: 0 to 100
    // inside 50 to 200 leaves 50 to 100.
    Clip childClip = clip;
    if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->Enabled())
        childClip = clip ? Intersect(*clip, frame.ScreenRect()) : frame.ScreenRect();
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = *object.Child(i);
        Walk(child, RectTransform::ChildFrame(frame, child), childClip, visit);
    }
}

void WalkCanvas(Canvas& canvas, IVec2 screen, const Visitor& visit) {
    Walk(canvas.gameObject(), canvas.RootFrame(screen), std::nullopt, visit);
}

bool Drawable(const Component& c) {
    return c.Enabled() && !c.IsDestroyRequested();
}

bool CatchesAt(const Graphic& g, const UIFrame& frame, const Clip& clip, Vec2 p) {
    // Colour plays no part, so a fully transparent graphic still catches touches. The clip test
    // keeps content scrolled out of a masked view from being hit.
    return Drawable(g) && g.RaycastTarget() && frame.ScreenRect().Contains(p) &&
           (!clip || clip->Contains(p));
}

template <class T>
T* FirstUsable(const GameObject& object) {
    // Asks for active and enabled, not interactable: a greyed-out button still takes its touch
    // instead of letting it through to a control further up.
    for (T* c : object.GetComponents<T>())
        if (c->IsActiveAndEnabled()) return c;
    return nullptr;
}

// The object that takes a touch going down on `hit`: the nearest, from `hit` up, with a
// touch-down handler or a button-like control.
GameObject* PressTarget(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->Parent())
        if (FirstUsable<TouchDownHandler>(*o) || FirstUsable<Selectable>(*o)) return o;
    return nullptr;
}

Selectable* ClickTarget(GameObject* hit) {
    // The climb ends at the nearest press target. If that has only a touch-down handler there is
    // no click, even with a button further up.
    GameObject* target = PressTarget(hit);
    return target ? FirstUsable<Selectable>(*target) : nullptr;
}

ScrollView* DragTarget(GameObject* hit) {
    // Climbs separately from PressTarget, so one touch can hold both a button and the scroll view
    // around it until it proves to be a tap or a drag.
    for (GameObject* o = hit; o; o = o->Parent())
        if (ScrollView* s = FirstUsable<ScrollView>(*o)) return s;
    return nullptr;
}

// Keeps `rect` to its clip; false when nothing of it is left to draw.
bool ClipFor(const Rect& rect, const Clip& clip, Rect& out) {
    if (!clip) {
        // A negative size stands for no clip; a real clip cannot have one, as ScreenRect and
        // Intersect give sizes of zero or more.
        out = Rect{0, 0, -1, -1};
        return true;
    }
    const Rect overlap = Intersect(rect, *clip);
    if (overlap.width <= 0.0f || overlap.height <= 0.0f) return false;
    // The whole clip is passed on and the item's rectangle stays uncut, so a half-hidden picture
    // or text keeps its proportions.
    out = *clip;
    return true;
}

// The turn of a control on the screen: its own and its parents' turns about the view axis.
float ScreenTurn(const GameObject& object) {
    float degrees = 0.0f;
    // A parent turned by 30 degrees and a child by 15 give 45, about 0.785 radians.
    for (const GameObject* o = &object; o; o = o->Parent())
        degrees += EulerDegreesFromQuat(o->LocalRotation()).z;
    return glm::radians(degrees);
}

void EmitImage(const Image& image, const UIFrame& frame, const Clip& clip,
               std::vector<UIItem>& out) {
    const Color color = image.DrawColor();
    const bool radial = image.GetFillMethod() == Image::FillMethod::Radial;
    // The fill amount counts only for radial images; with another fill method a value of 0 does
    // not hide the image here.
    const float fill = radial ? image.FillAmount() : 1.0f;
    if (color.a <= 0.0f || fill <= 0.0f) return;  // invisible: nothing to draw
    UIItem item;
    item.kind = UIItem::Kind::Quad;
    UIQuad& q = item.quad;
    q.rect = image.DrawRect(frame.ScreenRect());
    if (!ClipFor(q.rect, clip, q.clip)) return;
    q.color = color;
    q.texture = image.GetTexture();
    q.uv = image.Uv();
    // A control scaled by a negative amount shows its picture mirrored.
    if (frame.scale.x < 0.0f) std::swap(q.uv.x, q.uv.z);
    if (frame.scale.y < 0.0f) std::swap(q.uv.y, q.uv.w);
    q.turn = ScreenTurn(image.gameObject());
    q.radialFill = fill;
    // Corners have one radius, so the smaller scale is used: a radius of 16 at scale (2, 0.5)
    // becomes 8 pixels.
    q.cornerRadius =
        image.CornerRadius() * glm::min(std::abs(frame.scale.x), std::abs(frame.scale.y));
    out.push_back(std::move(item));
}

void EmitText(const Text& text, const UIFrame& frame, const Clip& clip, float minimumPixels,
              std::vector<UIItem>& out) {
    const Color color = text.DrawColor();
    if (color.a <= 0.0f || text.GetText().empty()) return;
    UIItem item;
    item.kind = UIItem::Kind::Text;
    UIText& t = item.text;
    t.rect = frame.ScreenRect();
    if (!ClipFor(t.rect, clip, t.clip)) return;
    t.text = text.GetText();
    // However small the window, a text stays readable.
    t.fontSize = std::max(text.FontSize() * std::abs(frame.scale.y), minimumPixels);
    // The minimum goes along with the item as well as into the size above: 36 units at scale 0.25
    // are 9 pixels, which a minimum of 12 raises to 12.
    t.minFontSize = minimumPixels;
    t.color = color;
    t.align = text.Alignment();
    t.wrap = text.Wrap();
    t.bold = text.Bold();
    out.push_back(std::move(item));
}

}  // namespace

UISystem::~UISystem() {
    // The query set by Attach captures this, so it must not stay in the input once the system is
    // gone.
    if (input_) input_->SetOverControlQuery({});
}

void UISystem::Attach(Input& input, std::function<Scene&()> activeScene) {
    if (input_ && input_ != &input) input_->SetOverControlQuery({});
    input_ = &input;
    activeScene_ = std::move(activeScene);
    // The scene is asked for at each query, so the answer follows a change of the active scene
    // without attaching again.
    input.SetOverControlQuery(
        [this](Vec2 p) { return IsOverControl(activeScene_(), p, input_->ScreenSize()); });
}

bool UISystem::SceneState::Is(const Scene& other) const {
    return scene == &other && change == other.ChangeCount();
}

void UISystem::UpdateLayout(Scene& scene, IVec2 screen) {
    lastScreen_ = screen;
    for (Canvas* canvas : scene.Registered<Canvas>())
        if (Scene::Usable(*canvas, true)) canvas->SetCurrentScreen(screen);
    // The count is read after the loop, so a change made by the loop itself does not count the
    // layout as out of date.
    laidOut_ = {&scene, scene.ChangeCount()};
}

bool UISystem::IsLaidOut(const Scene& scene, IVec2 screen) const {
    return laidOut_.Is(scene) && lastScreen_ == screen;
}

const std::vector<Canvas*>& UISystem::CanvasesInDrawOrder(const Scene& scene) const {
    // The result is a reference into the cache: a later call for a changed scene rewrites the same
    // vector.
    if (!stackedAt_.Is(scene)) {
        stacking_ = StackCanvases(scene);
        stackedAt_ = {&scene, scene.ChangeCount()};
    }
    return stacking_;
}

GameObject* UISystem::HitTest(Scene& scene, Vec2 screenPx, IVec2 screen) const {
    const std::vector<Canvas*>& canvases = CanvasesInDrawOrder(scene);
    // Canvases are tried from the top one down, and the first with a hit ends the search. Within a
    // canvas the walk has to run to its end, since a later graphic covers an earlier one.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        GameObject* top = nullptr;  // the last one drawn is on top
        WalkCanvas(**it, screen, [&](GameObject& o, const UIFrame& frame, const Clip& clip) {
            for (const Graphic* g : o.GetComponents<Graphic>())
                if (CatchesAt(*g, frame, clip, screenPx)) top = &o;
        });
        if (top) return top;
    }
    return nullptr;
}

void UISystem::BuildDrawList(Scene& scene, IVec2 screen, std::vector<UIItem>& out) {
    // Usually RoutePointer has laid the scene out already; this catches changes made since then,
    // or another screen size.
    if (!IsLaidOut(scene, screen)) UpdateLayout(scene, screen);
    for (Canvas* canvas : CanvasesInDrawOrder(scene)) {
        WalkCanvas(*canvas, screen, [&](GameObject& o, const UIFrame& frame, const Clip& clip) {
            // Items are appended in drawing order and `out` is not cleared first.
            for (const auto& c : o.AllComponents()) {
                if (!Drawable(*c)) continue;
                if (const auto* image = dynamic_cast<const Image*>(c.get()))
                    EmitImage(*image, frame, clip, out);
                else if (const auto* text = dynamic_cast<const Text*>(c.get()))
                    EmitText(*text, frame, clip, minimumTextPixels_, out);
            }
        });
    }
    // Added last and without a mask's clip, so the ring lies above all canvases.
    EmitFocusRing(screen, out);
}

void UISystem::ShowFocusRing(Selectable* control, const FocusRingStyle& style) {
    // A null control takes the ring away, as EmitFocusRing then has nothing to surround.
    focusRing_ = control;
    focusRingStyle_ = style;
}

void UISystem::EmitFocusRing(IVec2 screen, std::vector<UIItem>& out) const {
    const Selectable* control = focusRing_.Get();
    if (!control || !control->IsActiveAndEnabled()) return;
    const RectTransform* rect = control->gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    const UIFrame frame = rect->Frame(screen);
    const float scale = glm::min(std::abs(frame.scale.x), std::abs(frame.scale.y));
    const float width = focusRingStyle_.width * scale;
    // With gap 4, width 2 and scale 1.5 the ring is 3 pixels thick and its outer edge lies 9
    // pixels out, so a control 100 pixels wide gets a ring 118 wide. The same reach is added to
    // the corner radius to keep the curves concentric.
    const float reach = (focusRingStyle_.gap + focusRingStyle_.width) * scale;
    const auto* image = dynamic_cast<const Image*>(control->TargetGraphic());
    const float corner = image ? image->CornerRadius() * scale : 0.0f;
    const Rect around = frame.ScreenRect();
    UIItem item;
    item.kind = UIItem::Kind::Quad;
    item.quad.rect = {around.x - reach, around.y - reach, around.width + 2.0f * reach,
                      around.height + 2.0f * reach};
    item.quad.color = focusRingStyle_.color;
    item.quad.cornerRadius = corner + reach;
    item.quad.outline = width;
    out.push_back(std::move(item));
}

void UISystem::RoutePointer(Scene& scene, Input& input) {
    // Set before Attach, because the query installed there dereferences it. An input that is
    // already attached keeps the scene source it was given.
    routedScene_ = &scene;
    if (input_ != &input) Attach(input, [this]() -> Scene& { return *routedScene_; });
    const IVec2 screen = input.ScreenSize();
    UpdateLayout(scene, screen);
    // Drops the records of fingers the input no longer knows; a touch still listed as ended goes
    // through EndPress below.
    std::erase_if(presses_, [&](const auto& entry) { return !input.FindTouch(entry.first); });
    for (int i = 0; i < input.TouchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        if (t.source == TouchSource::MouseGesture) continue;  // a turn or pinch, not a press
        switch (t.phase) {
            case TouchPhase::Began:
                BeginPress(scene, t.fingerId, t.position, screen);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                TrackPress(scene, t.fingerId, t.position, t.phase == TouchPhase::Moved, screen);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                EndPress(scene, t.fingerId, t.position, t.phase == TouchPhase::Ended, screen);
                break;
        }
    }
    const std::vector<ScrollView*>& views = scene.Registered<ScrollView>();
    // The count is fixed beforehand, so views added to the end of the list during a Tick wait for
    // the next call. Ticking after the touches lets each view act on this frame's drags.
    for (size_t i = 0, count = views.size(); i < count; ++i)
        if (Scene::Usable(*views[i], false) && views[i]->IsActiveAndEnabled())
            views[i]->Tick(input.FrameDelta(), screen);
}

void UISystem::BeginPress(Scene& scene, int fingerId, Vec2 position, IVec2 screen) {
    Press press;
    press.start = position;
    GameObject* hit = HitTest(scene, position, screen);
    if (GameObject* target = PressTarget(hit)) {
        for (TouchDownHandler* handler : target->GetComponents<TouchDownHandler>())
            if (handler->IsActiveAndEnabled()) handler->onTouchDown.Invoke(position);
        // Looked up after the handlers have run, since a listener may have disabled the control.
        if (Selectable* selectable = FirstUsable<Selectable>(*target)) {
            press.selectable = selectable;
            selectable->SetPressed(true);
        }
    }
    press.scroll = DragTarget(hit);
    presses_[fingerId] = press;
}

void UISystem::StartDragIfFar(Press& press, Vec2 position, IVec2 screen) {
    ScrollView* view = press.scroll.Get();
    if (press.dragging || !view || !view->IsActiveAndEnabled()) return;
    // Exactly the threshold is still a press: with 10 pixels, a move of (6, 8) is not a drag, and
    // (6, 9), about 10.8, is.
    if (glm::length(position - press.start) <= view->DragThreshold()) return;
    press.dragging = true;
    // From where the finger went down, so the content stays under it.
    view->BeginDrag(press.start, screen);
    if (Selectable* s = press.selectable.Get()) s->SetPressed(false);
    press.selectable.Reset();  // a drag is no click
}

void UISystem::TrackPress(Scene& scene, int fingerId, Vec2 position, bool moved, IVec2 screen) {
    auto it = presses_.find(fingerId);
    // A resting finger is not tested again, so its control stays as it was even if the layout
    // moves beneath it.
    if (it == presses_.end() || !moved) return;
    Press& press = it->second;
    StartDragIfFar(press, position, screen);
    if (ScrollView* view = press.scroll.Get(); view && press.dragging)
        view->DragTo(position, screen);
    // The control stays in the record when the finger slides off, so sliding back shows it pressed
    // again.
    if (Selectable* s = press.selectable.Get())
        s->SetPressed(ClickTarget(HitTest(scene, position, screen)) == s);
}

void UISystem::EndPress(Scene& scene, int fingerId, Vec2 position, bool canClick, IVec2 screen) {
    auto it = presses_.find(fingerId);
    if (it == presses_.end()) return;
    // Copied and erased before anything is called: a click listener may end up in ForgetPresses,
    // which would leave a reference into the map dangling.
    Press press = it->second;
    presses_.erase(it);
    // A quick flick may pass the threshold only at its last position; it must then count as a drag
    // and not as a click.
    StartDragIfFar(press, position, screen);
    if (ScrollView* view = press.scroll.Get(); view && press.dragging) {
        view->DragTo(position, screen);
        view->EndDrag();
    }
    Selectable* s = press.selectable.Get();
    if (!s) return;
    s->SetPressed(false);
    // A click needs a finger that was lifted, not cancelled, a control that is still usable, and
    // the same control under the finger at the end.
    if (canClick && s->IsUsable() && ClickTarget(HitTest(scene, position, screen)) == s)
        s->OnPointerClick();
}

// Lets everything go without a click. Fingers still down have no record afterwards, so their moves
// and release do nothing until they touch down again.
void UISystem::ForgetPresses() {
    for (auto& [finger, press] : presses_) {
        if (Selectable* s = press.selectable.Get()) s->SetPressed(false);
        if (ScrollView* v = press.scroll.Get()) v->EndDrag();
    }
    presses_.clear();
}

}  // namespace ek
