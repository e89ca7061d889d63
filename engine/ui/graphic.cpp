/*
 * Finds the rectangle on the graphic's own object, afresh each call.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

} // namespace Engine
