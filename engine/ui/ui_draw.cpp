/*
 * Keeps a stack of nested clip rectangles and applies the top one to the SDL renderer. Each change
 * flushes the painter first, since batched quads belong to the clip they were added under.
 */
#include "engine/ui/ui_draw.h"

#include <cmath>

namespace Engine {

UiDrawContext::~UiDrawContext()
{
    // Clips left on the stack must not outlive this context in the renderer.
    if (_clips.empty()) return;
    _clips.clear();
    ApplyClip();
}

bool UiDrawContext::PushClip(Rect screen)
{
    Rect clip = _clips.empty() ? screen : Intersect(_clips.back(), screen);
    // Under half a pixel nothing is pushed, so a caller that gets false must not pop.
    if (clip.width < 0.5f || clip.height < 0.5f) return false;
    _clips.push_back(clip);
    ApplyClip();
    return true;
}

void UiDrawContext::PopClip()
{
    if (_clips.empty()) return;
    _clips.pop_back();
    ApplyClip();
}

void UiDrawContext::ApplyClip()
{
    // What was batched under the previous clip goes out under it.
    _painter.Flush();
    SDL_Renderer* sdl = _painter.renderer();
    if (_clips.empty()) {
        SDL_RenderSetClipRect(sdl, nullptr);
        return;
    }
    const Rect& c = _clips.back();
    float screenHeight = _painter.screenSize().y;
    int x0 = int(std::floor(c.x)), x1 = int(std::ceil(c.x + c.width));
    // SDL counts y downwards. On a screen 1080 high, a clip at y 100 with height 50 covers rows
    // 930 to 980; floor and ceil round outwards to keep partly covered pixels.
    int top = int(std::floor(screenHeight - (c.y + c.height))), bottom = int(std::ceil(screenHeight - c.y));
    SDL_Rect rect{x0, top, x1 - x0, bottom - top};
    SDL_RenderSetClipRect(sdl, &rect);
}

std::array<Vec2, 4> QuadCorners(const UiMatrix& toScreen, Rect local)
{
    auto c = toScreen.Corners(local); // bottom left, top left, top right, bottom right
    return {c[1], c[2], c[3], c[0]};
}

} // namespace Engine
