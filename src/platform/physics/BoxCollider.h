#pragma once
#include "platform/physics/Collider.h"

namespace ek {

// An oriented box: Size() edge lengths around Center(), in the object's local space, turned
// with the object and multiplied by its lossy scale (the product of the local scales up the
// hierarchy; negative scales count by their magnitude).
class BoxCollider : public Collider {
  public:
    // The smallest edge length a box keeps, however much it is shrunk.
    static constexpr float kMinSize = 1e-3f;

    const Vec3& Size() const { return size_; }
    // Edges shorter than kMinSize become kMinSize; a non-finite size is refused (logged).
    void SetSize(const Vec3& size);
    // Moves every face outwards by `amount` (inwards when negative), so each edge grows by
    // twice the amount, never below kMinSize.
    void Inflate(float amount);

    Vec3 LocalSize() const override { return size_; }

  private:
    Vec3 size_{1.0f};
};

}  // namespace ek
