#pragma once
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace ek {

class RectTransform;

// Something drawn in a control's rectangle (an image or a text). Its colour is multiplied by
// a tint that buttons and toggles set to show their state. A raycast target catches touches
// over its rectangle, whatever its colour: a fully transparent panel still blocks the game.
class Graphic : public Component {
  public:
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool catches) { raycastTarget_ = catches; }

    const Color& Tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }
    // The colour that is drawn.
    Color DrawColor() const { return color_ * tint_; }

    RectTransform* GetRectTransform() const;

  protected:
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

  private:
    Color color_{1.0f};
    Color tint_{1.0f};
    bool raycastTarget_;
};

}  // namespace ek
