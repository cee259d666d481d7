/*
 * Builds the pause panel with its two buttons on a canvas, then answers the back key from Update.
 * Opening the panel sets the time scale to zero and resuming sets it back to one, so panel and
 * game clock change together. No separate paused flag is kept: the panel's own visibility decides
 * what a press does.
 */
#include "levels/PauseManager.h"

#include <spdlog/spdlog.h>

#include "levels/FlowPanel.h"
#include "levels/MainCameraScript.h"
#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace keel {

namespace {

constexpr ek::Vec2 kWindowSize{880.0f, 560.0f};
constexpr float kButtonWidth = 640.0f;

}  // namespace

PauseManager& PauseManager::Create(ek::GameObject& canvasObject) {
    PauseManager& manager = canvasObject.AddComponent<PauseManager>();
    FlowPanel& panel =
        FlowPanel::Create(canvasObject, "PausePanel", MainCameraScript::kPauseTitle, kWindowSize);
    panel.AddPhrase("Text", MainCameraScript::kPauseText, 60.0f);
    // The button callbacks hold this plain pointer, so the manager has to live as long as the
    // panel's buttons.
    PauseManager* self = &manager;
    panel.AddButton(
        "ButtonResume", MainCameraScript::kPauseResume, FlowPanel::kGreen,
        [self] { self->ButtonResume(); }, kButtonWidth);
    panel.AddButton(
        "ButtonExit", MainCameraScript::kPauseExit, FlowPanel::kGrey,
        [self] { self->ButtonExit(); }, kButtonWidth);
    manager.m_PausePanel = &panel;
    return manager;
}

void PauseManager::Update() {
    if (engine().input().BackKeyPressed()) HandleBackKey();
}

void PauseManager::HandleBackKey() {
    if (ek::GameObject* restart = m_RestartLogicPanel.Get(); restart && restart->ActiveSelf()) {
        restart->SetActive(false);
    } else if (m_IsBookOpen && m_IsBookOpen()) {
        // An open book without a close function still uses up the press, so the pause screen does
        // not open over it.
        if (m_CloseBook) m_CloseBook();
    } else if (IsPauseShown()) {
        ButtonResume();
    } else {
        ShowPause();
    }
}

void PauseManager::ShowPause() {
    FlowPanel* panel = m_PausePanel.Get();
    if (!panel) {
        spdlog::error("PauseManager: the hangar has no pause screen");
        return;
    }
    // Time stops only once the panel is known to exist; otherwise the game would freeze with no
    // resume button.
    engine().time().SetTimeScale(0.0f);
    panel->Open();
}

void PauseManager::ButtonResume() {
    // This also proves the handle is not null for the call below.
    if (!IsPauseShown()) return;
    m_PausePanel->Close();
    engine().time().SetTimeScale(1.0f);
}

void PauseManager::ButtonExit() {
    engine().Quit();
}

bool PauseManager::IsPauseShown() const {
    const FlowPanel* panel = m_PausePanel.Get();
    return panel && panel->IsShown();
}

}  // namespace keel
