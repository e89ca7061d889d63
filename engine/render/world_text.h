#pragma once
// WorldText: a text in the world, `fontSize` world units high per line, centred vertically on its
// object and aligned left, centre or right of it. The object's scale stretches it; the text is
// rasterised again only when the text, font or pixel size changes.

#include "engine/render/drawable.h"
#include "engine/render/text_cache.h"

#include <string>

namespace Engine {

class WorldText : public Drawable {
    KORVEND_COMPONENT(WorldText)
public:
    std::string text;
    std::string font{DefaultFont};
    float fontSize = 0.5f; // world units
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::Center;

    void Describe(FieldVisitor& v) override;
    void Draw(Painter& painter) override;

    // The pixel size the text is rasterised at for `pixelsPerUnit`.
    int PixelSize(float pixelsPerUnit) const;

private:
    TextCache::Memo _drawn;
};

} // namespace Engine
