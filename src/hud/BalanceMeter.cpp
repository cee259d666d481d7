/*
 * Builds the gauge from interface parts and keeps its weight, mark, phrase and load bar up to
 * date. ShowTilt stores a target in the deck's own axes and switches the mark and phrase at once.
 * LateUpdate then turns that target by the camera's yaw and eases the shown offset towards it, and
 * PlaceWeight converts the result to layout units. ShowLoad works apart from this, writing the bar
 * and its percentage directly.
 */
#include "hud/BalanceMeter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/app/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SvgImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilders.h"
#include "style/Palette.h"

namespace keel {

namespace {

namespace ui = ek::ui;

// These two sizes give a travel of (200 - 44) / 2 - 4 = 74 units from the middle.
constexpr float kDeckSize = 200.0f;
constexpr float kWeightSize = 44.0f;
// The weight's centre stays inside the gauge's rim.
constexpr float kWeightTravel = (kDeckSize - kWeightSize) * 0.5f - 4.0f;
// A shown offset this close to the middle counts as the middle (the level ring).
constexpr float kMiddle = 1e-4f;

ek::Image& Picture(ek::GameObject& parent, const char* name, const ui::Layout& layout,
                   const char* picture) {
    // The image starts without a texture, as the SvgImage added to it supplies the picture. It
    // takes no raycasts, so the gauge doesn't catch touches meant for what lies behind it.
    ek::Image& image = ui::CreateImage(parent, name, layout, nullptr);
    image.SetRaycastTarget(false);
    image.gameObject().AddComponent<ek::SvgImage>().SetPicture(picture);
    return image;
}

ui::TextStyle Caption(float size) {
    ui::TextStyle style;
    style.fontSize = size;
    style.bold = true;
    style.wrap = false;
    style.color = palette::kBodyText;
    return style;
}

}  // namespace

BalanceMeter& BalanceMeter::Create(ek::GameObject& place) {
    BalanceMeter& meter = place.AddComponent<BalanceMeter>();
    ek::Image& deck = Picture(place, "Deck", ui::Layout::At(ui::kTop, {0, 0}, ek::Vec2(kDeckSize)),
                              "hud/balance-deck");
    ek::Image& weight = Picture(deck.gameObject(), "Weight",
                                ui::Layout::Centered(ek::Vec2(kWeightSize)), "hud/balance-weight");
    meter.m_Weight = weight.GetRectTransform();
    meter.m_Radius = kWeightTravel;

    ek::Image& plate =
        ui::CreatePanel(place, "State", ui::Layout::At(ui::kTop, {0, -212}, {280, 52}),
                        palette::kGaugePlate, 12.0f);
    plate.SetRaycastTarget(false);
    ek::Image& mark = Picture(plate.gameObject(), "Mark",
                              ui::Layout::At(ui::kLeft, {8, 0}, {40, 40}), "hud/mark-level");
    meter.m_Mark = mark.gameObject().GetComponent<ek::SvgImage>();
    ui::TextStyle stateStyle = Caption(30.0f);
    stateStyle.align = ek::TextAlign::MiddleLeft;
    meter.m_State = &ui::CreateLocalizedText(
        plate.gameObject(), "Text", ui::Layout::Stretch(58, 0, 8, 0), kPhraseLevel, stateStyle);

    ek::Image& bar = ui::CreatePanel(place, "Load", ui::Layout::At(ui::kTop, {0, -272}, {280, 40}),
                                     palette::kGaugePlate, 10.0f);
    bar.SetRaycastTarget(false);
    // The fill starts with both horizontal anchors at the left edge, so it has no width. ShowLoad
    // widens it by moving the right anchor alone, which needs no knowledge of the bar's size.
    ui::Layout fillLayout = ui::Layout::Stretch(0, 0, 0, 0);
    fillLayout.anchorMax = {0.0f, 1.0f};
    ek::Image& fill =
        ui::CreatePanel(bar.gameObject(), "Fill", fillLayout, palette::kGaugeFill, 10.0f);
    fill.SetRaycastTarget(false);
    meter.m_LoadFill = &fill;
    meter.m_LoadText = &ui::CreateLocalizedText(bar.gameObject(), "Text", ui::Layout::Fill(),
                                                kPhraseLoad, Caption(26.0f));
    // Gives the phrase its number from the start, so the label reads zero before the first real
    // load arrives.
    meter.ShowLoad(0.0f);
    return meter;
}

void BalanceMeter::ShowTilt(float roll, float pitch) {
    // Turns degrees into a share of the way to the edge: 15 gives 0.5, and 45 is held at 1. A
    // value that isn't finite counts as 0, which keeps NaN out of m_Shown, where the easing would
    // carry it on forever.
    const auto share = [](float degrees) {
        return std::isfinite(degrees) ? std::clamp(degrees / kTiltAtEdge, -1.0f, 1.0f) : 0.0f;
    };
    m_Target = {share(roll), share(pitch)};
    // Judged on the target, not on the eased offset, so the mark may change before the weight gets
    // there. The margin of 1e-4 equals 0.003 degrees on each axis.
    m_bLevel = std::abs(m_Target.x) < kMiddle && std::abs(m_Target.y) < kMiddle;
    if (ek::SvgImage* mark = m_Mark.Get())
        mark->SetPicture(m_bLevel ? "hud/mark-level" : "hud/mark-tilted");
    if (ek::LocalizedText* state = m_State.Get())
        state->SetPhrase(m_bLevel ? kPhraseLevel : kPhraseTilted);
}

void BalanceMeter::ShowLoad(float fraction) {
    m_Load = std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 1.0f) : 0.0f;
    if (ek::Image* fill = m_LoadFill.Get())
        if (ek::RectTransform* rect = fill->GetRectTransform())
            rect->SetAnchors({0, 0}, {m_Load, 1});
    // Rounded to a whole percent: 0.456 shows as 46, while the bar keeps the exact share.
    if (ek::LocalizedText* text = m_LoadText.Get())
        text->SetParam1(std::to_string(static_cast<int>(std::lround(m_Load * 100.0f))));
}

