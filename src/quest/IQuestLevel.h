#pragma once
// A story script of the hangar: it directs what happens at each step of a dialogue (which parts
// are offered, when the character enters and leaves, when the orbit camera is held still).
namespace keel {

class IQuestLevel {
  public:
    virtual ~IQuestLevel() = default;
    // The hangar has moved to dialogue step `iNumDialog` (1, 2, ...).
    virtual void OnNextDialog(int iNumDialog) = 0;
    // Set up; called once right after the script is attached.
    virtual void Init() = 0;
    // The hangar's fade-in has ended while a dialogue runs.
    virtual void OnLight() = 0;
    // A repair button of the hangar was pressed.
    virtual void OnBuyDetailButton() = 0;
    // True: the hangar ignores taps on the dialogue panel (the script is busy).
    virtual bool IsNextDialogNeedWait() = 0;
    // A part has just been repaired.
    virtual void OnDetailRepair() = 0;
};

}  // namespace keel
