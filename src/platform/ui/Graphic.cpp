/*
 * Looks the rectangle up on the graphic's own object at each call, caching nothing.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace ek {

RectTransform* Graphic::GetRectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

}  // namespace ek
