#pragma once
// The pause screen and the back key of the hangar scene. With no screen open, the back key
// closes what the hangar has open, in this order: the panel that offers to replay a finished
// logic pack, the medal book; with nothing of that open it opens the pause screen, which
// freezes the game. On the pause screen the back key resumes.
//
// Build it with Create(canvas): the manager goes on the canvas object and its pause screen
// under it; the scene's screen stack hands it the back key.
#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {
class GameObject;
}

namespace keel {

class Screen;

class PauseManager : public ek::Component {
  public:
    static PauseManager& Create(ek::GameObject& canvasObject);

    void ButtonResume();
    void ButtonExit();
    bool IsPauseShown() const;

    ek::Handle<Screen> m_PausePanel;
    // The hangar's "PanelRestartLogic"; hidden by the back key while it shows.
    ek::Handle<ek::GameObject> m_RestartLogicPanel;
    // The medal book: whether it is open, and how it closes (set by the book).
    std::function<bool()> m_IsBookOpen;
    std::function<void()> m_CloseBook;

  private:
    // The back key with no screen open.
    void BackWithNoScreenOpen();
    void ShowPause();
};

}  // namespace keel
