/*
 * While shakes run, every late update sums one random offset per shake and sets the object to its
 * stored rest position plus that sum, so offsets do not build up over frames. The rest position is
 * taken when the list stops being empty and written back when it empties.
 */
#include "engine/effects/camera_shaker.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

#include <algorithm>
#include <cmath>

namespace Engine {

int CameraShaker::Shake(float duration, float amplitude)
{
    // Written as negations so that NaN is refused too; 0 marks refusal, as ids start at 1.
    if (!(duration > 0) || !(amplitude > 0)) return 0;
    if (_shakes.empty()) _rest = transform().localPosition();
    _shakes.push_back({_nextId, duration, amplitude});
    return _nextId++;
}

void CameraShaker::Stop(int id)
{
    if (std::erase_if(_shakes, [id](const Active& s) { return s.id == id; }) && _shakes.empty()) Rest();
}

void CameraShaker::StopAll()
{
    if (_shakes.empty()) return;
    _shakes.clear();
    Rest();
}

void CameraShaker::Rest() { transform().SetLocalPosition(_rest); }

void CameraShaker::LateUpdate()
{
    if (_shakes.empty()) return;
    float dt = runtime().time().deltaTime;
    for (Active& s : _shakes) s.elapsed += dt;
    std::erase_if(_shakes, [](const Active& s) { return s.elapsed >= s.duration; });
    if (_shakes.empty()) return Rest();

    Random& random = runtime().random();
    Vec3 offset;
    for (const Active& s : _shakes) {
        float reach = s.amplitude * (1 - s.elapsed / s.duration);
        float angle = random.Range(0.0f, 2 * Pi);
        // The square root spreads the points evenly over the disc instead of crowding its centre.
        float distance = reach * std::sqrt(random.Value());
        offset += Vec3{std::cos(angle) * distance, std::sin(angle) * distance, 0};
    }
    transform().SetLocalPosition(_rest + offset);
}

} // namespace Engine
