/*
 * Builds the four round buttons and the error plate as children of one panel, then on FollowPiece
 * moves the panel's pivot to the carried piece's screen point and spreads the children round it.
 * World points go through the camera to screen pixels, the layout is worked out in pixels, and the
 * results are divided by the canvas scale to become anchored positions. Usability rests on stored
 * state, the block flags and the last lay-down answer, which SetWaitingState(false) combines
 * afresh. Visibility is separate and lives only in the button objects' active state.
 */
#include "session/PanelRotation.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SvgImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilders.h"
#include "playfield/CustomCargo.h"
#include "playfield/ShadowCell.h"
#include "session/GameManagerScript.h"
#include "session/PanelLayout.h"

namespace keel {

namespace {

namespace ui = ek::ui;

constexpr float kIconSize = 68.0f;
// The error plate sits at the top of the screen under the level caption (in a tall window under
// the HUD's top band), where it hides no cell of the storage or the deck.
constexpr ek::Vec2 kErrorPlateSize{760.0f, 64.0f};
// In canvas units, like the plate's size; FollowPiece scales both to pixels before placing the
// plate, so at a scale of 0.5 the 190 becomes 95 pixels.
constexpr float kErrorPlateFromTop = 190.0f;

// A round button: a light face that takes the taps, and the picture on it whose colour shows
// whether it can be used.
ek::Button& MakeButton(ek::GameObject& panel, const char* name, const char* picture,
                       std::function<void()> onClick) {
    ui::ButtonStyle style;
    style.background = palette::kRotationButtonFace;
    // Half the side as corner radius makes the square face a circle: 104 * 0.5 = 52.
    style.cornerRadius = PanelRotation::kButtonDiameter * 0.5f;
    const ek::Vec2 size(PanelRotation::kButtonDiameter);
    ek::Button& button = ui::CreateButton(panel, name, ui::Layout::Centered(size), ui::Plain(""),
                                          std::move(onClick), style);
    // The picture's own colour shows usability; the face only darkens while pressed.
    ek::Selectable::Colors colors;
    colors.disabled = ek::Color(1.0f);
    colors.pressed = palette::kRotationButtonFacePressed;
    button.SetColors(colors);
    // PictureOf looks this child up by the name "Picture"; under another name the image handles
    // would stay empty and the usability colour would never reach the icon.
    ek::Image& icon = ui::CreateImage(button.gameObject(), "Picture",
                                      ui::Layout::Centered(ek::Vec2(kIconSize)), nullptr);
    icon.SetRaycastTarget(false);
    icon.gameObject().AddComponent<ek::SvgImage>().SetPicture(picture);
    return button;
}

// Where the button's key cap lies from the button's centre on the screen; empty without one.
ek::Rect KeyCapFromCentre(const ek::Button& button) {
    const ek::GameObject* cap = button.gameObject().Find("KeyCap");
    const ek::RectTransform* face = button.gameObject().GetComponent<ek::RectTransform>();
    // A hidden button's cap is not active in the hierarchy either, so it claims no room in the
    // layout.
    if (!cap || !face || !cap->ActiveInHierarchy()) return {};
    const ek::RectTransform* capRect = cap->GetComponent<ek::RectTransform>();
    if (!capRect) return {};
    // Both rectangles are read at the same moment, so their difference does not depend on where
    // the button stands now and the layout can try it at other centres. A face from x 100 to 204
    // has its centre at 152; a cap starting at x 190 gives an offset of 38.
    const ek::Rect shown = capRect->ScreenRect();
    const ek::Rect buttonShown = face->ScreenRect();
    const ek::Vec2 centre =
        buttonShown.Min() + 0.5f * ek::Vec2(buttonShown.width, buttonShown.height);
    return {shown.x - centre.x, shown.y - centre.y, shown.width, shown.height};
}

ek::Image* PictureOf(ek::Button& button) {
    ek::GameObject* picture = button.gameObject().Find("Picture");
    return picture ? picture->GetComponent<ek::Image>() : nullptr;
}

// The empty optional marks that no point has come yet. Starting from a plain zero rectangle
// instead would stretch each outline to the screen's corner at 0, 0.
void Grow(std::optional<ek::Rect>& box, const ek::Vec3& screen) {
    const ek::Rect point{screen.x, screen.y, 0.0f, 0.0f};
    box = box ? Enclose(*box, point) : point;
}

// The screen outline of unit boxes round world points; `flat` boxes have no height (cells).
std::optional<ek::Rect> ScreenOutline(const ek::Camera& camera,
                                      const std::vector<ek::Vec3>& centres, bool flat) {
    static constexpr std::array<float, 2> kBoxHeights{-0.5f, 0.5f};
    static constexpr std::array<float, 1> kFlat{0.0f};
    // The two arrays differ in type, so both are viewed as spans to share one loop: a box gives 2
    // * 2 * 2 = 8 corners, a flat cell 4.
    const std::span<const float> heights = flat ? std::span<const float>(kFlat) : kBoxHeights;
    std::optional<ek::Rect> box;
    for (const ek::Vec3& c : centres)
        for (float dx : {-0.5f, 0.5f})
            for (float dz : {-0.5f, 0.5f})
                for (float dy : heights) {
                    const ek::Vec3 screen = camera.WorldToScreenPoint(c + ek::Vec3(dx, dy, dz));
                    // Corners at or behind the camera have no usable screen position and are left
                    // out. If none remains, or there were no centres, the result is empty and the
                    // caller must provide for that.
                    if (screen.z > 0.0f) Grow(box, screen);
                }
    return box;
}

std::vector<ek::Vec3> ShownShadowCells(const CustomCargo& cargo) {
    std::vector<ek::Vec3> cells;
    // Handles whose cell is gone and cells not shown now are passed over; with none left the
    // outline is empty and nothing is added to keepClear.
    for (const ek::Handle<ShadowCell>& cell : cargo.m_listShadowCells)
        if (const ShadowCell* shown = cell.Get(); shown && shown->IsShown())
            cells.push_back(shown->gameObject().Position());
    return cells;
}

}  // namespace

PanelRotation& PanelRotation::Create(ek::GameObject& canvasObject, GameManagerScript& gm) {
    // The panel has no size of its own and hangs on the canvas's bottom-left corner, the origin of
    // screen pixels, so children centred on it are measured straight from the piece's point.
    ek::RectTransform& rect = ui::CreateRect(canvasObject, "PanelRotation",
                                             ui::Layout::At(ui::kBottomLeft, {0, 0}, {0, 0}));
    rect.SetPivot({0.5f, 0.5f});
    ek::GameObject& panelObject = rect.gameObject();
    PanelRotation& panel = panelObject.AddComponent<PanelRotation>();

    // The button callbacks keep this plain pointer, so the manager must outlive the buttons.
    GameManagerScript* manager = &gm;
    ek::Button& notClock = MakeButton(panelObject, "ButtonRotateNotClock", kPictureRotateNotClock,
                                      [manager] { manager->RotateSelectedCargoNotClockwise(); });
    ek::Button& clock = MakeButton(panelObject, "ButtonRotateClock", kPictureRotateClock,
                                   [manager] { manager->RotateSelectedCargoClockwise(); });
    ek::Button& upsideDown =
        MakeButton(panelObject, "ButtonRotateUpsidedown", kPictureRotateUpsideDown,
                   [manager] { manager->RotateSelectedCargoUpsideDown(); });
    ek::Button& layDown = MakeButton(panelObject, "ButtonLayDown", kPictureLayDown,
                                     [manager] { manager->LayDownCargo(); });
    panel.m_ButtonRotateNotClock = &notClock;
    panel.m_ImageRotateNotClock = PictureOf(notClock);
    panel.m_ButtonRotateClock = &clock;
    panel.m_ImageRotateClock = PictureOf(clock);
    panel.m_ButtonRotateUpsidedown = &upsideDown;
    panel.m_ImageRotateUpsidedown = PictureOf(upsideDown);
    panel.m_ButtonLayDown = &layDown;
    panel.m_ImageLayDown = PictureOf(layDown);
    panel.m_SpriteAllowLayDown = ek::LoadPicture(kPictureLayDown);
    panel.m_SpriteNOTAllowLayDown = ek::LoadPicture(kPictureLayDownRefused);
    // Until the panel first follows a piece its buttons stand round its pivot.
    const float step = kButtonDiameter + kButtonGap;
    const auto place = [](ek::Button& button, ek::Vec2 at) {
        button.gameObject().GetComponent<ek::RectTransform>()->SetAnchoredPosition(at);
    };
    place(notClock, {-step, 0.0f});
    place(clock, {step, 0.0f});
    place(upsideDown, {0.0f, step});
    place(layDown, {0.0f, -step});

    // Two steps down is -244 units. The plate's top edge is then at -212, clear of the lay-down
    // button, whose lower edge is at -174.
    ek::Image& plate = ui::CreatePanel(panelObject, "ErrorPlate",
                                       ui::Layout::Centered(kErrorPlateSize, {0.0f, -2.0f * step}),
                                       palette::kErrorPlate, 20.0f);
    plate.SetRaycastTarget(false);
    panel.m_ErrorPlate = &plate;
    ui::TextStyle errorStyle;
    errorStyle.fontSize = 32.0f;
    errorStyle.bold = true;
    errorStyle.wrap = false;
    errorStyle.color = palette::kPlacementFault;
    panel.m_ErrorText = &ui::CreateLocalizedText(plate.gameObject(), "ErrorText",
                                                 ui::Layout::Fill(12.0f), "", errorStyle);
    // Needs both error handles set above; it also blanks the plate, which was created in its full
    // colour.
    panel.SetErrorText("");

    // Applies the default fields, nothing blocked and laying down allowed, so all four buttons
    // start usable.
    panel.SetWaitingState(false);
    panel.Show(false);
    return panel;
}

void PanelRotation::SetUsable(ek::Button* button, ek::Image* picture, bool usable) {
    if (button) button->SetInteractable(usable);
    if (picture) picture->SetColor(usable ? s_active : s_passsive);
}

void PanelRotation::ActualLayDownButton(bool allow, bool immidiate) {
    m_bLayDownPictureAllows = allow;
    // The picture is set only when it differs from the one shown, so repeating the same answer
    // changes nothing, and a picture that is not loaded leaves the present one in place.
    if (ek::Image* picture = m_ImageLayDown.Get())
        if (const auto& sprite = allow ? m_SpriteAllowLayDown : m_SpriteNOTAllowLayDown)
            if (auto* svg = picture->gameObject().GetComponent<ek::SvgImage>();
                svg && svg->Picture() != sprite)
                svg->SetPicture(sprite);
    if (immidiate)
        SetUsable(m_ButtonLayDown.Get(), m_ImageLayDown.Get(),
                  allow && !Blocked(FlagsButtons::LayDown));
    // Kept even when the button was not touched, because SetWaitingState(false) reads it to decide
    // the button's usability.
    m_LayDownButtonInteracible = allow;
}

// Ending the wait does not restore what was usable before it. Usability is worked out again from
// the stored flags, so a block or lay-down answer that arrived during the wait takes effect now.
void PanelRotation::SetWaitingState(bool waiting) {
    m_bWaiting = waiting;
    if (waiting) {
        SetUsable(m_ButtonLayDown.Get(), m_ImageLayDown.Get(), false);
        SetUsable(m_ButtonRotateClock.Get(), m_ImageRotateClock.Get(), false);
        SetUsable(m_ButtonRotateNotClock.Get(), m_ImageRotateNotClock.Get(), false);
        SetUsable(m_ButtonRotateUpsidedown.Get(), m_ImageRotateUpsidedown.Get(), false);
        return;
    }
    SetUsable(m_ButtonLayDown.Get(), m_ImageLayDown.Get(),
              !Blocked(FlagsButtons::LayDown) && m_LayDownButtonInteracible);
    // One bit governs both turning directions, so they are blocked and released together.
    const bool turns = !Blocked(FlagsButtons::RotationsClock);
    SetUsable(m_ButtonRotateClock.Get(), m_ImageRotateClock.Get(), turns);
    SetUsable(m_ButtonRotateNotClock.Get(), m_ImageRotateNotClock.Get(), turns);
    SetUsable(m_ButtonRotateUpsidedown.Get(), m_ImageRotateUpsidedown.Get(),
              !Blocked(FlagsButtons::RotationsUpsideDown));
}

// Replaces the whole mask, where the two methods below change single bits. All three reapply it
// through SetWaitingState(false), which also ends a waiting state.
void PanelRotation::SetBlockedButton(uint8_t b) {
    m_globalBlockedButtons = b;
    SetWaitingState(false);
}

void PanelRotation::AppendBlockedButton(uint8_t b) {
    m_globalBlockedButtons |= b;
    SetWaitingState(false);
}

void PanelRotation::RemoveBlockedButton(uint8_t b) {
    // The complement is computed as an int, so it is cut back to eight bits. Removing 0010 from
    // 0111 leaves 0101, and removing a bit that is not set changes nothing.
    m_globalBlockedButtons &= static_cast<uint8_t>(~b);
    SetWaitingState(false);
}

// Sets all four buttons on each call, so a bit that is clear shows its button again. Usability is
// not touched.
void PanelRotation::SetVisibilityButton(uint8_t invisibleButtons) {
    const auto show = [](const ek::Handle<ek::Button>& button, bool shown) {
        if (ek::Button* b = button.Get()) b->gameObject().SetActive(shown);
    };
    show(m_ButtonLayDown, (invisibleButtons & FlagsButtons::LayDown) == 0);
    show(m_ButtonRotateClock, (invisibleButtons & FlagsButtons::RotationsClock) == 0);
    show(m_ButtonRotateNotClock, (invisibleButtons & FlagsButtons::RotationsClock) == 0);
    show(m_ButtonRotateUpsidedown, (invisibleButtons & FlagsButtons::RotationsUpsideDown) == 0);
}

void PanelRotation::SetErrorText(const std::string& szErrorCode) {
    // The plate is blanked by colour and not deactivated, so it and the text under it stay active
    // and FollowPiece goes on placing them.
    if (ek::Image* plate = m_ErrorPlate.Get())
        plate->SetColor(szErrorCode.empty() ? ek::Color(0.0f) : palette::kErrorPlate);
    ek::LocalizedText* line = m_ErrorText.Get();
    if (!line) return;
    line->SetPhrase(szErrorCode);
    // An empty phrase leaves a text as it is: the line is cleared by hand.
    if (szErrorCode.empty())
        if (ek::Text* text = line->gameObject().GetComponent<ek::Text>()) text->SetText("");
}

void PanelRotation::Show(bool shown) {
    gameObject().SetActive(shown);
}

// Reads the panel's own flag as Show left it; an inactive canvas above does not change the answer.
bool PanelRotation::IsShown() const {
    return gameObject().ActiveSelf();
}

// Screen pixels per canvas unit. The callers divide by it, so a missing canvas or a scale that is
// not positive counts as 1. At 1.5 a 104 unit button covers 156 pixels.
float PanelRotation::CanvasScale() const {
    const ek::RectTransform* rect = gameObject().GetComponent<ek::RectTransform>();
    const ek::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    const float scale = canvas ? canvas->ScaleFactor(canvas->CurrentScreen()) : 1.0f;
    return scale > 0.0f ? scale : 1.0f;
}

void PanelRotation::PlaceAtScreenPoint(const ek::Vec2& screenPx) {
    ek::RectTransform* rect = gameObject().GetComponent<ek::RectTransform>();
    if (!rect) return;
    // Anchoring to the bottom-left corner makes the anchored position count from the origin of
    // screen pixels. At scale 2 the pixel (600, 400) becomes (300, 200).
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetAnchoredPosition(screenPx / CanvasScale());
}

void PanelRotation::CentreChildAt(ek::GameObject& child, const ek::Vec2& screenPx,
                                  const ek::Vec2& pivotPx) const {
    // Right only while the panel stands at pivotPx. With the pivot at x 500, a target of 620 and
    // scale 2, the child goes 60 units to the right.
    if (ek::RectTransform* childRect = child.GetComponent<ek::RectTransform>())
        childRect->SetAnchoredPosition((screenPx - pivotPx) / CanvasScale());
}

bool PanelRotation::IsButtonHeld() const {
    for (const ek::Handle<ek::Button>* button : {&m_ButtonRotateNotClock, &m_ButtonRotateClock,
                                                 &m_ButtonRotateUpsidedown, &m_ButtonLayDown})
        if (const ek::Button* held = button->Get(); held && held->IsPressed()) return true;
    return false;
}

// The panel's pivot is placed before its children, whose positions are offsets from it. A held
// button stops the whole update, for the plate and the other buttons too, since moving the panel
// would carry the held one along.
void PanelRotation::FollowPiece(const ek::Camera& camera, const CustomCargo& cargo) {
    // A button under the player's finger stays where it is until the finger lifts.
    if (IsButtonHeld()) return;
    const ek::Vec3 pivot = camera.WorldToScreenPoint(cargo.gameObject().Position());
    const ek::Vec2 pivotPx(pivot.x, pivot.y);
    PlaceAtScreenPoint(pivotPx);
    const ek::IVec2 screen = camera.ViewportSize();
    const float scale = CanvasScale();
    PanelLayoutInput layout;
    layout.window = {0.0f, 0.0f, static_cast<float>(screen.x), static_cast<float>(screen.y)};
    // With no corner in front of the camera the piece counts as a point at its pivot, so the
    // layout still has something to go round.
    layout.piece = ScreenOutline(camera, cargo.CubeWorldCentres(), false)
                       .value_or(ek::Rect{pivot.x, pivot.y, 0.0f, 0.0f});
    // All shown cells merge into one rectangle, so gaps between them are kept clear as well.
    if (auto shadow = ScreenOutline(camera, ShownShadowCells(cargo), true))
        layout.keepClear.push_back(*shadow);
    // These controls go into avoid, the weaker wish, and not into keepClear; the error plate is
    // placed by the same list.
    for (const ek::Handle<ek::RectTransform>& control : m_KeepClear)
        if (const ek::RectTransform* rect = control.Get();
            rect && rect->gameObject().ActiveInHierarchy())
            layout.avoid.push_back(rect->ScreenRect());
    layout.button = kButtonDiameter * scale;
    layout.gap = kButtonGap * scale;
    layout.previous = m_iArrangement;
    // The order must be that of the centres LayOutRotationButtons returns, because index i ties a
    // button to its cap and its centre.
    const std::array<ek::Button*, 4> buttons{m_ButtonRotateNotClock.Get(),
                                             m_ButtonRotateClock.Get(),
                                             m_ButtonRotateUpsidedown.Get(), m_ButtonLayDown.Get()};
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]) layout.caps[i] = KeyCapFromCentre(*buttons[i]);
    const PanelLayout placed = LayOutRotationButtons(layout);
    // Handed back as previous on the next call, which keeps the buttons from jumping between
    // equally good arrangements.
    m_iArrangement = placed.arrangement;
    const std::array<ek::Vec2, 4>& centres = placed.centres;
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]) CentreChildAt(buttons[i]->gameObject(), centres[i], pivotPx);
    // The plate is a child of the moving panel, so the pivot is subtracted from its screen place
    // to hold it still while the piece moves.
    if (ek::Image* plate = m_ErrorPlate.Get())
        CentreChildAt(plate->gameObject(),
                      PlaceErrorPlate(layout.window, kErrorPlateSize * scale,
                                      kErrorPlateFromTop * scale, layout.avoid, layout.gap)
                          .Center(),
                      pivotPx);
}

}  // namespace keel
