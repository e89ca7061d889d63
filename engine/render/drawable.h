#pragma once
// Drawable: the base of world renderer components. Each frame the renderer draws every active and
// enabled one through the main camera, lower `sortingOrder` first, then in tree order.

#include "engine/core/component.h"
#include "engine/render/painter.h"

namespace Engine {

class Drawable : public Component {
public:
    int sortingOrder = 0;

    virtual void Draw(Painter& painter) = 0;

protected:
    // For derived Describe functions: the fields every drawable has.
    void DescribeDrawable(FieldVisitor& v) { v("sortingOrder", sortingOrder); }
};

} // namespace Engine