void BalanceMeter::LateUpdate() {
    // The deck as the camera sees it: its x axis to the screen's right, z away from the player.
    float yaw = 0.0f;
    // Without a camera the yaw stays 0 and the deck is drawn with its bow up.
    if (const ek::Camera* camera = m_Camera.Get())
        yaw = glm::radians(ek::EulerDegreesFromQuat(camera->gameObject().Rotation()).y);
    // At a yaw of 90 degrees the camera looks to starboard, so a target of (1, 0) becomes (0, 1)
    // and the weight shows at the top.
    const ek::Vec2 onScreen(m_Target.x * std::cos(yaw) - m_Target.y * std::sin(yaw),
                            m_Target.x * std::sin(yaw) + m_Target.y * std::cos(yaw));
    // At 60 frames per second the step is about 0.13 of the remaining way. The cap of 1 stops a
    // frame longer than 1/8 s from overshooting. Unscaled time lets the weight settle even while
    // game time stands still.
    const float step = std::min(1.0f, kFollowPerSecond * engine().time().UnscaledDeltaTime());
    m_Shown += (onScreen - m_Shown) * step;
    PlaceWeight();
}

void BalanceMeter::PlaceWeight() {
    // Each axis is limited separately, so a lean of (1, 1) has length 1.41 and is drawn at (0.71,
    // 0.71). Only this copy is shortened, and m_Shown keeps its value for the easing.
    ek::Vec2 shown = m_Shown;
    // Never past the rim, whichever way both axes lean.
    if (const float length = glm::length(shown); length > 1.0f) shown /= length;
    if (ek::RectTransform* weight = m_Weight.Get()) weight->SetAnchoredPosition(shown * m_Radius);
}

}  // namespace keel
