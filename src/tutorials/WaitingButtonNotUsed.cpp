/*
 * Shows a row of dots that fade out and in again for as long as a wait lasts. Create leaves the
 * row hidden; StartWaiting shows it and makes the fades on the first call, keeping their handles
 * for later calls. StopWaiting hides the row and pauses the fades, so the next start carries on
 * from where they stood.
 */
#include "tutorials/WaitingButtonNotUsed.h"

#include <string>

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilders.h"
#include "platform/ui/UITweens.h"
#include "style/Palette.h"

namespace keel {

namespace ui = ek::ui;

namespace {

constexpr float kDotSize = 22.0f;
constexpr float kDotGap = 38.0f;

}  // namespace

WaitingButtonNotUsed& WaitingButtonNotUsed::Create(ek::GameObject& parent) {
    ek::GameObject& row =
        ui::CreateRect(parent, "WaitingDots", ui::Layout::Centered({3 * kDotGap, kDotSize}))
            .gameObject();
    WaitingButtonNotUsed& waiting = row.AddComponent<WaitingButtonNotUsed>();
    for (size_t i = 0; i < waiting.m_arrPoints.size(); ++i) {
        // Index 1 sits in the middle: 0, 1 and 2 give -38, 0 and 38.
        const float x = (static_cast<float>(i) - 1.0f) * kDotGap;
        ek::Image& dot = ui::CreatePanel(row, "Point" + std::to_string(i),
                                         ui::Layout::Centered(ek::Vec2(kDotSize), {x, 0.0f}),
                                         palette::kTitle, kDotSize / 2.0f);
        dot.SetRaycastTarget(false);
        waiting.m_arrPoints[i] = &dot;
    }
    row.SetActive(false);
    return waiting;
}

void WaitingButtonNotUsed::StartWaiting() {
    gameObject().SetActive(true);
    ek::TweenManager& tweens = engine().tweens();
    for (size_t i = 0; i < m_arrPoints.size(); ++i) {
        // A fade already held is reused; making another on a restart would leave two working on
        // the same dot.
        if (!m_arrAnimations[i]) {
            ek::Image* dot = m_arrPoints[i].Get();
            if (!dot) continue;
            // Yoyo plays every second pass backwards, so the dot fades in again instead of jumping
            // back.
            m_arrAnimations[i] = ek::DOFade(tweens, *dot, 0.0f, kFadeSeconds)
                                     .SetEase(ek::Ease::InQuad)
                                     .SetLoops(-1, ek::LoopType::Yoyo)
                                     .SetDelay(kOffsets[i]);
        }
        m_arrAnimations[i].Play();
    }
}

void WaitingButtonNotUsed::StopWaiting() {
    gameObject().SetActive(false);
    for (const ek::TweenHandle& fade : m_arrAnimations) fade.Pause();
}

}  // namespace keel
