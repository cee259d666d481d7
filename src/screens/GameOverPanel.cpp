/*
 * Runs the window shown after a loss, with a restart button and, on some showings, a rescue earned
 * by watching a rewarded ad. Create builds the widgets, ShowPanel decides whether the rescue is
 * offered, OnClickAds starts the ad, and OnAdResult leads to Rescue once the reward and the end of
 * the ad have both been reported. The counter m_iShowing ties an ad result to the request it
 * belongs to, so late answers are dropped. Update uncovers the rescue when an ad becomes ready.
 */
#include "screens/GameOverPanel.h"

#include <spdlog/spdlog.h>

#include "persistence/GameMoney.h"
#include "platform/app/Engine.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilders.h"
#include "run/ConfigSingleton.h"
#include "screens/Screen.h"
#include "screens/TextOnRestartLevel.h"
#include "style/Palette.h"

namespace keel {

namespace {

namespace ui = ek::ui;

// The width leaves 1180 - 820 = 360 units beside the buttons, 180 on each side when centred.
constexpr ek::Vec2 kWindowSize{1180.0f, 720.0f};
// Wide enough for the rescue's label on one line in every language.
constexpr float kButtonWidth = 820.0f;

}  // namespace

GameOverPanel& GameOverPanel::Create(ek::GameObject& canvasObject) {
    Screen& screen = Screen::Create(canvasObject, kPanelName, kTitlePhrase, kWindowSize);
    GameOverPanel& panel = screen.gameObject().AddComponent<GameOverPanel>();
    panel.globalPanel = &screen;
    screen.AddPhrase("Text", kTextPhrase, 60.0f);
    ek::Text& loss = screen.AddText("WhatLooseText", 150.0f, 33.0f);
    panel.whatLooseText = &loss.gameObject().AddComponent<TextOnRestartLevel>();

    GameOverPanel* self = &panel;
    ek::Button& rescue = screen.AddButton(
        kRescueButtonName, kRescuePhrase, palette::kOrange, [self] { self->OnClickAds(); },
        kButtonWidth);
    // The slot, not the button, is what gets switched on and off, because the cover is added to it
    // as well; hiding only the button would leave the cover behind.
    ek::GameObject& rescueSlot = *rescue.gameObject().Parent();
    panel.buttonSeeAds = &rescueSlot;
    // The cover takes the taps meant for the rescue while no ad is ready.
    ek::GameObject& cover =
        ui::CreatePanel(rescueSlot, "PanelHideAds", ui::Layout::Fill(), palette::kNoAdCover, 26.0f)
            .gameObject();
    ui::TextStyle coverStyle;
    coverStyle.fontSize = 34.0f;
    coverStyle.color = palette::kNoAdText;
    ui::CreateLocalizedText(cover, "Text", ui::Layout::Fill(8.0f), kNoAdPhrase, coverStyle);
    panel.panelHideAds = &cover;

    panel.buttonRestart =
        &screen.AddButton(kRestartButtonName, kRestartPhrase, palette::kBlue, {}, kButtonWidth);
    return panel;
}

void GameOverPanel::ShowPanel(bool bAfterRestart) {
    Screen* panel = globalPanel.Get();
    if (!panel) {
        spdlog::error("GameOverPanel on '{}' has no panel to show", gameObject().Path());
        return;
    }
    // A new number makes any ad result still due from an earlier showing stale.
    ++m_iShowing;
    m_bRewarded = m_bAdFinished = m_bAdRunning = false;

    // The first level offers the rescue even after a restart. Elsewhere a restart rules it out,
    // and otherwise par13 is the chance: at 0.25, about one showing in four.
    const bool firstLevel = GameMoney::GetInstance().levelArcade2 == 1;
    const bool lucky =
        !bAfterRestart && engine().random().Value01() < ConfigSingleton::GetInstance().par13;
    bool offer = firstLevel || lucky;
    // Without a clear effect the player would watch an ad and get nothing for it, so the offer is
    // withdrawn.
    if (offer && !m_PerformClearBonus) {
        spdlog::warn("GameOverPanel: no clear effect is wired, so no rescue by ad is offered");
        offer = false;
    }
    if (ek::GameObject* rescue = buttonSeeAds.Get()) rescue->SetActive(offer);
    SetCovered(!offer || !AdManager::IsReadyReward());
    panel->Open();
    if (TextOnRestartLevel* text = whatLooseText.Get()) text->Init();
    // Update acts only on a covered rescue, so this callback comes at most once per showing,
    // either here or there.
    if (offer && !IsRescueCovered() && m_OnRescueReady) m_OnRescueReady();
}

void GameOverPanel::OnClickAds() {
    // The m_bAdRunning test stops a second tap from requesting another ad while one is running.
    if (!IsShown() || !IsRescueOffered() || IsRescueCovered() || m_bAdRunning) return;
    if (m_OnRescueAsked) m_OnRescueAsked();
    m_bRewarded = m_bAdFinished = false;
    m_bAdRunning = true;
    // The state and the number are set before the request, so a result delivered during the call
    // itself would still be accepted. The handle covers the other extreme, a panel destroyed
    // before the ad answers.
    const uint64_t showing = ++m_iShowing;
    ek::Handle<GameOverPanel> self(this);
    AdManager::ShowReward([self, showing](ResultOfAdv result) {
        if (GameOverPanel* panel = self.Get()) panel->OnAdResult(showing, result);
    });
}

void GameOverPanel::OnAdResult(uint64_t showing, ResultOfAdv result) {
    // Hiding or reopening the panel changes m_iShowing, so a result carrying the old number stops
    // here.
    if (showing != m_iShowing || !m_bAdRunning || !IsShown()) {
        spdlog::info("GameOverPanel: an ad result arrived after its showing; ignored");
        return;
    }
    // The reward has to come first, followed by a second result that ends the ad. Rewarded alone
    // only sets a flag, so the rescue waits until the ad is over. An end without a reward leaves
    // the rescue covered until the next ShowPanel.
    if (result == ResultOfAdv::Rewarded) {
        m_bRewarded = true;
    } else {
        m_bAdFinished = true;
        m_bAdRunning = false;
        SetCovered(true);
    }
    if (m_bRewarded && m_bAdFinished) Rescue();
}

void GameOverPanel::Rescue() {
    // Hiding first closes the window before the clear effect runs and makes further ad results
    // stale.
    Hide();
    if (m_PerformClearBonus) m_PerformClearBonus();
    GameMoney& money = GameMoney::GetInstance();
    ++money.m_iBonusGameoverCount;
    // Saved after the increment, so the stored count includes this rescue.
    GameMoney::SaveFile();
}

void GameOverPanel::Hide() {
    IgnorePendingAd();
    if (Screen* panel = globalPanel.Get()) panel->Close();
}

// The ad itself isn't stopped; its result merely no longer matches.
void GameOverPanel::IgnorePendingAd() {
    ++m_iShowing;
    m_bAdRunning = false;
}

void GameOverPanel::Update() {
    // A cover put up because no ad was ready lifts once one is; after an ad it stays.
    if (m_bAdRunning || m_bAdFinished || !IsRescueOffered() || !IsRescueCovered()) return;
    if (!AdManager::IsReadyReward()) return;
    SetCovered(false);
    if (m_OnRescueReady) m_OnRescueReady();
}

bool GameOverPanel::IsShown() const {
    const Screen* panel = globalPanel.Get();
    return panel && panel->IsShown();
}

bool GameOverPanel::IsRescueOffered() const {
    const ek::GameObject* rescue = buttonSeeAds.Get();
    return rescue && rescue->ActiveSelf();
}

bool GameOverPanel::IsRescueCovered() const {
    const ek::GameObject* cover = panelHideAds.Get();
    return cover && cover->ActiveSelf();
}

void GameOverPanel::SetCovered(bool covered) {
    if (ek::GameObject* cover = panelHideAds.Get()) cover->SetActive(covered);
}

}  // namespace keel
