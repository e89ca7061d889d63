#pragma once
// Sample components that do one thing again and again, so a scene shows an effect all the time:
// every `interval` seconds of game time, the first time `firstDelay` seconds after they are enabled.

#include "engine/core/component.h"
#include "engine/math/vec.h"

#include <vector>

namespace Engine {
class FloatingText;
}

namespace Samples {

class PeriodicSample : public Engine::Component {
public:
    float interval = 1;
    float firstDelay = 0;

    void OnEnable() override { StartRoutine(Repeat()); }
    void OnDisable() override { StopAllRoutines(); }

protected:
    void DescribePeriodic(Engine::FieldVisitor& v) { v("interval", interval)("firstDelay", firstDelay); }
    virtual void Fire() = 0;
    int fired() const { return _fired; }

private:
    Engine::Routine Repeat();
    int _fired = 0;
};

// Plays the ParticleSystem on its object, its start colour taken in turn from `colors`.
class RepeatBurst : public PeriodicSample {
    KORVEND_COMPONENT(RepeatBurst)
public:
    std::vector<Engine::Color> colors;
    void Describe(Engine::FieldVisitor& v) override
    {
        DescribePeriodic(v);
        v("colors", colors);
    }

protected:
    void Fire() override;
};

// Plays the FeedbackPlayer on its object.
class RepeatFeedback : public PeriodicSample {
    KORVEND_COMPONENT(RepeatFeedback)
public:
    void Describe(Engine::FieldVisitor& v) override { DescribePeriodic(v); }

protected:
    void Fire() override;
};

// Shows `values` in turn through a FloatingText (none: the one on its object), in `colors` in turn,
// at its position moved sideways by up to `spread` world units.
class RepeatNumber : public PeriodicSample {
    KORVEND_COMPONENT(RepeatNumber)
public:
    Engine::Ref<Engine::FloatingText> floatingText;
    std::vector<int> values{1, 10, 100};
    std::vector<Engine::Color> colors;
    float spread = 0.5f;
    void Describe(Engine::FieldVisitor& v) override;

protected:
    void Fire() override;
};

// Punches the scale of its object.
class RepeatPunch : public PeriodicSample {
    KORVEND_COMPONENT(RepeatPunch)
public:
    Engine::Vec3 punch{0.3f, 0.3f, 0};
    float duration = 0.4f;
    void Describe(Engine::FieldVisitor& v) override
    {
        DescribePeriodic(v);
        v("punch", punch)("duration", duration);
    }

protected:
    void Fire() override;
};

// Plays the AudioSource on its object, with a small punch to show it.
class RepeatSound : public PeriodicSample {
    KORVEND_COMPONENT(RepeatSound)
public:
    void Describe(Engine::FieldVisitor& v) override { DescribePeriodic(v); }

protected:
    void Fire() override;
};

} // namespace Samples
