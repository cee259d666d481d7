#pragma once
// What the touch handler needs of a bonus object in the play scene: a component on an object
// (or above a collider) tagged "Bonus" that is used by a tap.

namespace keel {

class ITouchBonus {
  public:
    virtual ~ITouchBonus() = default;
    virtual void OnClickBonus() = 0;
};

}  // namespace keel
