/*
 * Two small motions, and the registration of the components that belong with them. Spinner adds a
 * turn scaled by the frame time at each update, while Patrol starts a routine when enabled that
 * alternates between two local positions.
 */
#include "engine/samples/demo_components.h"

#include "engine/samples/drag_strip.h"

#include "engine/content/type_registry.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace Engine {

void Spinner::Update()
{
    const Time& t = runtime().time();
    float dt = unscaled ? t.unscaledDeltaTime : t.deltaTime;
    transform().SetLocalRotation(transform().localRotation() * Quat::AngleAxis(degreesPerSecond * dt, {0, 0, 1}));
}

void Patrol::OnEnable()
{
    // Taken on the first enabling only. Taking it again while the object is away from home would
    // shift the whole path.
    if (!_hasStart) {
        _start = transform().localPosition();
        _hasStart = true;
    }
    StartRoutine(Walk());
}

Routine Patrol::Walk()
{
    bool outward = true;
    for (;;) {
        Vec3 from = transform().localPosition();
        Vec3 to = outward ? _start + offset : _start;
        float distance = (to - from).Length();
        float travelled = 0;
        // A zero distance skips the loop, so the division below never sees zero. A speed of 0 or
        // less skips it too, and the object is then put straight at its goal.
        while (travelled < distance && speed > 0) {
            travelled += speed * runtime().time().deltaTime;
            // Capped at 1 so that a long frame cannot overshoot: with a distance of 2, a travelled
            // of 2.3 still gives the end point.
            transform().SetLocalPosition(Lerp(from, to, std::min(1.0f, travelled / distance)));
            co_await NextFrame{};
        }
        transform().SetLocalPosition(to);
        ++_arrivals;
        if (logArrivals)
            Log::Info(gameObject().name() + " arrived " + (outward ? "out" : "home") + " at " +
                      std::to_string(runtime().time().time).substr(0, 5) + " s");
        outward = !outward;
        co_await WaitForSeconds{pause};
    }
}

void RegisterSampleTypes(TypeRegistry& registry)
{
    registry.RegisterComponent<Spinner>();
    registry.RegisterComponent<Patrol>();
    registry.RegisterComponent<DragStrip>();
}

} // namespace Engine
