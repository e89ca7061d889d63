#pragma once
// CameraShaker: shakes its object (a camera) about the place it rested at when the first shake
// began, and puts it back exactly there when the last one ends or is stopped. Shakes overlap; each
// jolts the object by up to its amplitude (world units, in its local x-y plane), fading out over its
// duration of game time. Feedback players add one to the main camera when they first shake it.
// Anything else that moves the object while it shakes is overridden until the shake ends.

#include "engine/core/component.h"
#include "engine/math/vec.h"

#include <vector>

namespace Engine {

class CameraShaker : public Component {
    KORVEND_COMPONENT(CameraShaker)
public:
    // Returns an id for Stop.
    int Shake(float duration, float amplitude);
    void Stop(int id);
    void StopAll();
    bool isShaking() const { return !_shakes.empty(); }

    void LateUpdate() override;
    void OnDisable() override { StopAll(); }

private:
    struct Active {
        int id;
        float duration;
        float amplitude;
        float elapsed = 0;
    };
    void Rest();

    std::vector<Active> _shakes;
    Vec3 _rest;
    int _nextId = 1;
};

} // namespace Engine
