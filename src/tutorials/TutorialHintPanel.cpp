/*
 * Builds the hint card shared by the panels and moves it from one step to the next. BuildCard
 * makes the object tree and Adopt then finds the parts in it by name, so a name changed in one
 * must change in the other. A step begins with Enter, which empties the card and puts the
 * footprint back to the lying one; Show, ShowUprightFootprint and ResizeTo then set only what that
 * step needs.
 */
#include "tutorials/TutorialHintPanel.h"

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SvgImage.h"
#include "platform/ui/UIBuilders.h"
#include "platform/ui/UITweens.h"
#include "style/Palette.h"
#include "tutorials/FingerTutorial.h"

namespace keel {

namespace ui = ek::ui;

namespace {

const ek::Color kCardColor{0.93f, 0.89f, 0.80f, 0.96f};
const ek::Color kCaptionColor{0.09f, 0.13f, 0.19f, 0.94f};
constexpr float kCaptionHeight = 110.0f;
constexpr float kButtonSize = 100.0f;
const ek::Vec2 kShadowSize{220.0f, 46.0f};
// Wider than the shadow by 10 and higher by 9, so a rim of the target shows round a shadow centred
// on it.
const ek::Vec2 kTargetSize{230.0f, 55.0f};
const ek::Vec2 kUprightShadowSize{80.0f, 46.0f};
const ek::Vec2 kUprightTargetSize{92.0f, 55.0f};

// Above the button back to the hangar, at the left of the play screen.
ui::Layout CardLayout() {
    ui::Layout layout = ui::Layout::At(ui::kBottomLeft, {40, 200}, TutorialHintPanel::kWideSize);
    return layout;
}

// Both anchors lie on the card's top edge and the pivot on the band's bottom, so the caption
// stands on top of the card. Its width of 0 is added to the card's, so it follows ResizeTo, for
// instance from 850 to 650.
ui::Layout CaptionLayout() {
    ui::Layout band;
    band.anchorMin = {0.0f, 1.0f};
    band.anchorMax = {1.0f, 1.0f};
    band.pivot = {0.5f, 0.0f};
    band.position = {0.0f, 0.0f};
    band.size = {0.0f, kCaptionHeight};
    return band;
}

}  // namespace

ek::GameObject& TutorialHintPanel::BuildCard(ek::GameObject& parent, const char* name) {
    ek::Image& card = ui::CreatePanel(parent, name, CardLayout(), kCardColor, 28.0f);
    // Presses must pass through to the play going on below.
    card.SetRaycastTarget(false);
    ek::GameObject& object = card.gameObject();
    ek::Image& caption = ui::CreatePanel(object, "Caption", CaptionLayout(), kCaptionColor, 28.0f);
    caption.SetRaycastTarget(false);
    ui::TextStyle style;
    style.fontSize = 34.0f;
    style.bold = true;
    style.color = palette::kTitle;
    ui::CreateLocalizedText(caption.gameObject(), "Text", ui::Layout::Fill(14), "", style);

    Picture(object, "CargoTarget", "Tutorial/target", {240, -85}, kTargetSize);
    Picture(object, "CargoShadow", "Tutorial/shadow", {0, -85}, kShadowSize);
    Picture(object, "CargoOnly", "Tutorial/cargo", {100, -10}, {240, 139});
    // The group fills the card, so its pictures' positions count from the same middle as the
    // others'.
    ek::GameObject& cranes =
        ui::CreateRect(object, "AllCargosWithCranes", ui::Layout::Fill()).gameObject();
    Picture(cranes, "CargoWithCrane", "Tutorial/cargo-on-crane", {20, 20}, {220, 266});
    Picture(cranes, "CargoWithCraneRotated", "Tutorial/cargo-on-crane-turned", {20, 20},
            {220, 266});
    ButtonPicture(object, "ButtonLayDown", "icons/lay-down", {100, -60});
    ButtonPicture(object, "ButtonRotate1", "icons/turn-left", {-20, 60});
    ButtonPicture(object, "ButtonRotate2", "icons/turn-right", {-140, 60});
    FingerTutorial::Create(object);
    object.SetActive(false);
    return object;
}

ek::GameObject& TutorialHintPanel::Picture(ek::GameObject& parent, const char* name,
                                           const char* picture, ek::Vec2 position, ek::Vec2 size) {
    ek::Image& image = ui::CreateImage(parent, name, ui::Layout::Centered(size, position), nullptr);
    image.SetRaycastTarget(false);
    image.SetPreserveAspect(true);
    image.gameObject().AddComponent<ek::SvgImage>().SetPicture(picture);
    image.gameObject().SetActive(false);
    return image.gameObject();
}

ek::GameObject& TutorialHintPanel::ButtonPicture(ek::GameObject& parent, const char* name,
                                                 const char* icon, ek::Vec2 position) {
    // As the rotation panel draws its buttons: a dark picture on a light round face.
    ek::Image& rim =
        ui::CreatePanel(parent, name, ui::Layout::Centered(ek::Vec2(kButtonSize), position),
                        palette::kRotationButton, kButtonSize / 2.0f);
    rim.SetRaycastTarget(false);
    // Inset by 4 on each side, the face is 92 across; its radius of 46 keeps it round.
    ek::Image& face = ui::CreatePanel(rim.gameObject(), "Face", ui::Layout::Fill(4),
                                      palette::kRotationButtonFace, kButtonSize / 2.0f - 4.0f);
    face.SetRaycastTarget(false);
    ek::GameObject& picture =
        Picture(face.gameObject(), "Picture", icon, {0, 0}, ek::Vec2(kButtonSize * 0.62f));
    picture.GetComponent<ek::Image>()->SetColor(palette::kRotationButton);
    // Picture leaves what it builds hidden; the icon stays on and the rim alone decides whether
    // the button shows.
    picture.SetActive(true);
    rim.gameObject().SetActive(false);
    return rim.gameObject();
}

// Needs a card from BuildCard with all its children in place: the hand and the caption's text are
// dereferenced as soon as they are found.
void TutorialHintPanel::Adopt(ek::GameObject& card) {
    m_Card = card.GetComponent<ek::RectTransform>();
    const auto find = [&card](const char* path) { return card.Find(path); };
    m_imgCargoOnly = find("CargoOnly");
    m_ObjAllCargosWithCranes = find("AllCargosWithCranes");
    m_imgCargoWithCrane = find("AllCargosWithCranes/CargoWithCrane");
    m_imgCargoWithCraneRotated = find("AllCargosWithCranes/CargoWithCraneRotated");
    m_imgCargoShadow = find("CargoShadow");
    m_imgCargoTarget = find("CargoTarget");
    m_imgButtonLayDown = find("ButtonLayDown");
    m_imgButtonRotate1 = find("ButtonRotate1");
    m_imgButtonRotate2 = find("ButtonRotate2");
    m_FingerTutorial = find("Finger")->GetComponent<FingerTutorial>();
    m_Text = find("Caption/Text")->GetComponent<ek::LocalizedText>();
}

ek::RectTransform& TutorialHintPanel::RectOf(ek::GameObject& object) {
    return *object.GetComponent<ek::RectTransform>();
}

void TutorialHintPanel::StopStep() {
    if (FingerTutorial* finger = m_FingerTutorial.Get()) finger->StopStep();
}

void TutorialHintPanel::SetShown(bool shown) {
    gameObject().SetActive(shown);
}

bool TutorialHintPanel::IsShown() const {
    return gameObject().ActiveSelf();
}

std::string TutorialHintPanel::Phrase() const {
    const ek::LocalizedText* text = m_Text.Get();
    return text ? text->Phrase() : "";
}

// State 0 stands for no step, so steps need other numbers. After Enter(2) a second Enter(2)
// returns false; once TutorialPanel::ShowHintPanel hides the panel and sets the state to 0,
// Enter(2) runs in full again.
bool TutorialHintPanel::Enter(int32_t state, const std::string& phrase) {
    if (m_CurState == state) return false;
    m_CurState = state;
    if (ek::LocalizedText* text = m_Text.Get()) text->SetPhrase(phrase);
    StopStep();
    ShowUprightFootprint(false);
    // Only direct children are switched off here; the caption and the hand are left as they are.
    for (ek::GameObject* child : gameObject().Children())
        if (!child->GetComponent<FingerTutorial>() && child->Name() != "Caption")
            child->SetActive(false);
    // The crane pictures need hiding one by one: Show turns their group on again for any one of
    // them, and a picture left on from an earlier step would appear with it.
    if (ek::GameObject* cranes = m_ObjAllCargosWithCranes.Get())
        for (ek::GameObject* picture : cranes->Children()) picture->SetActive(false);
    return true;
}

void TutorialHintPanel::Show(std::initializer_list<ek::GameObject*> pictures) {
    ek::GameObject* cranes = m_ObjAllCargosWithCranes.Get();
    for (ek::GameObject* picture : pictures) {
        if (!picture) continue;
        picture->SetActive(true);
        if (cranes && picture->Parent() == cranes) cranes->SetActive(true);
    }
}

void TutorialHintPanel::ShowUprightFootprint(bool upright) {
    const auto set = [](ek::GameObject* picture, const char* name, ek::Vec2 size) {
        if (!picture) return;
        picture->GetComponent<ek::SvgImage>()->SetPicture(name);
        // The box must change with the picture: 220 by 46 for the lying shadow, 80 by 46 for the
        // upright one.
        RectOf(*picture).SetSizeDelta(size);
    };
    set(m_imgCargoShadow.Get(), upright ? "Tutorial/shadow-upright" : "Tutorial/shadow",
        upright ? kUprightShadowSize : kShadowSize);
    set(m_imgCargoTarget.Get(), upright ? "Tutorial/target-upright" : "Tutorial/target",
        upright ? kUprightTargetSize : kTargetSize);
}

void TutorialHintPanel::ResizeTo(ek::Vec2 size) {
    ek::RectTransform* card = m_Card.Get();
    if (!card) return;
    ek::TweenManager& tweens = engine().tweens();
    // Ends a resize still running, or two tweens would set the card's size against each other.
    tweens.Kill(*card);
    ek::DOSizeDelta(tweens, *card, size, kResizeSeconds);
}

}  // namespace keel
