#include "tutorials/TutorialPanel.h"

#include <filesystem>

#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/SvgPicture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenTexture.h"
#include "platform/ui/SvgImage.h"
#include "platform/ui/UIBuilders.h"
#include "screens/ScreenStack.h"
#include "style/Palette.h"

namespace keel {
namespace {

namespace ui = ek::ui;

ui::TextStyle Style(float size, bool bold, ek::TextAlign align) {
    ui::TextStyle style;
    style.fontSize = size;
    style.bold = bold;
    style.color = palette::kTitle;
    style.align = align;
    return style;
}

// The engine driver at the left of the dialog box, or a plain frame without his picture.
ek::GameObject& BuildCharacter(ek::GameObject& panel) {
    ek::Image& image =
        ui::CreatePanel(panel, "Henry", ui::Layout::At(ui::kBottomLeft, {230, 40}, {420, 600}),
                        ek::Color(0.35f, 0.3f, 0.26f, 1.0f), 24.0f);
    image.SetRaycastTarget(false);
    const std::string picture = TutorialPanel::kCharacterPicture;
    const auto file = ek::Engine::Get().Config().assetDir / "pictures" / (picture + ".svg");
    if (std::filesystem::exists(file) && ek::LoadPicture(picture)) {
        image.SetColor(ek::Color(1.0f));
        image.SetCornerRadius(0.0f);
        image.SetPreserveAspect(true);
        image.gameObject().AddComponent<ek::SvgImage>().SetPicture(picture);
    }
    if (auto* rect = image.gameObject().GetComponent<ek::RectTransform>())
        rect->SetPivot({0.5f, 0.0f});
    return image.gameObject();
}

ek::LocalizedText& BuildDialogBox(ek::GameObject& panel) {
    // A band along the bottom, right of the engine driver, as high in a tall window as in a
    // wide one.
    ui::Layout band;
    band.anchorMin = {0.0f, 0.0f};
    band.anchorMax = {1.0f, 0.0f};
    band.pivot = {0.5f, 0.0f};
    band.position = {210.0f, 40.0f};
    band.size = {-500.0f, 300.0f};
    ek::Image& box = ui::CreatePanel(panel, "PanelTutorialDialog", band,
                                     ek::Color(0.09f, 0.13f, 0.19f, 0.94f), 28.0f);
    box.SetRaycastTarget(false);
    ek::LocalizedText& text = ui::CreateLocalizedText(
        box.gameObject(), "TextTutorial", ui::Layout::Stretch(40, 70, 40, 24), "",
        Style(40.0f, false, ek::TextAlign::MiddleLeft));
    ui::CreateLocalizedText(box.gameObject(), "TextContinue", ui::Layout::Stretch(40, 12, 40, 230),
                            TutorialPanel::kContinuePhrase,
                            Style(28.0f, false, ek::TextAlign::MiddleRight));
    return text;
}

ek::GameObject& BuildHintPanel(ek::GameObject& canvas, ek::Handle<ek::LocalizedText>& text) {
    ek::Image& panel = ui::CreatePanel(canvas, "tutorialPanelStepSelectCargo",
                                       ui::Layout::At(ui::kTop, {0, -170}, {1100, 130}),
                                       ek::Color(0.09f, 0.13f, 0.19f, 0.86f), 24.0f);
    panel.SetRaycastTarget(false);
    text = &ui::CreateLocalizedText(panel.gameObject(), "TextHint", ui::Layout::Fill(16), "",
                                    Style(36.0f, true, ek::TextAlign::MiddleCenter));
    panel.gameObject().SetActive(false);
    return panel.gameObject();
}

}  // namespace

TutorialPanel& TutorialPanel::Create(ek::GameObject& canvasObject) {
    ek::GameObject& panel =
        ui::CreateRect(canvasObject, kObjectName, ui::Layout::Fill()).gameObject();
    TutorialPanel& self = panel.AddComponent<TutorialPanel>();
    self.tutorialPanel = &panel;
    self.tutorialMask = &ui::CreateScreenTexture(panel, "Mask", ek::IVec2(1), true);
    ek::Handle<TutorialPanel> handle(&self);
    ui::OnTouchDown(self.tutorialMask->gameObject(), [handle](ek::Vec2) {
        if (TutorialPanel* live = handle.Get()) live->Dismiss();
    });
    self.imgHenry = &BuildCharacter(panel);
    self.tutorialText = &BuildDialogBox(panel);
    self.panelHintTutorial = &BuildHintPanel(canvasObject, self.hintText);
    panel.SetActive(false);
    return self;
}

void TutorialPanel::ShowDialog(const std::string& phrase, std::function<void()> onDismiss) {
    m_OnDismiss = std::move(onDismiss);
    if (tutorialText) tutorialText->SetPhrase(phrase);
    if (tutorialMask) m_Mask.Repaint(*tutorialMask, m_MaskScreen = engine().ScreenSize());
    tutorialPanel->SetActive(true);
    ScreenStack::Of(gameObject().GetScene()).Open(*this, {}, [] {});
}

bool TutorialPanel::IsDialogShown() const {
    return tutorialPanel && tutorialPanel->ActiveSelf();
}

void TutorialPanel::Dismiss() {
    if (!IsDialogShown()) return;
    tutorialPanel->SetActive(false);
    ScreenStack::Of(gameObject().GetScene()).Close(*this);
    std::function<void()> onDismiss = std::move(m_OnDismiss);
    m_OnDismiss = nullptr;
    if (onDismiss) onDismiss();
}

void TutorialPanel::ShowHint(const std::string& phrase) {
    if (!panelHintTutorial) return;
    if (hintText && !phrase.empty()) hintText->SetPhrase(phrase);
    panelHintTutorial->SetActive(!phrase.empty());
}

std::string TutorialPanel::HintPhrase() const {
    if (!panelHintTutorial || !panelHintTutorial->ActiveSelf() || !hintText) return "";
    return hintText->Phrase();
}

std::string TutorialPanel::DialogPhrase() const {
    return IsDialogShown() && tutorialText ? tutorialText->Phrase() : "";
}

void TutorialPanel::DrawCircle(ek::Vec2 point, bool isBig) {
    DrawCircle(point, SpotlightMask::KindOf(isBig));
}

void TutorialPanel::DrawCircle(ek::Vec2 point, SpotlightMask::SpotKind kind) {
    if (!tutorialMask) return;
    if (m_MaskScreen != engine().ScreenSize())
        m_Mask.Repaint(*tutorialMask, m_MaskScreen = engine().ScreenSize());
    m_Mask.DrawCircle(*tutorialMask, point, kind);
}

void TutorialPanel::ClearAllCircles() {
    if (tutorialMask) m_Mask.ClearAllCircles(*tutorialMask);
}

void TutorialPanel::Update() {
    if (!IsDialogShown()) return;
    // The window was resized: the holes keep their centres' places on the new screen.
    if (tutorialMask && m_MaskScreen != engine().ScreenSize())
        m_Mask.Repaint(*tutorialMask, m_MaskScreen = engine().ScreenSize());
    const ek::Input& input = engine().input();
    if (input.KeyPressed(ek::Key::Enter) || input.KeyPressed(ek::Key::Space)) Dismiss();
}

}  // namespace keel
