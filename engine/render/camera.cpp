/*
 * Converts between screen and world positions through a CameraView built for each call from the
 * transform, the orthographic size and the renderer's screen size. The view is not cached, so a
 * moved camera or a resized screen counts at the next call.
 */
#include "engine/render/camera.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/renderer.h"

namespace Engine {

void Camera::Describe(FieldVisitor& v)
{
    v("orthographicSize", orthographicSize)("backgroundColor", backgroundColor)("nearClipPlane", nearClipPlane);
}

Camera* Camera::Main(Runtime& runtime) { return runtime.Service<Renderer>().MainCamera(); }

Vec2 Camera::pixelSize() const { return runtime().Service<Renderer>().ScreenSize(); }

CameraView Camera::View() const
{
    CameraView view;
    view.position = transform().position();
    view.rotation = transform().rotation();
    view.orthographicSize = orthographicSize;
    view.screen = pixelSize();
    return view;
}

Vec3 Camera::ScreenToWorld(Vec2 screen, float depth) const { return View().ToWorld(screen, depth); }

Vec2 Camera::WorldToScreen(Vec3 world) const { return View().ToScreen(world); }

Ray Camera::ScreenPointToRay(Vec2 screen) const
{
    CameraView view = View();
    // The ray starts at the near clip depth under the screen point; its direction is the same for
    // all points, as the view is orthographic.
    return Ray{view.ToWorld(screen, nearClipPlane), view.Forward().Normalized()};
}

} // namespace Engine
