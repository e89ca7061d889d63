#pragma once
// What a UI graphic draws with: the painter, the canvas's pixels per canvas unit, and the clip
// stack of the masks it lies in.

#include "engine/render/painter.h"
#include "engine/ui/ui_geometry.h"

#include <string_view>
#include <vector>

namespace Engine {

class FontLibrary;

class UiDrawContext {
public:
    UiDrawContext(Painter& painter, FontLibrary& fonts, float canvasScale)
        : _painter(painter), _fonts(fonts), _canvasScale(canvasScale)
    {
    }
    ~UiDrawContext();

    Painter& painter() { return _painter; }
    FontLibrary& fonts() { return _fonts; }
    // Screen pixels per canvas unit.
    float canvasScale() const { return _canvasScale; }

    // Clips what follows to `screen` (pixels, origin bottom left) within the current clip; false when
    // nothing is left to draw in. Every successful push is matched by a pop.
    bool PushClip(Rect screen);
    void PopClip();
    bool clipped() const { return !_clips.empty(); }

private:
    void ApplyClip();

    Painter& _painter;
    FontLibrary& _fonts;
    float _canvasScale;
    std::vector<Rect> _clips;
};

// Texture corners in the painter's order (top left, top right, bottom right, bottom left) of a
// local rectangle mapped by `toScreen`.
std::array<Vec2, 4> QuadCorners(const UiMatrix& toScreen, Rect local);

} // namespace Engine
