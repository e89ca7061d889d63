#pragma once
// Small components for the demo and samples scenes: they show the engine at work.

#include "engine/core/component.h"
#include "engine/math/vec.h"

#include <string>

namespace Engine {

class TypeRegistry;

// Turns its object about the depth axis.
class Spinner : public Component {
    KORVEND_COMPONENT(Spinner)
public:
    float degreesPerSecond = 90;
    bool unscaled = false;
    void Describe(FieldVisitor& v) override { v("degreesPerSecond", degreesPerSecond)("unscaled", unscaled); }
    void Update() override;
};

// Walks between its start and `offset` away from it in a routine, waiting at each end, and logs
// every arrival.
class Patrol : public Component {
    KORVEND_COMPONENT(Patrol)
public:
    Vec3 offset{2, 0, 0};
    float speed = 2;
    float pause = 0.5f;
    bool logArrivals = true;
    int arrivals() const { return _arrivals; }
    void Describe(FieldVisitor& v) override
    {
        v("offset", offset)("speed", speed)("pause", pause)("logArrivals", logArrivals);
    }
    void OnEnable() override;

private:
    Routine Walk();
    Vec3 _start;
    bool _hasStart = false;
    int _arrivals = 0;
};

void RegisterSampleTypes(TypeRegistry& registry);

} // namespace Engine
