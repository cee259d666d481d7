/*
 * When the application goes to the background, writes the level snapshot if a level is still open,
 * then the progress record in every case.
 */
#include "levels/GamePause.h"

#include "levels/MainCameraScript.h"
#include "persistence/GameMoney.h"
#include "persistence/LevelSerializer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "session/GameManagerScript.h"

namespace keel {

void GamePause::OnApplicationPause(bool paused) {
    if (!paused) return;
    GameManagerScript* session = Session();
    // A session without a flow controller cannot say that its snapshot is closed, so its level
    // counts as open and is saved.
    const ILevelFlow* flow = session ? session->m_MainCameraScript : nullptr;
    const bool levelOpen = !flow || !flow->IsSnapshotClosed();
    // Without a level there is nothing of a level to keep.
    if (session && session->m_GlobalLevelManager && levelOpen)
        LevelSerializer::Serialize(session->m_Storage.Get(), session->m_Ship.Get(),
                                   session->m_MoveHistory.Steps());
    GameMoney::SaveFile();
}

// Looks the session up by its scene path when the handle is empty and keeps it for later calls;
// the result can still be null.
GameManagerScript* GamePause::Session() {
    if (!m_gameManager)
        if (ek::GameObject* object =
                gameObject().GetScene().Find(MainCameraScript::kGameManagerPath))
            m_gameManager = object->GetComponent<GameManagerScript>();
    return m_gameManager.Get();
}

}  // namespace keel
