/*
 * Each touch step replays the frame's pointer events onto a list of the fingers that are down. A
 * new press adds a record, a move only updates its position, and a release removes it; new presses
 * and releases notify at once, and a last walk sends the updates. Shared pointers keep a record
 * alive while its handlers run, even after it has left the list.
 */
#include "engine/input/touch.h"

#include "engine/core/runtime.h"
#include "engine/input/input.h"

#include <algorithm>

namespace Engine {
namespace {

Vec3 Flat(Vec2 screen) { return {screen.x, screen.y, 0}; }

} // namespace

Touch::Touch(Runtime& runtime)
    : _runtime(runtime), _input(runtime.Service<Input>()), _toWorld(std::make_shared<Finger::ScreenToWorld>(Flat))
{
    _runtime.hooks().touch = [this] { Step(); };
}

Touch::~Touch() { _runtime.hooks().touch = nullptr; }

void Touch::SetScreenToWorld(Finger::ScreenToWorld convert)
{
    *_toWorld = convert ? std::move(convert) : Finger::ScreenToWorld(Flat);
}

Finger* Touch::FindFinger(int index) const
{
    auto it = std::find_if(_fingers.begin(), _fingers.end(), [index](auto& f) { return f->_index == index; });
    return it == _fingers.end() ? nullptr : it->get();
}

void Touch::Step()
{
    double now = _runtime.time().unscaledTime;
    // Taken before any event is applied, so the delta covers all of this frame's moves.
    for (auto& f : _fingers) f->_last = f->_screen;

    // Handlers cannot change this list: what they push waits for the next poll.
    for (const InputEvent& e : _input.frameEvents()) {
        switch (e.type) {
        case InputEventType::PointerDown: Press(e.finger, e.position, now); break;
        // A hovering mouse has no finger here, so its moves do nothing.
        case InputEventType::PointerMove:
            if (Finger* f = FindFinger(e.finger)) f->_screen = e.position;
            break;
        case InputEventType::PointerUp: Release(e.finger, e.position, now); break;
        default: break;
        }
    }

    // Walking a copy keeps the iteration valid if the list changes during a handler.
    auto fingers = _fingers;
    for (auto& f : fingers) {
        if (!f->_down) continue; // released by a handler's event earlier in this walk
        f->_age = float(now - f->_startTime);
        f->_overUi = IsOverUi(f->_screen);
        _update.Invoke(*f);
    }
}

void Touch::Press(int index, Vec2 screen, double now)
{
    if (Finger* existing = FindFinger(index)) {
        existing->_screen = screen; // a second press without a release moves the finger
        return;
    }
    auto f = std::make_shared<Finger>();
    f->_index = index;
    f->_screen = f->_start = f->_last = screen;
    f->_startedOverUi = f->_overUi = IsOverUi(screen);
    f->_startTime = now;
    f->_toWorld = _toWorld;
    _fingers.push_back(f);
    _down.Invoke(*f);
}

void Touch::Release(int index, Vec2 screen, double now)
{
    auto it = std::find_if(_fingers.begin(), _fingers.end(), [index](auto& f) { return f->_index == index; });
    if (it == _fingers.end()) return;
    std::shared_ptr<Finger> f = *it;
    // Off the list before the handlers run, so FindFinger no longer returns it there.
    _fingers.erase(it);
    f->_screen = screen;
    f->_age = float(now - f->_startTime);
    f->_overUi = IsOverUi(screen);
    f->_down = false;
    // With the default settings, down at 1.00 s on (270, 480) and up at 1.15 s on (300, 520) is
    // 0.15 s and exactly 50 pixels, still a tap.
    f->_tap = f->_age <= _settings.tapThreshold && (screen - f->_start).Length() <= _settings.swipeThreshold;
    _up.Invoke(*f);
    if (f->_tap) _tap.Invoke(*f);
}

} // namespace Engine
