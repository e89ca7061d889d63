#pragma once
// Camera: the orthographic, portrait view of the world. The main camera is the first active one in
// tree order; the renderer draws the world through it and clears to its background colour.

#include "engine/core/component.h"
#include "engine/math/ray.h"
#include "engine/render/camera_view.h"

namespace Engine {

class Camera : public Component {
    KORVEND_COMPONENT(Camera)
public:
    float orthographicSize = 5; // half the view height, world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    float nearClipPlane = 0.3f; // where screen rays start, in front of the camera

    void Describe(FieldVisitor& v) override;

    // The first active camera of the runtime, or null.
    static Camera* Main(Runtime& runtime);

    // The screen this camera maps onto: the render target's content size (540 x 960 without one).
    Vec2 pixelSize() const;
    float PixelsPerUnit() const { return View().PixelsPerUnit(); }
    CameraView View() const;

    // Screen pixels (origin bottom left) to the world point `depth` units in front of the camera.
    Vec3 ScreenToWorld(Vec2 screen, float depth = 0) const;
    Vec2 WorldToScreen(Vec3 world) const;
    // From the near plane through the screen point, along the camera's forward direction.
    Ray ScreenPointToRay(Vec2 screen) const;
};

} // namespace Engine
