#pragma once
// The story script of the hangar view: the first three parts are offered at once, and after
// each repair the engine driver slides in over the dimmed layer for his remark and leaves again
// at the next step of the dialogue. The orbit camera is held still while he is there.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "quest/IQuestLevel.h"

namespace ek {
class GameObject;
}

namespace keel {

class DetailManager;
class DialogLayer;

class QuestLevelAfter : public ek::Component, public IQuestLevel {
  public:
    // The character template and its picture.
    static constexpr const char* kCharacterTemplate = "questImages/SlidingPerson";
    static constexpr const char* kCharacterPicture = "questImages/Henry";
    static constexpr float kInScene = 400.0f;
    static constexpr float kOffScene = -260.0f;
    static constexpr float kHeight = 200.0f;
    static constexpr float kSlideSeconds = 1.0f;

    void OnNextDialog(int iNumDialog) override;
    void Init() override;
    void OnLight() override {}
    void OnBuyDetailButton() override {}
    bool IsNextDialogNeedWait() override { return bBlockDialog; }
    void OnDetailRepair() override;

    ek::Handle<DialogLayer> DialogPersonsLayer;
    ek::Handle<ek::GameObject> henry;
    ek::Handle<DetailManager> dm;
    bool bBlockDialog = false;

  private:
    void CharacterEnters();
    void CharacterLeaves();
    void BlockCamera(bool block);
};

}  // namespace keel
