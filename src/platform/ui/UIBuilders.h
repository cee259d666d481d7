#pragma once
// Small helpers for building screens in code:
//
//   Canvas& canvas = ui::CreateCanvas(scene, "Canvas");
//   Image& panel = ui::CreatePanel(canvas.gameObject(), "PanelPause",
//                                  ui::Layout::Centered({800, 600}), {0, 0, 0, 0.8f}, 24);
//   ui::CreateButton(panel.gameObject(), "ButtonResume",
//                    ui::Layout::At(ui::kBottom, {0, 40}, {320, 96}), ui::Phrase("Resume"),
//                    [this] { Resume(); });
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/RenderList.h"
#include "platform/render/Texture.h"

namespace ek {

class Button;
class Canvas;
class GameObject;
class Image;
class LocalizedText;
class RectTransform;
class Scene;
class ScreenTexture;
class ScrollView;
class Text;
class Toggle;
class ToggleGroup;
class TouchDownHandler;

namespace ui {

// Anchor points of a parent rectangle.
inline constexpr Vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr Vec2 kBottom{0.5f, 0.0f};
inline constexpr Vec2 kBottomRight{1.0f, 0.0f};
inline constexpr Vec2 kLeft{0.0f, 0.5f};
inline constexpr Vec2 kCenter{0.5f, 0.5f};
inline constexpr Vec2 kRight{1.0f, 0.5f};
inline constexpr Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr Vec2 kTop{0.5f, 1.0f};
inline constexpr Vec2 kTopRight{1.0f, 1.0f};

// Where a new control sits in its parent (the RectTransform's values).
struct Layout {
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 position{0.0f};  // anchored position
    Vec2 size{100.0f};    // size delta

    // The whole parent, less a margin on every side.
    static Layout Fill(float margin = 0.0f);
    static Layout Stretch(float left, float bottom, float right, float top);
    // Pinned to one anchor point (also the pivot), `position` away from it.
    static Layout At(Vec2 anchor, Vec2 position, Vec2 size);
    static Layout Centered(Vec2 size, Vec2 position = Vec2(0.0f)) {
        return At(kCenter, position, size);
    }
};
void ApplyLayout(RectTransform& rect, const Layout& layout);

// A caption: a phrase name to translate, or text shown as it is.
struct Label {
    std::string text;
    bool localized = false;
};
inline Label Phrase(std::string name) {
    return {std::move(name), true};
}
inline Label Plain(std::string text) {
    return {std::move(text), false};
}

struct TextStyle {
    float fontSize = 36.0f;
    Color color{1.0f};
    TextAlign align = TextAlign::MiddleCenter;
    bool bold = false;
    bool wrap = true;
};

struct ButtonStyle {
    Color background{0.16f, 0.45f, 0.75f, 1.0f};
    TexturePtr texture;
    float cornerRadius = 16.0f;
    TextStyle label{};
};

struct ToggleStyle {
    Color box{1.0f};
    Color mark{0.16f, 0.45f, 0.75f, 1.0f};
    float cornerRadius = 8.0f;
    TextStyle label{36.0f, Color(1.0f), TextAlign::MiddleLeft};
};

// A root object with a Canvas and a RectTransform.
Canvas& CreateCanvas(Scene& scene, std::string name, int sortingOrder = 0,
                     Vec2 referenceResolution = {1920.0f, 1080.0f},
                     float matchWidthOrHeight = 0.0f);
// An empty control (a container).
RectTransform& CreateRect(GameObject& parent, std::string name, const Layout& layout);
// A coloured rectangle that catches touches.
Image& CreatePanel(GameObject& parent, std::string name, const Layout& layout, Color color,
                   float cornerRadius = 0.0f);
Image& CreateImage(GameObject& parent, std::string name, const Layout& layout, TexturePtr texture,
                   Color color = Color(1.0f));
Text& CreateText(GameObject& parent, std::string name, const Layout& layout, std::string text,
                 const TextStyle& style = {});
// A Text with a LocalizedText showing `phrase`.
LocalizedText& CreateLocalizedText(GameObject& parent, std::string name, const Layout& layout,
                                   std::string phrase, const TextStyle& style = {});
// A button face (Image) with its caption in a child "Text" filling it.
Button& CreateButton(GameObject& parent, std::string name, const Layout& layout, const Label& label,
                     std::function<void()> onClick = {}, const ButtonStyle& style = {});
// A switch: a square box "Background" as high as the control at its left, holding the mark
// "Background/Checkmark", and a caption "Label" right of it (placed for a control of
// layout.size.y height). The box and the caption both take taps.
Toggle& CreateToggle(GameObject& parent, std::string name, const Layout& layout, const Label& label,
                     ToggleGroup* group = nullptr, bool isOn = false,
                     const ToggleStyle& style = {});
// A scroll view with the children "Viewport" (clipping) and "Viewport/Content". The content is
// pinned to the top (vertical), the left (horizontal) or the top-left (both) and starts the
// viewport's size on the axes that do not scroll and 0 on those that do: set its size.
// `background` may be transparent: the view still catches the drags.
ScrollView& CreateScrollView(GameObject& parent, std::string name, const Layout& layout,
                             bool vertical = true, bool horizontal = false,
                             Color background = Color(0.0f));
// A full-parent image showing a pixel texture of `size`.
ScreenTexture& CreateScreenTexture(GameObject& parent, std::string name, IVec2 size,
                                   bool catchesTouches = true);
// Adds a touch-down handler with one listener to `object`.
TouchDownHandler& OnTouchDown(GameObject& object, std::function<void(Vec2)> listener);

}  // namespace ui
}  // namespace ek
