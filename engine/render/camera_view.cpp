/*
 * Reverses the screen mapping: pixels from the screen's centre become camera-local units, then are
 * turned and moved into the world.
 */
#include "engine/render/camera_view.h"

namespace Engine {

Vec3 CameraView::ToWorld(Vec2 screenPoint, float depth) const
{
    float ppu = PixelsPerUnit();
    Vec3 local{(screenPoint.x - screen.x * 0.5f) / ppu, (screenPoint.y - screen.y * 0.5f) / ppu, depth};
    return position + rotation * local;
}

} // namespace Engine
