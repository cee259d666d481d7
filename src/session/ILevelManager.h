#pragma once
// The part of the level manager that the session controller calls while a level is played.
// The logic and arcade managers implement it (they are built with the level drivers).
namespace keel {

class CustomField;

class ILevelManager {
  public:
    virtual ~ILevelManager() = default;
    // Asked after a piece was lifted off or landed on a level ship: is the stage complete?
    virtual bool CheckNextStageNeeded(CustomField& ship) = 0;
};

}  // namespace keel
