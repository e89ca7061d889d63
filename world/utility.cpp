/*
 * Animates one point of a line at constant speed, through a getter and a setter that hold the
 * line's pointer and the point's index.
 */
#include "world/utility.h"

#include "engine/render/line_renderer.h"
#include "engine/tween/tweens.h"

namespace Korvend::Core {

Engine::Tween Utility::DoLinePos(Engine::LineRenderer& line, int index, Engine::Vec3 from, Engine::Vec3 to, float dur)
{
    // Done before the tween is built, so the getter already yields `from`.
    line.SetPosition(index, from);
    Engine::LineRenderer* target = &line;
    return Engine::TweenProperty<Engine::Vec3>(
               &line, [target, index] { return target->GetPosition(index); },
               [target, index](Engine::Vec3 p) { target->SetPosition(index, p); }, to, dur)
        .SetEase(Engine::Ease::Linear);
}

void Utility::DoLineFade(Engine::LineRenderer&, Engine::Color, float) {}

} // namespace Korvend::Core
