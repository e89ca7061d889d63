#pragma once
// Text: a label in its rectangle. `fontSize` is in canvas units, so texts keep their proportion on
// every screen; the text is rasterised (through the renderer's text cache) once per change of text,
// font, size or wrapping width, and a colour change costs nothing. With `wrap` the lines break
// between words to fit the rectangle's width; `alignment` places the block in the rectangle.

#include "engine/render/text_cache.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_geometry.h"

#include <string>

namespace Engine {

class Text : public Graphic {
    KORVEND_COMPONENT(Text)
public:
    std::string text;
    std::string font = "fonts/DejaVuSans.ttf";
    float fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;

    void Describe(FieldVisitor& v) override;
    void Draw(UiDrawContext& context, const UiMatrix& toScreen, Rect rect, float alpha) override;
    // The unwrapped size of the text, canvas units.
    Vec2 PreferredSize(FontLibrary& fonts) override;

    // The pixel size the text is rasterised at on a canvas of `canvasScale` pixels per unit.
    int PixelSize(float canvasScale) const;

private:
    TextCache::Memo _drawn;
};

} // namespace Engine
