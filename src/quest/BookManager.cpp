/*
 * Shows and hides the book of medals and turns a tap on a medal into a change of locomotive.
 * ShowBook activates the placement object, makes the book if there is none yet, opens an entry on
 * the scene's screen stack and refreshes the medals; HideBook closes that entry and deactivates
 * the object. The object's active flag is itself the open state, so the two cannot disagree.
 */
#include "quest/BookManager.h"

#include <spdlog/spdlog.h>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "quest/QuestManager.h"
#include "quest/QuestTrainInfo.h"
#include "run/SceneFlow.h"
#include "screens/ScreenStack.h"

namespace keel {

void BookManager::ShowBook() {
    gameObject().SetActive(true);
    if (!bookObject && prefabBook) {
        bookScript& book = prefabBook(gameObject());
        book.bookManager = this;
        bookObject = &book;
    }
    ek::Handle<BookManager> self(this);
    ScreenStack::Of(gameObject().GetScene())
        .Open(*this, {.freezesGame = false, .blocksPlayInput = true}, [self] {
            if (BookManager* book = self.Get()) book->HideBook();
        });
    // Runs at each opening, because the book is kept between openings and the second train may
    // have been finished meanwhile.
    if (bookScript* book = bookObject.Get()) book->InitMedals();
}

bool BookManager::isBookOpen() const {
    return gameObject().ActiveSelf();
}

void BookManager::HideBook() {
    ScreenStack::Of(gameObject().GetScene()).Close(*this);
    gameObject().SetActive(false);
}

void bookScript::InitMedals() {
    const bool won = QuestTrainInfo::IsFinished(QuestTrainInfo::kSecondTrain);
    if (ek::Image* medal = Medal3.Get()) {
        ek::Color color = medal->GetColor();
        color.a = won ? 1.0f : kLockedAlpha;
        // A locked medal is plain white at alpha 40/255, about 0.16; a won one keeps its own
        // colour and turns opaque.
        if (!won) color = {1.0f, 1.0f, 1.0f, kLockedAlpha};
        medal->SetColor(color);
    }
    if (ek::GameObject* cover = Medal3UnderConstruct.Get()) cover->SetActive(!won);
}

void bookScript::OnClickMedal(const std::string& szMedalName) {
    if (!qm) {
        if (ek::GameObject* manager = gameObject().GetScene().Find(QuestManager::kObjectName))
            qm = manager->GetComponent<QuestManager>();
    }
    // The medal of the locomotive already on show just closes the book.
    if (szMedalName == SceneFlow::s_szObjectName) {
        if (BookManager* book = bookManager.Get()) book->HideBook();
        return;
    }
    if (QuestManager* manager = qm.Get())
        manager->OpenAnotherTrain(szMedalName);
    else
        spdlog::error("bookScript: the hangar has no QuestManager to show {}", szMedalName);
}

}  // namespace keel
