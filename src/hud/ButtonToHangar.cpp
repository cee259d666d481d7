/*
 * Builds the hangar button and raises its badge and notice when at least one repair can be paid
 * for. Create lays out the parts with badge and notice hidden, and they stay so until
 * NotifyChangeMoney is called. That method asks SceneFlow for the count afresh each time. The
 * badge's own active flag is the only memory of the last answer, and it decides whether the button
 * nods.
 */
#include "hud/ButtonToHangar.h"

#include <filesystem>

#include "platform/app/Engine.h"
#include "platform/render/SvgPicture.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SvgImage.h"
#include "platform/ui/UIBuilders.h"
#include "run/SceneFlow.h"
#include "style/Palette.h"

namespace keel {

namespace {

namespace ui = ek::ui;

constexpr const char* kIcon = "icons/hangar";
constexpr ek::Color kBadge{0.86f, 0.18f, 0.16f, 1.0f};
constexpr ek::Color kNoticeBack{0.06f, 0.1f, 0.16f, 0.85f};

void AddIcon(ek::GameObject& face) {
    // Created fully transparent, so that a missing picture leaves an empty space and not a white
    // square. The colour turns opaque only once the file exists and has loaded.
    ek::Image& icon = ui::CreateImage(face, "Icon", ui::Layout::At(ui::kTop, {0, -6}, {76, 76}),
                                      nullptr, ek::Color(1.0f, 1.0f, 1.0f, 0.0f));
    icon.SetRaycastTarget(false);
    const std::filesystem::path file =
        ek::Engine::Get().Config().assetDir / "pictures" / (std::string(kIcon) + ".svg");
    if (!std::filesystem::exists(file) || !ek::LoadPicture(kIcon)) return;
    icon.SetColor(ek::Color(1.0f));
    icon.SetPreserveAspect(true);
    icon.gameObject().AddComponent<ek::SvgImage>().SetPicture(kIcon);
}

}  // namespace

ButtonToHangar& ButtonToHangar::Create(ek::GameObject& place, std::function<void()> toHangar) {
    ButtonToHangar& hangar = place.AddComponent<ButtonToHangar>();
    ui::ButtonStyle style;
    style.background = palette::kBlue;
    style.label.fontSize = 30.0f;
    style.label.bold = true;
    ek::Button& button = ui::CreateButton(place, "Button", ui::Layout::Fill(),
                                          ui::Phrase("Menu.hangar"), std::move(toHangar), style);
    hangar.m_Button = &button;
    // Insets the label so that the upper part of the face is left to the icon.
    if (ek::GameObject* text = button.gameObject().Find("Text"))
        if (auto* rect = text->GetComponent<ek::RectTransform>()) rect->Stretch(0, 4, 0, 80);
    AddIcon(button.gameObject());
    // A corner radius of 24 on a 48-unit square makes a disc, and the offset of 18 lets it stick
    // out past the button's corner.
    ek::Image& badge = ui::CreatePanel(
        place, "Badge", ui::Layout::At(ui::kTopRight, {18, 18}, {48, 48}), kBadge, 24);
    badge.SetRaycastTarget(false);
    ui::TextStyle mark;
    mark.fontSize = 34.0f;
    mark.bold = true;
    ui::CreateText(badge.gameObject(), "Text", ui::Layout::Fill(), "!", mark);
    badge.gameObject().SetActive(false);
    hangar.m_NotificationAvailable = &badge.gameObject();
    ek::Image& notice = ui::CreatePanel(
        place, "Notice", ui::Layout::At(ui::kLeft, {180, 0}, {380, 70}), kNoticeBack, 18);
    // With the pivot on its left edge, the notice starts 180 units from the left of `place` and
    // extends to the right.
    notice.GetRectTransform()->SetPivot({0.0f, 0.5f});
    notice.SetRaycastTarget(false);
    ui::TextStyle noticeStyle;
    noticeStyle.fontSize = 30.0f;
    noticeStyle.color = palette::kAccent;
    ui::CreateLocalizedText(notice.gameObject(), "Text", ui::Layout::Fill(8), kNoticePhrase,
                            noticeStyle);
    notice.gameObject().SetActive(false);
    hangar.m_Notice = &notice.gameObject();
    return hangar;
}

void ButtonToHangar::Start() {
    // NotifyChangeMoney is called directly by its users, so it doesn't depend on the component
    // being enabled.
    SetEnabled(false);  // nothing to do per frame
}

void ButtonToHangar::NotifyChangeMoney() {
    const bool affordable = SceneFlow::CountDetailsCanBeRepaired() > 0;
    // Must be read before the badge is switched below, or a badge just raised would look as if it
    // had been up already and the button would not nod.
    const bool wasShown = IsBadgeShown();
    if (ek::GameObject* badge = m_NotificationAvailable.Get()) badge->SetActive(affordable);
    if (ek::GameObject* notice = m_Notice.Get()) notice->SetActive(affordable);
    if (!affordable || wasShown) return;
    // The badge has just come up: the button nods once.
    if (ek::Button* button = m_Button.Get()) {
        ek::GameObject& face = button->gameObject();
        // An earlier nod may still be running. It is ended and the scale put back to 1, otherwise
        // the new nod would start from, and return to, a half-grown size.
        engine().tweens().Kill(face);
        face.SetLocalScale(ek::Vec3(1.0f));
        // Goes from 1 to 1.15 and back, 0.5 s each way, and unscaled so that it also plays while
        // game time is stopped.
        ek::DOScale(engine().tweens(), face, kPulseScale, kPulseSeconds)
            .SetLoops(2, ek::LoopType::Yoyo)
            .SetUnscaled();
    }
}

bool ButtonToHangar::IsBadgeShown() const {
    const ek::GameObject* badge = m_NotificationAvailable.Get();
    // Looks at the badge's own flag and not at its parents', so hiding the whole button doesn't
    // count as the badge going down.
    return badge && badge->ActiveSelf();
}

}  // namespace keel
