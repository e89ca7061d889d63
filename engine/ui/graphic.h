#pragma once
// Graphic: the base of everything a canvas draws (images, texts). It fills its object's rectangle,
// tinted by `color` times the tint of the control that owns it (a button's pressed colour) times
// the opacity of the groups above it. With `raycastTarget` it catches pointers over its rectangle.

#include "engine/core/component.h"
#include "engine/ui/ui_draw.h"

namespace Engine {

class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Set by controls (Selectable); not authored.
    Color tint = Color::White();

    // The colour it draws with before group opacity.
    Color DrawColor() const { return color * tint; }
    RectTransform* rectTransform() const;

    // Draws into `rect` (its own units), mapped to the screen by `toScreen`, at opacity `alpha`.
    virtual void Draw(UiDrawContext& context, const UiMatrix& toScreen, Rect rect, float alpha) = 0;
    // The size it would like in canvas units, for layouts and size fitters; negative when it has none.
    virtual Vec2 PreferredSize(FontLibrary&) { return {-1, -1}; }

protected:
    void DescribeGraphic(FieldVisitor& v) { v("color", color)("raycastTarget", raycastTarget); }
};

} // namespace Engine
