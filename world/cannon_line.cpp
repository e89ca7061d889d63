#include "world/cannon_line.h"

#include "engine/core/game_object.h"
#include "engine/render/line_renderer.h"
#include "engine/tween/tweens.h"

namespace Korvend::World {

void CannonLine::Describe(Engine::FieldVisitor& v) { v("lineRenderer", lineRenderer); }

Engine::Tween CannonLine::DoLinePos(Engine::LineRenderer& line, int index, Engine::Vec3 from, Engine::Vec3 to,
                                    float dur)
{
    line.SetPosition(index, from);
    Engine::LineRenderer* target = &line;
    return Engine::TweenProperty<Engine::Vec3>(
               &line, [target, index] { return target->GetPosition(index); },
               [target, index](Engine::Vec3 p) { target->SetPosition(index, p); }, to, dur)
        .SetEase(Engine::Ease::Linear);
}

Engine::Tween CannonLine::Shoot(Engine::Vec3 from, Engine::Vec3 to, float dur)
{
    if (!lineRenderer) return {};
    gameObject().SetActive(true);
    lineRenderer->SetPosition(0, from);
    lineRenderer->SetPosition(1, to);
    Engine::GameObject* object = &gameObject();
    Engine::Tween tween = DoLinePos(*lineRenderer, 0, from, to, dur).SetEase(Engine::Ease::InSine);
    tween.OnComplete([object] { object->SetActive(false); });
    return tween;
}

} // namespace Korvend::World
