/*
 * Builds ready-made controls as objects with their components and children. The helpers stack:
 * CreateRect makes the child and applies its Layout, CreatePanel adds an Image, CreateImage a
 * texture, and buttons, toggles and scroll views are put together from these. Each returns the
 * component a caller is most likely to go on with, while the objects belong to the scene tree
 * under the given parent. Layouts are plain values, so a helper can adjust one before it is
 * applied.
 */
#include "platform/ui/UIBuilders.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenTexture.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TouchDownHandler.h"

namespace ek::ui {

namespace {

// Pixels between a switch's box and its caption.
constexpr float kToggleLabelGap = 16.0f;

void ApplyStyle(Text& text, const TextStyle& style) {
    text.SetFontSize(style.fontSize);
    text.SetColor(style.color);
    text.SetAlignment(style.align);
    text.SetBold(style.bold);
    text.SetWrap(style.wrap);
}

// A caption filling `parent`.
void AddCaption(GameObject& parent, std::string name, const Layout& layout, const Label& label,
                const TextStyle& style) {
    // For a localized label the text is a phrase name, otherwise the words themselves. Either way
    // the child gets a Text component, which CreateToggle relies on when it looks up "Label".
    if (label.localized)
        CreateLocalizedText(parent, std::move(name), layout, label.text, style);
    else
        CreateText(parent, std::move(name), layout, label.text, style);
}

}  // namespace

Layout Layout::Fill(float margin) {
    return Stretch(margin, margin, margin, margin);
}

Layout Layout::Stretch(float left, float bottom, float right, float top) {
    Layout layout;
    layout.anchorMin = Vec2(0.0f);
    layout.anchorMax = Vec2(1.0f);
    layout.pivot = Vec2(0.5f);
    // The anchors span the whole parent, so the size is what to add to the parent's: margins make
    // it negative. In a parent 400 wide, Stretch(80, 0, 0, 0) gives size.x -80 and position.x 40:
    // the control is 320 wide with its centre at 240, so it runs from 80 to 400.
    layout.size = Vec2(-(left + right), -(bottom + top));
    layout.position = Vec2((left - right) * 0.5f, (bottom - top) * 0.5f);
    return layout;
}

Layout Layout::At(Vec2 anchor, Vec2 position, Vec2 size) {
    Layout layout;
    // Using the anchor as the pivot too pins the control's matching edge or corner: kBottom with
    // position {0, 40} keeps the bottom edge 40 units above the parent's bottom, whatever the
    // control's height.
    layout.anchorMin = layout.anchorMax = layout.pivot = anchor;
    layout.position = position;
    layout.size = size;
    return layout;
}

void ApplyLayout(RectTransform& rect, const Layout& layout) {
    rect.SetAnchors(layout.anchorMin, layout.anchorMax);
    rect.SetPivot(layout.pivot);
    rect.SetAnchoredPosition(layout.position);
    rect.SetSizeDelta(layout.size);
}

Canvas& CreateCanvas(Scene& scene, std::string name, int sortingOrder, Vec2 referenceResolution,
                     float matchWidthOrHeight) {
    GameObject& object = scene.CreateObject(std::move(name));
    object.AddComponent<RectTransform>();
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    canvas.SetReferenceResolution(referenceResolution);
    canvas.SetMatchWidthOrHeight(matchWidthOrHeight);
    return canvas;
}

RectTransform& CreateRect(GameObject& parent, std::string name, const Layout& layout) {
    GameObject& object = parent.CreateChild(std::move(name));
    RectTransform& rect = object.AddComponent<RectTransform>();
    ApplyLayout(rect, layout);
    return rect;
}

Image& CreatePanel(GameObject& parent, std::string name, const Layout& layout, Color color,
                   float cornerRadius) {
    Image& image = CreateRect(parent, std::move(name), layout).gameObject().AddComponent<Image>();
    image.SetColor(color);
    image.SetCornerRadius(cornerRadius);
    return image;
}

Image& CreateImage(GameObject& parent, std::string name, const Layout& layout, TexturePtr texture,
                   Color color) {
    Image& image = CreatePanel(parent, std::move(name), layout, color);
    image.SetTexture(std::move(texture));
    return image;
}

Text& CreateText(GameObject& parent, std::string name, const Layout& layout, std::string text,
                 const TextStyle& style) {
    Text& t = CreateRect(parent, std::move(name), layout).gameObject().AddComponent<Text>();
    t.SetText(std::move(text));
    ApplyStyle(t, style);
    return t;
}

LocalizedText& CreateLocalizedText(GameObject& parent, std::string name, const Layout& layout,
                                   std::string phrase, const TextStyle& style) {
    // The Text starts empty; its words come from the phrase given to the LocalizedText on the same
    // object.
    Text& text = CreateText(parent, std::move(name), layout, {}, style);
    LocalizedText& localized = text.gameObject().AddComponent<LocalizedText>();
    localized.SetPhrase(std::move(phrase));
    return localized;
}

Button& CreateButton(GameObject& parent, std::string name, const Layout& layout, const Label& label,
                     std::function<void()> onClick, const ButtonStyle& style) {
    Image& face = CreateImage(parent, std::move(name), layout, style.texture, style.background);
    face.SetCornerRadius(style.cornerRadius);
    Button& button = face.gameObject().AddComponent<Button>();
    button.SetTargetGraphic(&face);
    // An empty function is not registered, so a button made without an action has no listener
    // until the caller adds one.
    if (onClick) button.onClick.AddListener(std::move(onClick));
    // A Text does not catch touches by default, so a tap on the caption lands on the face behind
    // it.
    AddCaption(face.gameObject(), "Text", Layout::Fill(8.0f), label, style.label);
    return button;
}

Toggle& CreateToggle(GameObject& parent, std::string name, const Layout& layout, const Label& label,
                     ToggleGroup* group, bool isOn, const ToggleStyle& style) {
    // The toggle's own object has no graphic. Touches land on the box or the label, and the UI
    // system climbs from there to the Toggle.
    GameObject& object = CreateRect(parent, std::move(name), layout).gameObject();
    Toggle& toggle = object.AddComponent<Toggle>();

    // Anchored along the parent's whole left edge with a size delta of zero, the box is as high as
    // the control and has no width of its own. The fitter below derives the width from the height,
    // and the pivot on the left makes it grow to the right.
    Layout boxLayout = Layout::At(kLeft, Vec2(0.0f), Vec2(0.0f));
    boxLayout.anchorMin = Vec2(0.0f);
    boxLayout.anchorMax = Vec2(0.0f, 1.0f);
    Image& box = CreatePanel(object, "Background", boxLayout, style.box, style.cornerRadius);
    auto& square = box.gameObject().AddComponent<AspectRatioFitter>();
    square.SetMode(AspectRatioFitter::Mode::HeightControlsWidth);
    Image& mark = CreatePanel(box.gameObject(), "Checkmark", Layout::Fill(8.0f), style.mark,
                              style.cornerRadius * 0.5f);
    mark.SetRaycastTarget(false);
    // The box's side is taken to be layout.size.y, not measured: for a control 64 high the label
    // starts at 64 + 16 = 80.
    AddCaption(object, "Label", Layout::Stretch(layout.size.y + kToggleLabelGap, 0, 0, 0), label,
               style.label);
    // Tapping the caption flips the switch too.
    object.Find("Label")->GetComponent<Text>()->SetRaycastTarget(true);

    toggle.SetTargetGraphic(&box);
    // This also hides the mark of a switch that starts off; setting the value to false next
    // changes nothing and returns early.
    toggle.SetMark(&mark);
    toggle.SetIsOnWithoutNotify(isOn);
    // Joined after the value is set: SetGroup then turns the other switches off and notifies them,
    // while joining first would have turned them off silently.
    toggle.SetGroup(group);
    return toggle;
}

ScrollView& CreateScrollView(GameObject& parent, std::string name, const Layout& layout,
                             bool vertical, bool horizontal, Color background) {
    // Hit testing ignores colour, so the frame catches drags even with a transparent background.
    Image& frame = CreatePanel(parent, std::move(name), layout, background);
    ScrollView& view = frame.gameObject().AddComponent<ScrollView>();
    // SetDirections takes horizontal first, the reverse of this function's parameters.
    view.SetDirections(horizontal, vertical);
    RectTransform& viewport = CreateRect(frame.gameObject(), "Viewport", Layout::Fill());
    viewport.gameObject().AddComponent<RectMask>();

    // Starts as a full stretch, then each scrolling axis collapses onto its starting edge. With
    // vertical only, the anchors become (0, 1) and (1, 1) and the size (0, 0): as wide as the
    // viewport, 0 high, and growing downwards from the top as its height is set.
    Layout content = Layout::Fill();
    if (vertical) {
        content.anchorMin.y = 1.0f;
        content.pivot.y = 1.0f;
        content.size.y = 0.0f;
    }
    if (horizontal) {
        content.anchorMax.x = 0.0f;
        content.pivot.x = 0.0f;
        content.size.x = 0.0f;
    }
    RectTransform& contentRect = CreateRect(viewport.gameObject(), "Content", content);
    view.SetViewport(&viewport);
    view.SetContent(&contentRect);
    return view;
}

ScreenTexture& CreateScreenTexture(GameObject& parent, std::string name, IVec2 size,
                                   bool catchesTouches) {
    Image& image = CreatePanel(parent, std::move(name), Layout::Fill(), Color(1.0f));
    image.SetRaycastTarget(catchesTouches);
    ScreenTexture& texture = image.gameObject().AddComponent<ScreenTexture>();
    // The size counts the texture's pixels; on screen the image fills its parent whatever this is.
    texture.Resize(size);
    return texture;
}

TouchDownHandler& OnTouchDown(GameObject& object, std::function<void(Vec2)> listener) {
    // The handler makes the object a press target of its own, so a button further up no longer
    // gets the touches that land here.
    TouchDownHandler& handler = object.AddComponent<TouchDownHandler>();
    handler.onTouchDown.AddListener(std::move(listener));
    return handler;
}

}  // namespace ek::ui
