/*
 * Flies a fixed set of coin images between two points of the parent rectangle. Create makes the
 * coins once and hides them, Start draws a start delay for each, and both animations go through
 * Fly, which gives a coin its own tween sequence of waiting, appearing, moving and hiding. Fly
 * needs the delays from Start: before it has run, no coin moves.
 */
#include "hud/MoneyMoving2d.h"

#include "platform/app/Engine.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilders.h"
#include "style/Palette.h"

namespace keel {

namespace {

// With both anchors on one point the coin's place is a share of its parent, whatever the screen's
// size.
void PlaceAt(ek::RectTransform& rect, ek::Vec2 share) {
    rect.SetAnchors(share, share);
}

}  // namespace

MoneyMoving2d& MoneyMoving2d::Create(ek::GameObject& place) {
    MoneyMoving2d& moving = place.AddComponent<MoneyMoving2d>();
    for (int i = 0; i < kCoins; ++i) {
        ek::Image& coin = ek::ui::CreatePanel(place, "Coin" + std::to_string(i),
                                              ek::ui::Layout::Centered(ek::Vec2(kCoinSize)),
                                              palette::kAccent, kCoinSize / 2.0f);
        coin.SetRaycastTarget(false);
        coin.gameObject().SetActive(false);
        moving.m_curImage.emplace_back(&coin);
    }
    return moving;
}

void MoneyMoving2d::Start() {
    m_Delays.clear();
    for (size_t i = 0; i < m_curImage.size(); ++i)
        m_Delays.push_back(kLatestStart * engine().random().Value01());
}

void MoneyMoving2d::DirectAnimation() {
    Fly(m_target, m_destination);
}

void MoneyMoving2d::BackAnimation() {
    Fly(m_destination, m_target);
}

void MoneyMoving2d::Fly(ek::Vec2 from, ek::Vec2 to) {
    ek::TweenManager& tweens = engine().tweens();
    for (size_t i = 0; i < m_curImage.size() && i < m_Delays.size(); ++i) {
        ek::Image* coin = m_curImage[i].Get();
        auto* rect = coin ? coin->gameObject().GetComponent<ek::RectTransform>() : nullptr;
        if (!rect) continue;
        // Ends the coin's earlier flight, so that two sequences do not move it at once.
        tweens.Kill(coin->gameObject());
        ek::GameObject& object = coin->gameObject();
        const ek::Handle<ek::RectTransform> handle(rect);
        // Real time: the coins fly on while the next ship's panel freezes the game.
        ek::Sequence& flight = tweens.CreateSequence(object);
        flight.AppendInterval(m_Delays[i]);
        // The callbacks hold a handle and look it up again when they run, as the coin may be gone
        // by then.
        flight.AppendCallback([handle, from] {
            if (ek::RectTransform* r = handle.Get()) {
                PlaceAt(*r, from);
                r->gameObject().SetActive(true);
            }
        });
        // Halfway, t = 0.5 puts a coin flying between the default points at (0.36, 0.685).
        flight.Append(tweens.To<float>(
            object, [] { return 0.0f; },
            [handle, from, to](const float& t) {
                if (ek::RectTransform* r = handle.Get()) PlaceAt(*r, glm::mix(from, to, t));
            },
            1.0f, kFlightSeconds));
        flight.AppendCallback([handle] {
            if (ek::RectTransform* r = handle.Get()) r->gameObject().SetActive(false);
        });
        flight.SetUnscaled();
    }
}

}  // namespace keel
