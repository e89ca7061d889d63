#pragma once
// Canvas: the root of a screen UI tree, drawn above the world. Its rectangle is the whole screen in
// canvas units: the screen scaled from `referenceResolution` (1080 x 1920, portrait), matching the
// width (0), the height (1) or a blend of the two (in log space) by `matchWidthOrHeight`.
// Canvases draw in `sortingOrder` (lower first, equal ones in the order they were enabled); a
// canvas below another is a root of its own and is left out of the outer one's tree.
//
// A canvas lays itself out before it is drawn and before every hit test. In a frame that is not
// drawn it also does so after the frame's updates (LateUpdate), so rectangles read right in headless
// runs without a render target too; a drawn frame lays out once, after every late update.

#include "engine/core/component.h"
#include "engine/ui/ui_geometry.h"

namespace Engine {

class Canvas : public Component {
    KORVEND_COMPONENT(Canvas)
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    void Describe(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Screen pixels per canvas unit on the current screen.
    float scaleFactor() const;
    // The canvas rectangle in canvas units, centred on its origin.
    Rect RootRect() const;
    // The map from canvas units to screen pixels.
    UiMatrix RootToScreen() const;
    Vec2 screenSize() const;
};

// Pixels per canvas unit for a screen of `screen` pixels.
float CanvasScaleFactor(Vec2 screen, Vec2 referenceResolution, float matchWidthOrHeight);

} // namespace Engine
