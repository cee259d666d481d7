#pragma once
// The pause screen and the back key of the hangar scene. The back key closes what is open, in
// this order: the panel that offers to replay a finished logic pack, the medal book, the pause
// screen; with nothing open it opens the pause screen and freezes the game.
//
// Build it with Create(canvas): the manager goes on the canvas object (so that it hears the
// back key while its screen is hidden) and its pause screen under it.
#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {
class GameObject;
}

namespace keel {

class FlowPanel;

class PauseManager : public ek::Component {
  public:
    static PauseManager& Create(ek::GameObject& canvasObject);

    void Update() override;

    void ButtonResume();
    void ButtonExit();
    bool IsPauseShown() const;

    ek::Handle<FlowPanel> m_PausePanel;
    // The hangar's "PanelRestartLogic"; hidden by the back key while it shows.
    ek::Handle<ek::GameObject> m_RestartLogicPanel;
    // The medal book: whether it is open, and how it closes (set by the book).
    std::function<bool()> m_IsBookOpen;
    std::function<void()> m_CloseBook;

  private:
    void HandleBackKey();
    void ShowPause();
};

}  // namespace keel
