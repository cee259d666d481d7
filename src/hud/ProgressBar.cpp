/*
 * Shows a percentage as a bar that grows from the left, with an amount of money above it. Create
 * builds the parts and stores handles to them, and UpdateValues turns one pair of numbers into
 * texts, colours, the pulse of a linked button and a new goal for the fill. The fill does not
 * jump: MoveFillTo runs a tween on m_fFill, and SetFill applies its steps to the bar's right
 * anchor. Start resets colours and fill, so values are to be passed in after it.
 */
#include "hud/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "hud/PulseButton.h"
#include "persistence/MoneyFormat.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilders.h"

namespace keel {

namespace ui = ek::ui;

namespace {

// A part spanning a share of its parent (anchors min to max), no margins.
ui::Layout Band(ek::Vec2 min, ek::Vec2 max) {
    ui::Layout layout;
    layout.anchorMin = min;
    layout.anchorMax = max;
    layout.size = ek::Vec2(0.0f);
    return layout;
}

}  // namespace

ProgressBar& ProgressBar::Create(ek::GameObject& place) {
    ProgressBar& bar = place.AddComponent<ProgressBar>();
    // The title (the price) above, the bar with its percentage below.
    ek::GameObject& title =
        ui::CreateRect(place, "Background", Band({0, 0.5f}, {1, 1})).gameObject();
    // A dark pill under the price keeps it legible over the crane, the cargo and the sea.
    ui::CreatePanel(title, "Pill", ui::Layout::Centered({240, 48}), bar.BarBackGroundColor, 24.0f)
        .SetRaycastTarget(false);
    ui::TextStyle titleStyle;
    titleStyle.fontSize = 40.0f;
    titleStyle.bold = true;
    bar.m_Title = &ui::CreateText(title, "Text", ui::Layout::Fill(), "", titleStyle);
    ek::Image& background = ui::CreatePanel(place, "BarBackground", Band({0, 0}, {1, 0.5f}),
                                            bar.BarBackGroundColor, 12.0f);
    bar.m_BarBackground = &background;
    // The right anchor starts at 0, the same as the left one, so the bar has no width until
    // SetFill moves it.
    ek::Image& fill = ui::CreatePanel(background.gameObject(), "Bar", Band({0, 0}, {0, 1}),
                                      bar.BarAlertColor, 12.0f);
    bar.m_Bar = &fill;
    ui::TextStyle percentStyle;
    percentStyle.fontSize = 32.0f;
    percentStyle.bold = true;
    bar.m_Percent = &ui::CreateText(background.gameObject(), "TextProcent", ui::Layout::Fill(),
                                    "0%", percentStyle);
    return bar;
}

void ProgressBar::Start() {
    if (ek::Image* background = m_BarBackground.Get()) background->SetColor(BarBackGroundColor);
    if (ek::Image* bar = m_Bar.Get()) bar->SetColor(BarAlertColor);
    if (ek::Text* title = m_Title.Get()) title->SetColor(TextAlertColor);
    MoveFillTo(0.0f);
}

void ProgressBar::UpdateValues(float fBarValue, int32_t iMoney) {
    // NaN is caught first because clamp would hand it on; 130 becomes 100 and -5 becomes 0.
    const float p = std::isnan(fBarValue) ? 0.0f : std::clamp(fBarValue, 0.0f, 100.0f);
    if (ek::Text* percent = m_Percent.Get()) percent->SetText(FormatPercent(p));
    const bool costs = iMoney < 0;
    if (ek::Text* title = m_Title.Get()) {
        title->SetText(FormatMoney(iMoney));
        title->SetColor(costs ? TextAlertColor : TextGoodColor);
    }
    if (ek::Image* bar = m_Bar.Get()) bar->SetColor(costs ? BarAlertColor : BarColor);
    // Zero money counts as no cost and gets the good colours, but it does not pulse; neither does
    // a ship at exactly 70 %.
    SetPulse(iMoney > 0 && p > kPulseAbovePercent);
    MoveFillTo(p / 100.0f);
}

void ProgressBar::SetFill(float fill) {
    m_fFill = fill;
    if (ek::Image* bar = m_Bar.Get())
        if (auto* rect = bar->gameObject().GetComponent<ek::RectTransform>())
            rect->SetAnchorMax({fill, 1.0f});
}

void ProgressBar::MoveFillTo(float fill) {
    // Two tweens on m_fFill would pull it to different goals. The new one begins at the value
    // drawn now, so a change in mid-move does not jump.
    if (ek::Tween* running = m_FillTween.Get()) running->Kill();
    // Real time: the bar follows the ship also behind a panel.
    m_FillTween = engine()
                      .tweens()
                      .To<float>(
                          *this, [this] { return m_fFill; }, [this](const float& f) { SetFill(f); },
                          fill, kFillSeconds)
                      .SetUnscaled();
}

void ProgressBar::SetPulse(bool on) {
    // Acts on a change alone, since UpdateValues may ask for the same state many times in a row.
    if (on == m_bPulsing) return;
    m_bPulsing = on;
    PulseButton* pulse = m_PulseButton.Get();
    if (!pulse) return;
    if (on)
        pulse->StartAnimation();
    else
        pulse->StopAnimation();
}

}  // namespace keel
