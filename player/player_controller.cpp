#include "player/player_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/touch.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "world/buttons_manager.h"
#include "world/clickable.h"
#include "world/draggable.h"
#include "world/purchase_button.h"

#include <cmath>

namespace Korvend::Player {

namespace {
// Frame times summed in floats fall a hair short of round durations.
constexpr float HoldTolerance = 1e-4f;

bool IgnoredAsUi(const Engine::Finger& finger) { return finger.isOverUi() || finger.startedOverUi(); }

// While game time stands still (paused, or a question froze it) a tap would start volleys, press
// bounces and drags whose game-time tweens cannot end, piling up with every tap; the play field
// waits for time to run again. A drag already under way still ends when its finger lifts.
bool TimeStopped(Engine::Runtime& runtime) { return runtime.time().timeScale <= 0; }

template <class Wanted>
bool Probe(Engine::Runtime& runtime, const Engine::Ray& ray, Engine::LayerMask mask, Wanted*& found)
{
    found = nullptr;
    Engine::RaycastHit2D hit =
        runtime.Service<Engine::Physics2D>().GetRayIntersection(ray, PlayerController::ProbeDistance, mask);
    if (!hit) return false;
    found = hit.collider->gameObject().GetComponentInParent<Wanted>();
    return true;
}
} // namespace

void PlayerController::Describe(Engine::FieldVisitor& v)
{
    v("buttonLayer", buttonLayer)("clickableLayer", clickableLayer)("holdDuration", holdDuration);
}

void PlayerController::Awake() { _camera = Engine::Camera::Main(runtime()); }

void PlayerController::OnEnable()
{
    auto& touch = runtime().Service<Engine::Touch>();
    _downId = touch.OnFingerDown().Add([this](Engine::Finger& f) { OnFingerDown(f); });
    _upId = touch.OnFingerUp().Add([this](Engine::Finger& f) { OnFingerUp(f); });
    _tapId = touch.OnFingerTap().Add([this](Engine::Finger& f) { OnFingerTap(f); });
}

// A controller switched off mid-drag would never hear the release, so the drag is ended here
// rather than left lifted.
void PlayerController::OnDisable()
{
    if (auto* touch = runtime().FindService<Engine::Touch>()) {
        touch->OnFingerDown().Remove(_downId);
        touch->OnFingerUp().Remove(_upId);
        touch->OnFingerTap().Remove(_tapId);
    }
    EndDrag();
    _currentFinger.reset();
}

void PlayerController::OnFingerDown(Engine::Finger& finger)
{
    if (IgnoredAsUi(finger) || TimeStopped(runtime())) return;
    // One drag at a time: while one is under way its finger keeps control until it lifts, so no
    // object is ever left lifted without its drop.
    if (_draggable) return;
    World::IDraggable* draggable = nullptr;
    if (!TryGetDraggable(finger, draggable)) return;
    _currentFinger = finger.shared_from_this();
    _holdDraggable = draggable;
    _holdTimer = 0;
    _holdStartedThisFrame = true;
}

void PlayerController::OnFingerUp(Engine::Finger& finger)
{
    if (!_currentFinger || _currentFinger.get() != &finger) return;
    EndDrag();
    _currentFinger.reset();
}

void PlayerController::OnFingerTap(Engine::Finger& finger)
{
    if (IgnoredAsUi(finger) || TimeStopped(runtime())) return;
    if (auto ended = _endedDragFinger.lock(); ended.get() == &finger) {
        _endedDragFinger.reset();
        return;
    }
    World::IClickable* clickable = nullptr;
    TryGetClickable(finger, clickable);
    if (auto* purchase = dynamic_cast<World::PurchaseButtonButton*>(clickable)) {
        if (purchase->CanClick()) purchase->Click();
        return;
    }
    if (World::ButtonsManager::Instance) World::ButtonsManager::Instance->ClickAllButtons();
    else Engine::Log::Error("PlayerController: no buttons manager to press the buttons");
}

void PlayerController::Update()
{
    UpdateHold();
    World::IDraggable* dragged = _draggable.Get();
    if (!_currentFinger || !dragged) return;
    Engine::Vec3 delta =
        WorldPoint(_currentFinger->screenPosition()) - WorldPoint(_currentFinger->startScreenPosition());
    dragged->UpdateDrag(*_currentFinger, {delta.x, delta.y});
}

void PlayerController::UpdateHold()
{
    World::IDraggable* held = _holdDraggable.Get();
    if (!held || !_currentFinger) return;
    // The frame the finger went down has not been rested on yet.
    if (_holdStartedThisFrame) {
        _holdStartedThisFrame = false;
        return;
    }
    _holdTimer += runtime().time().deltaTime;
    if (_holdTimer + HoldTolerance < holdDuration) return;
    World::IDraggable* under = nullptr;
    if (TryGetDraggable(*_currentFinger, under) && under == held && held->StartDrag(*_currentFinger)) _draggable = held;
    _holdDraggable.Reset();
}

void PlayerController::EndDrag()
{
    if (World::IDraggable* dragged = _draggable.Get()) {
        // Held locally: the drop may run anything, including code that lets go of the finger.
        std::shared_ptr<Engine::Finger> finger = _currentFinger;
        _draggable.Reset();
        _holdDraggable.Reset();
        _holdTimer = 0;
        if (finger) {
            _endedDragFinger = finger;
            dragged->EndDrag(*finger);
        }
        return;
    }
    _draggable.Reset();
    _holdDraggable.Reset();
    _holdTimer = 0;
}

bool PlayerController::TryGetDraggable(const Engine::Finger& finger, World::IDraggable*& found)
{
    return Probe(runtime(), ScreenRay(finger.screenPosition()), buttonLayer, found);
}

bool PlayerController::TryGetClickable(const Engine::Finger& finger, World::IClickable*& found)
{
    return Probe(runtime(), ScreenRay(finger.screenPosition()), clickableLayer, found);
}

Engine::Camera* PlayerController::ViewCamera()
{
    if (!_camera) _camera = Engine::Camera::Main(runtime());
    if (!_camera && !_warnedNoCamera) {
        _warnedNoCamera = true;
        Engine::Log::Error("PlayerController: no camera; screen points are taken as world points");
    }
    return _camera.Get();
}

Engine::Ray PlayerController::ScreenRay(Engine::Vec2 screen)
{
    if (Engine::Camera* camera = ViewCamera()) return camera->ScreenPointToRay(screen);
    return Engine::Ray{runtime().Service<Engine::Touch>().ScreenToWorld(screen), {0, 0, 1}};
}

// Where the ray meets the board's plane (z = 0), so a tilted camera still gives the point under
// the finger; a ray along the plane keeps its origin.
Engine::Vec3 PlayerController::WorldPoint(Engine::Vec2 screen)
{
    Engine::Ray ray = ScreenRay(screen);
    if (std::fabs(ray.direction.z) < 1e-6f) return ray.origin;
    return ray.GetPoint(-ray.origin.z / ray.direction.z);
}

} // namespace Korvend::Player
