#include "tutorials/TutorialPanel.h"

#include <spdlog/spdlog.h>

#include <filesystem>

#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/SvgPicture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenTexture.h"
#include "platform/ui/SvgImage.h"
#include "platform/ui/UIBuilders.h"
#include "platform/ui/UITweens.h"
#include "screens/ScreenStack.h"
#include "session/PanelRotation.h"
#include "style/Palette.h"
#include "tutorials/ShadowGreenTutorial.h"
#include "tutorials/TutorialCameraRotate.h"
#include "tutorials/TutorialCameraZoom.h"
#include "tutorials/tutorialPanelStepSelectCargo.h"
#include "tutorials/tutorialPanelStepSelectCargoSecond.h"

namespace keel {
namespace {

namespace ui = ek::ui;

// The dialog's look is the hangar's story dialog: dark ink on a cream card.
const ek::Color kDialogCard{0.97f, 0.94f, 0.86f, 1.0f};
const ek::Color kDialogEdge{0.55f, 0.42f, 0.27f, 1.0f};
const ek::Color kDialogInk{0.16f, 0.14f, 0.12f, 1.0f};
const ek::Color kDialogHintInk{0.4f, 0.36f, 0.3f, 1.0f};

ui::TextStyle Style(float size, bool bold, ek::TextAlign align, ek::Color color = palette::kTitle) {
    ui::TextStyle style;
    style.fontSize = size;
    style.bold = bold;
    style.color = color;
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
    ek::Image& edge = ui::CreatePanel(panel, "PanelTutorialDialog", band, kDialogEdge, 30.0f);
    edge.SetRaycastTarget(false);
    ek::Image& box =
        ui::CreatePanel(edge.gameObject(), "Card", ui::Layout::Fill(5), kDialogCard, 26.0f);
    box.SetRaycastTarget(false);
    ek::LocalizedText& text = ui::CreateLocalizedText(
        box.gameObject(), "TextTutorial", ui::Layout::Stretch(40, 64, 40, 24), "",
        Style(40.0f, false, ek::TextAlign::MiddleLeft, kDialogInk));
    ui::CreateLocalizedText(box.gameObject(), "TextContinue", ui::Layout::Stretch(40, 12, 40, 232),
                            TutorialPanel::kContinuePhrase,
                            Style(28.0f, false, ek::TextAlign::MiddleRight, kDialogHintInk));
    return text;
}

ek::GameObject& BuildHintPanel(ek::GameObject& canvas, ek::Handle<ek::LocalizedText>& text) {
    ek::Image& panel = ui::CreatePanel(canvas, "PanelHintTutorial",
                                       ui::Layout::At(ui::kTop, {0, -170}, {1100, 130}),
                                       ek::Color(0.09f, 0.13f, 0.19f, 0.86f), 24.0f);
    panel.SetRaycastTarget(false);
    text = &ui::CreateLocalizedText(panel.gameObject(), "TextHint", ui::Layout::Fill(16), "",
                                    Style(36.0f, true, ek::TextAlign::MiddleCenter));
    panel.gameObject().SetActive(false);
    return panel.gameObject();
}

// The rotation panel places its buttons round the carried piece: it keeps off the hint line
// and the hint cards (with their captions above them), so what they show never hides a button.
void KeepRotationButtonsClear(ek::Scene& scene, std::initializer_list<ek::GameObject*> parts) {
    PanelRotation* rotation = scene.FindComponent<PanelRotation>(true);
    if (!rotation) return;
    for (ek::GameObject* part : parts) {
        if (!part) continue;
        rotation->m_KeepClear.emplace_back(part->GetComponent<ek::RectTransform>());
        if (ek::GameObject* caption = part->Find("Caption"))
            rotation->m_KeepClear.emplace_back(caption->GetComponent<ek::RectTransform>());
    }
}

}  // namespace

TutorialPanel& TutorialPanel::Create(ek::GameObject& canvasObject) {
    // The root stays active (it holds the component); its parts show and hide.
    ek::GameObject& root =
        ui::CreateRect(canvasObject, kObjectName, ui::Layout::Fill()).gameObject();
    TutorialPanel& self = root.AddComponent<TutorialPanel>();
    self.panelHintTutorial = &BuildHintPanel(root, self.hintText);
    self.m_HintPanel1 = &tutorialPanelStepSelectCargo::Create(root);
    self.m_HintPanel2 = &tutorialPanelStepSelectCargoSecond::Create(root);
    KeepRotationButtonsClear(canvasObject.GetScene(),
                             {self.panelHintTutorial.Get(), &self.m_HintPanel1->gameObject(),
                              &self.m_HintPanel2->gameObject()});
    self.m_GreenShadow = &ShadowGreenTutorial::Create(canvasObject.GetScene());

    ek::GameObject& dialog = ui::CreateRect(root, "Dialog", ui::Layout::Fill()).gameObject();
    self.tutorialPanel = &dialog;
    self.tutorialMask = &ui::CreateScreenTexture(dialog, "Mask", ek::IVec2(1), true);
    ek::Handle<TutorialPanel> handle(&self);
    ui::OnTouchDown(self.tutorialMask->gameObject(), [handle](ek::Vec2) {
        if (TutorialPanel* live = handle.Get()) live->Dismiss();
    });
    self.imgHenry = &BuildCharacter(dialog);
    self.tutorialText = &BuildDialogBox(dialog);
    dialog.SetActive(false);
    // Over the dim layer: a dialog talks about them while they play.
    self.m_CameraRotate = &TutorialCameraRotate::Create(root);
    self.m_CameraZoom = &TutorialCameraZoom::Create(root);
    return self;
}

void TutorialPanel::ShowDialog(const std::string& phrase, std::function<void()> onDismiss) {
    m_OnDismiss = std::move(onDismiss);
    if (tutorialText) tutorialText->SetPhrase(phrase);
    m_bDialogUp = true;
    if (m_bBehindPause) return;  // it comes back with the new line when the pause closes
    OpenDialogScreen();
    SlideCharacterIn();
}

void TutorialPanel::OpenDialogScreen() {
    if (tutorialMask) m_Mask.Repaint(*tutorialMask, m_MaskScreen = engine().ScreenSize());
    tutorialPanel->SetActive(true);
    const ek::Handle<TutorialPanel> self(this);
    ScreenStack::Of(gameObject().GetScene()).Open(*this, {}, [self] {
        if (TutorialPanel* live = self.Get()) live->YieldToPause();
    });
}

void TutorialPanel::SlideCharacterIn() {
    if (m_bCharacterShown || !imgHenry) return;
    m_bCharacterShown = true;
    ek::RectTransform* rect = imgHenry->GetComponent<ek::RectTransform>();
    if (!rect) return;
    rect->SetAnchoredPositionX(kCharacterFromX);
    ek::DOAnchorPosX(engine().tweens(), *rect, kCharacterX, kCharacterSlideSeconds)
        .SetEase(ek::Ease::InOutBack)
        .SetUnscaled();
}

void TutorialPanel::YieldToPause() {
    if (!m_bDialogUp || m_bBehindPause) return;
    ScreenStack& stack = ScreenStack::Of(gameObject().GetScene());
    stack.Close(*this);
    tutorialPanel->SetActive(false);
    m_bBehindPause = true;
    // With no screen open the back key is the scene's own: the pause screen.
    stack.PressBack();
    if (stack.Count() == 0) ReturnFromPause();
}

void TutorialPanel::ReturnFromPause() {
    m_bBehindPause = false;
    if (m_bDialogUp) OpenDialogScreen();
}

bool TutorialPanel::IsDialogShown() const {
    return m_bDialogUp;
}

void TutorialPanel::Dismiss() {
    if (!m_bDialogUp || m_bBehindPause) return;
    m_bDialogUp = false;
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

tutorialPanelStepSelectCargo& TutorialPanel::HintPanel1() {
    return *m_HintPanel1;
}

tutorialPanelStepSelectCargoSecond& TutorialPanel::HintPanel2() {
    return *m_HintPanel2;
}

ShadowGreenTutorial& TutorialPanel::GreenShadow() {
    // It hangs under a ship while shown and goes if that ship is ever deleted.
    if (!m_GreenShadow) m_GreenShadow = &ShadowGreenTutorial::Create(gameObject().GetScene());
    return *m_GreenShadow;
}

TutorialCameraZoom& TutorialPanel::CameraZoom() {
    return *m_CameraZoom;
}

TutorialCameraRotate& TutorialPanel::CameraRotate() {
    return *m_CameraRotate;
}

void TutorialPanel::ShowHintPanel(int which) {
    if (which < 0 || which > 2) {
        spdlog::error("TutorialPanel: no hint panel {}; both are hidden", which);
        which = 0;
    }
    const auto show = [](TutorialHintPanel& panel, bool shown) {
        if (!shown) panel.StopStep();
        // Shown again, it starts afresh from the step it is asked for next.
        if (!shown) panel.m_CurState = 0;
        panel.SetShown(shown);
    };
    show(*m_HintPanel1, which == 1);
    show(*m_HintPanel2, which == 2);
}

void TutorialPanel::OnDestroy() {
    if (ShadowGreenTutorial* shadow = m_GreenShadow.Get()) shadow->gameObject().Destroy();
}

void TutorialPanel::FitHintPanels() {
    const ek::IVec2 screen = engine().ScreenSize();
    if (screen == m_HintScreen) return;
    m_HintScreen = screen;
    // A tall window gives the canvas's width to a narrow screen: the cards grow to stay legible.
    // In a wide one they stay small, left of the storage.
    const float scale = screen.y > screen.x ? kTallHintScale : kWideHintScale;
    for (TutorialHintPanel* panel : {static_cast<TutorialHintPanel*>(m_HintPanel1.Get()),
                                     static_cast<TutorialHintPanel*>(m_HintPanel2.Get())})
        if (panel) panel->gameObject().SetLocalScale({scale, scale, 1.0f});
}

bool TutorialPanel::ContinueKeyWentDown() {
    // The screen stack's focus keeps the press keys from everything updated after it, so the
    // dialog watches them go down itself; a key already held when a dialog opens does not count.
    const ek::Input& input = engine().input();
    const bool held = input.KeyHeld(ek::Key::Enter) || input.KeyHeld(ek::Key::Space);
    const bool wentDown = held && !m_bContinueKeyHeld;
    m_bContinueKeyHeld = held;
    return wentDown;
}

void TutorialPanel::Update() {
    FitHintPanels();
    const bool continueKey = ContinueKeyWentDown();
    if (m_bBehindPause) {
        if (ScreenStack::Of(gameObject().GetScene()).Count() == 0) ReturnFromPause();
        return;
    }
    if (!m_bDialogUp) return;
    // The window was resized: the holes keep their centres' places on the new screen.
    if (tutorialMask && m_MaskScreen != engine().ScreenSize())
        m_Mask.Repaint(*tutorialMask, m_MaskScreen = engine().ScreenSize());
    if (continueKey) Dismiss();
}

}  // namespace keel
