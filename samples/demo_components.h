#pragma once
// Small components for the Demo and Samples scenes: they show the engine at work.

#include "engine/core/component.h"
#include "engine/math/vec.h"

#include <string>

namespace Samples {

// Turns its object about the depth axis.
class Spinner : public Engine::Component {
    KORVEND_COMPONENT(Spinner)
public:
    float degreesPerSecond = 90;
    bool unscaled = false;
    void Describe(Engine::FieldVisitor& v) override { v("degreesPerSecond", degreesPerSecond)("unscaled", unscaled); }
    void Update() override;
};

// Walks between its start and `offset` away from it in a routine, waiting at each end, and logs
// every arrival.
class Patrol : public Engine::Component {
    KORVEND_COMPONENT(Patrol)
public:
    Engine::Vec3 offset{2, 0, 0};
    float speed = 2;
    float pause = 0.5f;
    bool logArrivals = true;
    int arrivals() const { return _arrivals; }
    void Describe(Engine::FieldVisitor& v) override
    {
        v("offset", offset)("speed", speed)("pause", pause)("logArrivals", logArrivals);
    }
    void OnEnable() override;

private:
    Engine::Routine Walk();
    Engine::Vec3 _start;
    bool _hasStart = false;
    int _arrivals = 0;
};

} // namespace Samples
