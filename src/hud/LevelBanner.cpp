/*
 * Shows two-line banners one after another, with a fade at both ends. Create builds a plate with
 * two texts and leaves the object inactive; Show queues lines and, when nothing else was waiting,
 * activates the object and presents them. From then on Update works by m_Age: it sets the opacity,
 * drops the front entry at the end of its life and presents the next one or switches the object
 * off. The front of m_Queue is the banner on the screen, so an empty queue means that none is
 * shown.
 */
#include "hud/LevelBanner.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilders.h"
#include "style/Palette.h"

namespace keel {

namespace {

namespace ui = ek::ui;

// 0.35 s in, 2.4 s shown and 0.35 s out make 3.1 s for one banner.
constexpr float kLifeSeconds = LevelBanner::kFadeSeconds * 2.0f + LevelBanner::kShownSeconds;

ui::TextStyle BannerText(float size, const ek::Color& color) {
    ui::TextStyle style;
    style.fontSize = size;
    style.bold = true;
    style.wrap = false;
    style.color = color;
    return style;
}

void Fade(ek::LocalizedText* text, float alpha) {
    if (!text) return;
    if (ek::Text* shown = text->gameObject().GetComponent<ek::Text>()) {
        ek::Color c = shown->GetColor();
        c.a = alpha;
        shown->SetColor(c);
    }
}

}  // namespace

LevelBanner& LevelBanner::Create(ek::GameObject& place) {
    LevelBanner& banner = place.AddComponent<LevelBanner>();
    ek::Image& plate =
        ui::CreatePanel(place, "Plate", ui::Layout::Fill(), palette::kBannerPlate, 28.0f);
    plate.SetRaycastTarget(false);
    banner.m_Plate = &plate;
    banner.m_Title =
        &ui::CreateLocalizedText(plate.gameObject(), "Title", ui::Layout::Stretch(30, 84, 30, 14),
                                 "", BannerText(64.0f, palette::kAccent));
    banner.m_Line =
        &ui::CreateLocalizedText(plate.gameObject(), "Line", ui::Layout::Stretch(30, 18, 30, 130),
                                 "", BannerText(36.0f, palette::kBodyText));
    banner.SetOpacity(0.0f);
    place.SetActive(false);
    return banner;
}

LevelBanner* LevelBanner::Find(const ek::GameObject& anyInScene) {
    ek::GameObject* place = anyInScene.GetScene().Find(kPath);
    return place ? place->GetComponent<LevelBanner>() : nullptr;
}

void LevelBanner::Show(Lines lines) {
    m_Queue.push_back(std::move(lines));
    // A banner is already running: Update presents these lines when their turn comes, and the age
    // must not be reset.
    if (m_Queue.size() > 1) return;
    m_Age = 0.0f;
    gameObject().SetActive(true);
    Present(m_Queue.front());
}

void LevelBanner::Present(const Lines& lines) {
    if (ek::LocalizedText* title = m_Title.Get()) title->Set(lines.title, lines.p1, lines.p2);
    if (ek::LocalizedText* line = m_Line.Get()) {
        line->SetPhrase(lines.line);
        if (lines.line.empty())
            if (ek::Text* text = line->gameObject().GetComponent<ek::Text>()) text->SetText("");
    }
    SetOpacity(0.0f);
}

void LevelBanner::SetOpacity(float alpha) {
    if (ek::Image* plate = m_Plate.Get()) {
        // Starts from the palette colour, not from the plate's current one, whose alpha would
        // shrink further with each call.
        ek::Color c = palette::kBannerPlate;
        c.a *= alpha;
        plate->SetColor(c);
    }
    Fade(m_Title.Get(), alpha);
    Fade(m_Line.Get(), alpha);
}

void LevelBanner::Update() {
    if (m_Queue.empty()) return;
    // Real time: a banner also runs its course while the game is frozen.
    m_Age += engine().time().UnscaledDeltaTime();
    if (m_Age >= kLifeSeconds) {
        m_Queue.pop_front();
        m_Age = 0.0f;
        if (m_Queue.empty()) {
            SetOpacity(0.0f);
            gameObject().SetActive(false);
            return;
        }
        Present(m_Queue.front());
    }
    // At an age of 0.175 s the rising share is 0.5 and the falling one far above 1, so the smaller
    // gives 0.5; in the middle both exceed 1 and the clamp holds full opacity.
    const float in = m_Age / kFadeSeconds;
    const float out = (kLifeSeconds - m_Age) / kFadeSeconds;
    SetOpacity(std::clamp(std::min(in, out), 0.0f, 1.0f));
}

}  // namespace keel
