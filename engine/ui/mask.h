#pragma once
// Mask: clips its object's children to its rectangle, in drawing and in hit testing (a pointer
// outside the rectangle reaches nothing beneath it). Masks nest: the clip is the intersection.
// The clip is the rectangle's screen bounds, so a rotated mask clips to its bounding box.

#include "engine/core/component.h"

namespace Engine {

class Mask : public Component {
    KORVEND_COMPONENT(Mask)
public:
    bool showMaskGraphic = true; // draw the graphics of the mask's own object

    void Describe(FieldVisitor& v) override { v("showMaskGraphic", showMaskGraphic); }
};

} // namespace Engine
