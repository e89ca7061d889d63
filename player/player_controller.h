#pragma once
// Turns touches into game actions: a finger resting holdDuration on a draggable (a game button)
// lifts it and carries it until the finger lifts; a tap on the purchase button buys; a tap
// anywhere else presses every button. Touches that begin or stay over the screen UI are ignored.
// What lies under a finger is found by camera-ray probes on the authored layer masks.

#include "engine/core/component.h"
#include "engine/core/field.h"
#include "engine/math/ray.h"
#include "engine/math/vec.h"

#include <memory>

namespace Engine {
class Camera;
class Finger;
} // namespace Engine

namespace Korvend::World {
class IClickable;
class IDraggable;
} // namespace Korvend::World

namespace Korvend::Player {

class PlayerController : public Engine::Component {
    KORVEND_COMPONENT(PlayerController)
public:
    static constexpr float ProbeDistance = 100.0f;

    Engine::LayerMask buttonLayer;    // searched for draggables
    Engine::LayerMask clickableLayer; // searched for clickables
    float holdDuration = 0.2f;        // seconds of game time on a draggable before the drag starts

    void Describe(Engine::FieldVisitor& v) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool IsHolding() const { return bool(_holdDraggable); }
    bool IsDragging() const { return bool(_draggable); }

private:
    void OnFingerDown(Engine::Finger& finger);
    void OnFingerUp(Engine::Finger& finger);
    void OnFingerTap(Engine::Finger& finger);
    void UpdateHold();
    void EndDrag();

    // Whether the camera ray meets a collider on `mask`; `found` is the wanted kind on its object or
    // an ancestor, possibly none.
    bool TryGetDraggable(const Engine::Finger& finger, World::IDraggable*& found);
    bool TryGetClickable(const Engine::Finger& finger, World::IClickable*& found);
    Engine::Ray ScreenRay(Engine::Vec2 screen);
    Engine::Vec3 WorldPoint(Engine::Vec2 screen);
    Engine::Camera* ViewCamera();

    Engine::Ref<Engine::Camera> _camera;
    std::shared_ptr<Engine::Finger> _currentFinger;
    Engine::Ref<World::IDraggable> _holdDraggable;
    Engine::Ref<World::IDraggable> _draggable;
    float _holdTimer = 0;
    bool _holdStartedThisFrame = false;
    // A release that ended a drag can also count as a tap; that tap is not a press.
    std::weak_ptr<Engine::Finger> _endedDragFinger;
    int _downId = 0, _upId = 0, _tapId = 0;
    bool _warnedNoCamera = false;
};

} // namespace Korvend::Player
