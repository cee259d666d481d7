/*
 * Builds the pause screen and decides what the back key does, both while that screen is open and
 * while no screen is. With the pause open, back resumes; otherwise the idle action registered with
 * the scene's ScreenStack closes the restart panel or the book, or opens the pause. The button and
 * key actions reach the manager through a handle, so they do nothing once it is gone.
 */
#include "screens/PauseManager.h"

#include <spdlog/spdlog.h>

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "screens/PlayScreens.h"
#include "screens/Screen.h"
#include "screens/ScreenStack.h"

namespace keel {

namespace {

constexpr ek::Vec2 kWindowSize{880.0f, 560.0f};
constexpr float kButtonWidth = 640.0f;

}  // namespace

PauseManager& PauseManager::Create(ek::GameObject& canvasObject) {
    PauseManager& manager = canvasObject.AddComponent<PauseManager>();
    Screen& panel = Screen::Create(canvasObject, "PausePanel", phrases::kPauseTitle, kWindowSize);
    panel.AddPhrase("Text", phrases::kPauseText, 60.0f);
    ek::Handle<PauseManager> self(&manager);
    panel.AddButton(
        "ButtonResume", phrases::kPauseResume, palette::kGreen,
        [self] {
            if (PauseManager* pause = self.Get()) pause->ButtonResume();
        },
        kButtonWidth);
    panel.AddButton(
        "ButtonExit", phrases::kPauseExit, palette::kGrey,
        [self] {
            if (PauseManager* pause = self.Get()) pause->ButtonExit();
        },
        kButtonWidth);
    panel.m_OnBack = [self] {
        if (PauseManager* pause = self.Get()) pause->ButtonResume();
    };
    manager.m_PausePanel = &panel;
    // The idle action belongs to the scene's stack, not to this canvas, so it may be called when
    // the manager no longer exists.
    ScreenStack::Of(canvasObject.GetScene()).SetIdleBackKey([self] {
        if (PauseManager* pause = self.Get()) pause->BackWithNoScreenOpen();
    });
    return manager;
}

// One press handles one thing, in this order: an active restart panel is hidden, else an open book
// is closed, else the pause opens. With both panel and book open, the book needs a second press.
void PauseManager::BackWithNoScreenOpen() {
    if (ek::GameObject* restart = m_RestartLogicPanel.Get(); restart && restart->ActiveSelf()) {
        restart->SetActive(false);
    } else if (m_IsBookOpen && m_IsBookOpen()) {
        if (m_CloseBook) m_CloseBook();
    } else {
        ShowPause();
    }
}

void PauseManager::ShowPause() {
    Screen* panel = m_PausePanel.Get();
    if (!panel) {
        spdlog::error("PauseManager: the hangar has no pause screen");
        return;
    }
    panel->Open();
}

void PauseManager::ButtonResume() {
    // This check also proves that the handle is live, which the unchecked access below relies on.
    if (!IsPauseShown()) return;
    m_PausePanel->Close();
}

void PauseManager::ButtonExit() {
    engine().Quit();
}

bool PauseManager::IsPauseShown() const {
    const Screen* panel = m_PausePanel.Get();
    return panel && panel->IsShown();
}

}  // namespace keel
