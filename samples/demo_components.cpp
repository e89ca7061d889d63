/*
 * Moves objects in two ways: Spinner adds a small turn on every update, while Patrol runs an
 * endless routine, started on enable, that carries its position from frame to frame.
 */
#include "samples/demo_components.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace Samples {

void Spinner::Update()
{
    const Engine::Time& t = runtime().time();
    float dt = unscaled ? t.unscaledDeltaTime : t.deltaTime;
    // At 90 degrees per second a 0.02 s frame turns by 1.8 degrees, so the speed does not depend
    // on the frame rate.
    Engine::Quat step = Engine::Quat::AngleAxis(degreesPerSecond * dt, {0, 0, 1});
    transform().SetLocalRotation(transform().localRotation() * step);
}

void Patrol::OnEnable()
{
    // Taken on the first enable only; enabling again away from home must not shift the two ends.
    if (!_hasStart) {
        _start = transform().localPosition();
        _hasStart = true;
    }
    StartRoutine(Walk());
}

Engine::Routine Patrol::Walk()
{
    bool outward = true;
    for (;;) {
        Engine::Vec3 from = transform().localPosition();
        Engine::Vec3 to = outward ? _start + offset : _start;
        float distance = (to - from).Length();
        float travelled = 0;
        // A zero distance skips the loop and so the division by it; a speed of zero or less also
        // skips it, and the object jumps straight to the end.
        while (travelled < distance && speed > 0) {
            travelled += speed * runtime().time().deltaTime;
            transform().SetLocalPosition(Engine::Lerp(from, to, std::min(1.0f, travelled / distance)));
            co_await Engine::NextFrame{};
        }
        transform().SetLocalPosition(to);
        ++_arrivals;
        if (logArrivals)
            Engine::Log::Info(gameObject().name() + " arrived " + (outward ? "out" : "home") + " at " +
                              std::to_string(runtime().time().time).substr(0, 5) + " s");
        outward = !outward;
        co_await Engine::WaitForSeconds{pause};
    }
}

} // namespace Samples
