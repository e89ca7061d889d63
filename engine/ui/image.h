#pragma once
// Image: fills its rectangle with a PNG sprite from content/ or a procedural shape (square, rounded
// rectangle, circle, triangle). Rounded rectangles are drawn sliced: the corners keep their
// `cornerRadius` (canvas units) however the rectangle is stretched, so one small texture serves
// every panel and button.

#include "engine/render/shape_textures.h"
#include "engine/ui/graphic.h"

#include <string>

namespace Engine {

class Image : public Graphic {
    KORVEND_COMPONENT(Image)
public:
    SpriteShape shape = SpriteShape::Square;
    std::string sprite;      // a PNG under content/; when set it replaces the shape
    float cornerRadius = 24; // rounded rectangles, canvas units
    bool preserveAspect = false;

    void Describe(FieldVisitor& v) override;
    void Draw(UiDrawContext& context, const UiMatrix& toScreen, Rect rect, float alpha) override;
    Vec2 PreferredSize(FontLibrary&) override;

    // Sizes the rectangle to the sprite's pixels (as canvas units); false, with a warning, when the
    // image has no sprite or the sprite cannot be read.
    bool SetNativeSize();
    // The sprite's size in pixels; (0, 0) when it has none or it cannot be read.
    Vec2 SpriteSize();

private:
    void DrawSliced(UiDrawContext& context, const UiMatrix& toScreen, Rect rect, Color color);
    std::string _sizeOf; // the sprite whose size is kept in _spriteSize
    Vec2 _spriteSize;
};

} // namespace Engine
