#pragma once
// The book of medals: the medals of the locomotives won so far. A tap on a medal shows that
// locomotive in the hangar (or closes the book when it is the one shown). BookManager lives on
// "Canvas/BookPlacement", the area the book opens in; the book itself (bookScript) is made
// from its template the first time it opens. The back key closes it.
#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {
class GameObject;
class Image;
}  // namespace ek

namespace keel {

class QuestManager;
class bookScript;

class BookManager : public ek::Component {
  public:
    static constexpr const char* kPath = "Canvas/BookPlacement";

    void ShowBook();
    bool isBookOpen() const;
    void HideBook();

    std::function<bookScript&(ek::GameObject& parent)> prefabBook;
    ek::Handle<bookScript> bookObject;
};

class bookScript : public ek::Component {
  public:
    static constexpr float kLockedAlpha = 40.0f / 255.0f;

    void InitMedals();
    // A medal of the book was tapped: the locomotive it was won for.
    void OnClickMedal(const std::string& szMedalName);

    ek::Handle<QuestManager> qm;
    ek::Handle<BookManager> bookManager;
    ek::Handle<ek::Image> Medal3;
    ek::Handle<ek::GameObject> Medal3UnderConstruct;
};

}  // namespace keel
