#include "engine/render/camera_view.h"

namespace Engine {

Vec2 CameraView::ToScreenVector(Vec3 worldDirection) const
{
    Vec3 local = rotation.Inverse() * worldDirection;
    float ppu = PixelsPerUnit();
    return {local.x * ppu, local.y * ppu};
}

Vec2 CameraView::ToScreen(Vec3 world) const
{
    Vec2 v = ToScreenVector(world - position);
    return {screen.x * 0.5f + v.x, screen.y * 0.5f + v.y};
}

Vec3 CameraView::ToWorld(Vec2 screenPoint, float depth) const
{
    float ppu = PixelsPerUnit();
    Vec3 local{(screenPoint.x - screen.x * 0.5f) / ppu, (screenPoint.y - screen.y * 0.5f) / ppu, depth};
    return position + rotation * local;
}

} // namespace Engine
