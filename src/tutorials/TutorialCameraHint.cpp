/*
 * Builds and runs the parts common to the camera-gesture hints, leaving the movement itself to the
 * derived class. Build makes a hidden tree of named objects, and Adopt later finds those objects
 * by the same names and keeps handles to them. StartAnimation and StopAnimation then wrap the
 * derived Rest and Play, so that a loop starts from the rest pose and leaves it behind when
 * stopped.
 */
#include "tutorials/TutorialCameraHint.h"

#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SvgImage.h"
#include "platform/ui/UIBuilders.h"
#include "style/Palette.h"
#include "tutorials/FingerTutorial.h"

namespace keel {

namespace ui = ek::ui;

namespace {

const ek::Vec2 kFingerSize{110.0f, 170.0f};
const ek::Vec2 kArrowSize{150.0f, 150.0f};
constexpr float kArrowHeight = 170.0f;
// An inset along one edge moves the middle by half as much, so 240 lifts the hint's middle by 120.
constexpr float kRaise = 240.0f;

ek::RectTransform& PictureIn(ek::GameObject& parent, const char* name, const char* picture,
                             ek::Vec2 position, ek::Vec2 size) {
    ek::Image& image = ui::CreateImage(parent, name, ui::Layout::Centered(size, position), nullptr);
    // The pictures lie over the tutorial's dialog and must not catch the taps meant for it.
    image.SetRaycastTarget(false);
    image.SetPreserveAspect(true);
    image.gameObject().AddComponent<ek::SvgImage>().SetPicture(picture);
    return *image.GetRectTransform();
}

// The finger goes inside a container of its own at the middle, so the two can be turned
// separately. The arrow hangs on the root and does not follow that turn. Adopt looks these names
// up, so both places must change together.
void BuildSide(ek::GameObject& root, const char* side, float x, const char* arrow) {
    ek::GameObject& container =
        ui::CreateRect(root, std::string("FingerContainer") + side, ui::Layout::Centered({1, 1}))
            .gameObject();
    ek::RectTransform& finger = PictureIn(container, (std::string("Finger") + side).c_str(),
                                          FingerTutorial::kHandPicture, {x, 0}, kFingerSize);
    // The finger is placed and turned about this point, 42% across its width and at one end of its
    // height, and not about the middle of the picture.
    finger.SetPivot({0.42f, 1.0f});
    PictureIn(root, (std::string("Arrow") + side).c_str(), arrow, {x, kArrowHeight}, kArrowSize);
}

}  // namespace

ek::GameObject& TutorialCameraHint::Build(ek::GameObject& parent, const char* name,
                                          const char* arrow, const char* mousePhrase,
                                          float mouseLineY) {
    // Its middle a little above the screen's, clear of the dialog box along the bottom.
    ek::GameObject& root =
        ui::CreateRect(parent, name, ui::Layout::Stretch(0, kRaise, 0, 0)).gameObject();
    BuildSide(root, "Left", -kFingerSpread, arrow);
    BuildSide(root, "Right", kFingerSpread, arrow);
    ui::TextStyle style;
    style.fontSize = 40.0f;
    style.bold = true;
    style.color = palette::kTitle;
    ek::Image& band =
        ui::CreatePanel(root, "MouseHint", ui::Layout::Centered({900, 90}, {0, mouseLineY}),
                        ek::Color(0.09f, 0.13f, 0.19f, 0.86f), 24.0f);
    band.SetRaycastTarget(false);
    ui::CreateLocalizedText(band.gameObject(), "Text", ui::Layout::Fill(10), mousePhrase, style);
    // Stays hidden until StartAnimation; the parts can still be found and put at rest before that.
    root.SetActive(false);
    return root;
}

// Expects a root made by Build and has to run before Rest or StartAnimation, which work through
// these handles. A missing finger, container or arrow gives a null handle.
void TutorialCameraHint::Adopt(ek::GameObject& root) {
    const auto rect = [&root](const char* path) {
        ek::GameObject* object = root.Find(path);
        return object ? object->GetComponent<ek::RectTransform>() : nullptr;
    };
    m_FingerLeftContainer = rect("FingerContainerLeft");
    m_FingerRightContainer = rect("FingerContainerRight");
    m_FingerLeft = rect("FingerContainerLeft/FingerLeft");
    m_FingerRight = rect("FingerContainerRight/FingerRight");
    m_ArrowLeft = rect("ArrowLeft");
    m_ArrowRight = rect("ArrowRight");
    m_MouseText = root.Find("MouseHint/Text")->GetComponent<ek::LocalizedText>();
}

void TutorialCameraHint::StartAnimation() {
    // Two loops at once would both drive the same parts, so the old one goes before a new one is
    // made.
    if (ek::Tween* running = sq.Get()) running->Kill();
    gameObject().SetActive(true);
    // A player on the mouse reads its gesture too; on touch the fingers say it all.
    const bool mouse = engine().input().LastDevice() == ek::InputDevice::KeyboardMouse;
    // The text's parent is the dark band, so the line and its background are switched together.
    if (ek::LocalizedText* text = m_MouseText.Get()) text->gameObject().Parent()->SetActive(mouse);
    // Comes after the kill and before Play, so the loop sets out from the same pose however far
    // the last one got.
    Rest();
    sq = Play();
}

void TutorialCameraHint::StopAnimation() {
    if (ek::Tween* running = sq.Get()) running->Kill();
    sq.Reset();
    // After the kill, so that the loop cannot move the parts again once they are at rest.
    Rest();
    gameObject().SetActive(false);
}

std::string TutorialCameraHint::MousePhrase() const {
    const ek::LocalizedText* text = m_MouseText.Get();
    // Looks at the band's own switch, which StartAnimation sets from the last device used.
    if (!text || !text->gameObject().Parent()->ActiveSelf()) return "";
    return text->Phrase();
}

}  // namespace keel
