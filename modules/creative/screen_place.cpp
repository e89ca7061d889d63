#include "modules/creative/screen_place.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Loomwork::Modules::CreativeSystem {
namespace {

// The map from the rectangle the element is laid out in to screen pixels: that of the nearest
// ancestor that is a canvas or has a rectangle (objects without one pass their parent's through).
Engine::UiMatrix ParentToScreen(const Engine::RectTransform& rect)
{
    for (const Engine::Transform* t = rect.transform().parent(); t; t = t->parent()) {
        const Engine::GameObject& o = t->gameObject();
        if (auto* canvas = o.GetComponent<Engine::Canvas>(); canvas && canvas->enabled()) return canvas->RootToScreen();
        if (auto* parent = o.GetComponent<Engine::RectTransform>()) return parent->LocalToScreen();
    }
    return {};
}

} // namespace

Engine::Vec3 ScreenPlace(const Engine::RectTransform& rect)
{
    Engine::Vec2 pivot = rect.LocalToScreen().Apply({0, 0});
    return {pivot.x, pivot.y, rect.transform().localPosition().z};
}

void SetScreenPlace(Engine::RectTransform& rect, Engine::Vec3 place)
{
    Engine::UiMatrix toParent;
    if (!ParentToScreen(rect).Inverse(toParent)) return;
    Engine::Vec3 now = ScreenPlace(rect);
    Engine::Vec2 shift = toParent.Apply({place.x, place.y}) - toParent.Apply({now.x, now.y});
    rect.SetAnchoredPosition3D({rect.anchoredPosition.x + shift.x, rect.anchoredPosition.y + shift.y, place.z});
}

} // namespace Loomwork::Modules::CreativeSystem
