#pragma once
// Touch: the touch library, a service of the runtime (`runtime.Service<Touch>()`). At the frame's
// touch step (right after input is polled) it turns this frame's pointer events into finger records
// and notifications, in event order: finger down, then for a release finger up followed by tap when
// it counts as one; then every finger still down gets OnFingerUpdate.
//
// Time is unscaled, so a paused game still gets taps. A finger's age is the unscaled time from the
// touch step of the frame it went down to the touch step of the current frame (0 in its first frame).
// A release is a tap when age <= tapThreshold and the release point lies within swipeThreshold
// pixels of the start point (straight-line distance; where the finger went in between does not count).

#include "engine/input/finger_event.h"
#include "engine/math/vec.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Input;
class Runtime;

struct TouchSettings {
    float tapThreshold = 0.2f;    // seconds, unscaled
    float swipeThreshold = 50.0f; // screen pixels
};

// One touch, from down to up. Records are shared: a listener may keep one (shared_from_this) past
// the release; it then stays as it was at the release, with isDown() false.
class Finger : public std::enable_shared_from_this<Finger> {
public:
    using ScreenToWorld = std::function<Vec3(Vec2)>;

    int index() const { return _index; }
    Vec2 screenPosition() const { return _screen; }
    Vec2 startScreenPosition() const { return _start; }
    // Movement since the previous frame's touch step.
    Vec2 ScreenDelta() const { return _screen - _last; }
    bool isOverUi() const { return _overUi; }
    bool startedOverUi() const { return _startedOverUi; }
    float age() const { return _age; }
    bool isDown() const { return _down; }
    bool isTap() const { return _tap; }

    // Through the touch library's screen-to-world conversion (the camera's); (x, y, 0) when unset.
    Vec3 GetWorldPosition() const { return (*_toWorld)(_screen); }
    Vec3 GetStartWorldPosition() const { return (*_toWorld)(_start); }

private:
    friend class Touch;

    int _index = 0;
    Vec2 _screen, _start, _last;
    bool _overUi = false, _startedOverUi = false, _down = true, _tap = false;
    double _startTime = 0;
    float _age = 0;
    std::shared_ptr<const ScreenToWorld> _toWorld;
};

class Touch {
public:
    explicit Touch(Runtime& runtime);
    ~Touch();
    Touch(const Touch&) = delete;
    Touch& operator=(const Touch&) = delete;

    TouchSettings& settings() { return _settings; }

    FingerEvent& OnFingerDown() { return _down; }
    FingerEvent& OnFingerUp() { return _up; }
    FingerEvent& OnFingerTap() { return _tap; }
    // Every frame for each finger still down, after the other notifications.
    FingerEvent& OnFingerUpdate() { return _update; }

    // The UI toolkit's "is this screen point over the UI"; nothing is over the UI while unset.
    void SetOverUiTest(std::function<bool(Vec2 screen)> test) { _overUiTest = std::move(test); }
    // The camera's screen-to-world conversion; (x, y, 0) while unset.
    void SetScreenToWorld(Finger::ScreenToWorld convert);
    bool IsOverUi(Vec2 screen) const { return _overUiTest && _overUiTest(screen); }
    Vec3 ScreenToWorld(Vec2 screen) const { return (*_toWorld)(screen); }

    // The fingers down now, in the order they went down.
    const std::vector<std::shared_ptr<Finger>>& fingers() const { return _fingers; }
    // The finger of that index while it is down; null otherwise.
    Finger* FindFinger(int index) const;

private:
    void Step();
    void Press(int index, Vec2 screen, double now);
    void Release(int index, Vec2 screen, double now);

    Runtime& _runtime;
    Input& _input;
    TouchSettings _settings;
    FingerEvent _down, _up, _tap, _update;
    std::function<bool(Vec2)> _overUiTest;
    // Shared with the fingers, so a kept record converts with the current camera.
    std::shared_ptr<Finger::ScreenToWorld> _toWorld;
    std::vector<std::shared_ptr<Finger>> _fingers;
};

} // namespace Engine
