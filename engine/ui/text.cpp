/*
 * Measures and draws a label, working in whole pixels for the font and dividing by the canvas
 * scale to return to canvas units. PreferredSize looks the scale up through the element's canvas,
 * while Draw gets it from the context. Draw wraps the text, fetches its image from the cache and
 * places it as a quad in the rectangle.
 */
#include "engine/ui/text.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/text_cache.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font_library.h"
#include "engine/ui/rect_transform.h"

#include <cmath>

namespace Engine {
namespace {

TextAlignment LineAlignment(TextAnchor anchor)
{
    // The fraction is 0, 0.5 or 1, so the thresholds only need to tell these three apart.
    float x = AnchorFraction(anchor).x;
    return x < 0.25f ? TextAlignment::Left : x > 0.75f ? TextAlignment::Right : TextAlignment::Center;
}

} // namespace

void Text::Describe(FieldVisitor& v)
{
    v("text", text).File("font", font, ContentFileKind::Font)("fontSize", fontSize);
    v.Enum("alignment", alignment, TextAnchorNames);
    v("wrap", wrap);
    DescribeGraphic(v);
}

int Text::PixelSize(float canvasScale) const { return int(std::lround(fontSize * canvasScale)); }

Vec2 Text::PreferredSize(FontLibrary& fonts)
{
    auto* r = rectTransform();
    Canvas* canvas = r ? r->canvas() : nullptr;
    // Outside any canvas, one unit counts as one pixel.
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    int pixels = PixelSize(scale);
    if (text.empty() || pixels <= 0) return {0, 0};
    return fonts.Measure(font, pixels, text) / scale;
}

void Text::Draw(UiDrawContext& context, const UiMatrix& toScreen, Rect rect, float alpha)
{
    Color c = DrawColor();
    c.a *= alpha;
    float scale = context.canvasScale();
    int pixels = PixelSize(scale);
    if (text.empty() || c.a <= 0 || pixels <= 0) return;
    // Wrapping works in the pixels the text is rasterised at: the rectangle's width on the canvas.
    const std::string& shown =
        wrap && rect.width > 0 ? context.fonts().Wrap(font, pixels, text, rect.width * scale) : text;
    // _drawn persists between draws and is handed to the cache on each call.
    const TextImage* image =
        context.painter().texts().Get(_drawn, font, pixels, shown, LineAlignment(alignment), gameObject());
    if (!image) return;
    float w = float(image->width) / scale, h = float(image->height) / scale;
    Vec2 f = AnchorFraction(alignment);
    // The anchor fraction shares out the spare room: 200 units for a 120 unit text, centred,
    // shifts it by 40. A larger text makes the room negative and spills over both sides.
    Rect quad{rect.x + (rect.width - w) * f.x, rect.y + (rect.height - h) * f.y, w, h};
    context.painter().Quad(image->texture, QuadCorners(toScreen, quad), c);
}

} // namespace Engine
