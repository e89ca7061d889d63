/*
 * Turns queued events into per-frame input state. The runtime's poll hook drives it: the last
 * poll's edges are cleared, the platform and then the pollers push events, and each accepted event
 * goes to the listeners before it is applied to the key bits and finger states. Held state lasts
 * across frames, while pressed and released flags live until the next poll.
 */
#include "engine/input/input.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

#include <algorithm>

namespace Engine {

Input::Input(Runtime& runtime) : _runtime(runtime)
{
    _runtime.hooks().poll = [this] { Poll(); };
}

// The hook captured this object's address, so it must not outlive it.
Input::~Input() { _runtime.hooks().poll = nullptr; }

void Input::Push(const InputEvent& event) { _queue.push_back(event); }

int Input::AddPoller(Poller poller)
{
    int id = _nextId++;
    _pollers.emplace_back(id, std::move(poller));
    return id;
}

void Input::RemovePoller(int id)
{
    std::erase_if(_pollers, [id](auto& p) { return p.first == id; });
}

int Input::AddListener(Listener listener)
{
    int id = _nextId++;
    _listeners.emplace_back(id, std::move(listener));
    return id;
}

void Input::RemoveListener(int id)
{
    std::erase_if(_listeners, [id](auto& l) { return l.first == id; });
}

bool Input::IsFingerHeld(int finger) const
{
    return finger >= 0 && finger < MaxFingers && _fingers[std::size_t(finger)].held;
}

Vec2 Input::FingerPosition(int finger) const
{
    return finger >= 0 && finger < MaxFingers ? _fingers[std::size_t(finger)].position : Vec2{};
}

// One past frameCount: when that reads 41, queued events belong to frame 42.
std::uint64_t Input::PollFrame() const { return _runtime.time().frameCount + 1; }

void Input::Poll()
{
    _keysDown.reset();
    _keysUp.reset();
    for (auto& f : _fingers) f.pressed = f.released = false;
    _frameEvents.clear();

    if (_platform) _platform(*this);
    auto pollers = _pollers; // a poller may remove itself
    for (auto& [id, poller] : pollers) poller(*this);

    // Events pushed while these are applied (by focus or quit callbacks) wait for the next frame.
    auto queue = std::move(_queue);
    // A moved-from vector has unspecified contents; clearing makes it an empty queue for pushes
    // made during the loop.
    _queue.clear();
    std::uint64_t frame = PollFrame();
    for (const InputEvent& event : queue) {
        // Refused events reach neither listeners nor frameEvents, and the finger check here lets
        // ApplyPointer index _fingers directly.
        if (!Accepts(event)) continue;
        // Copied so that listeners may add or remove entries; one removed during this event can
        // still hear it once.
        auto listeners = _listeners;
        for (auto& [id, listener] : listeners) listener(frame, event);
        Apply(event);
    }
}

bool Input::Accepts(const InputEvent& event)
{
    if (event.type == InputEventType::None) return false;
    if (!event.IsPointer() || (event.finger >= 0 && event.finger < MaxFingers)) return true;
    if (!_warnedFinger)
        Log::Warning("input: finger " + std::to_string(event.finger) + " ignored (fingers are 0 to " +
                     std::to_string(MaxFingers - 1) + ")");
    _warnedFinger = true;
    return false;
}

void Input::Apply(const InputEvent& event)
{
    _frameEvents.push_back(event);
    switch (event.type) {
    case InputEventType::KeyDown:
    case InputEventType::KeyUp: ApplyKey(event); break;
    case InputEventType::PointerDown:
    case InputEventType::PointerMove:
    case InputEventType::PointerUp: ApplyPointer(event); break;
    case InputEventType::FocusLost:
        // Released before NotifyFocus, so its callbacks already see nothing held.
        ReleaseAll();
        _focused = false;
        _runtime.NotifyFocus(false);
        break;
    case InputEventType::FocusGained:
        _focused = true;
        _runtime.NotifyFocus(true);
        break;
    case InputEventType::Quit: _runtime.NotifyQuit(); break;
    case InputEventType::None: break;
    }
}

void Input::ApplyKey(const InputEvent& event)
{
    auto index = std::size_t(event.key);
    if (event.key == Key::None || index >= KeyCount) return;
    bool down = event.type == InputEventType::KeyDown;
    // This also ignores the release of a key that is not held, such as one arriving after a focus
    // loss has already released it.
    if (down == _keysHeld.test(index)) return;
    _keysHeld.set(index, down);
    (down ? _keysDown : _keysUp).set(index);
}

void Input::ApplyPointer(const InputEvent& event)
{
    FingerState& f = _fingers[std::size_t(event.finger)];
    // The position is taken even when a repeated press or a stray release leaves the flags alone.
    f.position = event.position;
    if (event.type == InputEventType::PointerDown && !f.held) f.held = f.pressed = true;
    else if (event.type == InputEventType::PointerUp && f.held) {
        f.held = false;
        f.released = true;
    }
}

void Input::ReleaseAll()
{
    for (std::size_t i = 0; i < KeyCount; ++i)
        if (_keysHeld.test(i)) {
            _keysHeld.reset(i);
            _keysUp.set(i);
            // Goes to frameEvents only, after the FocusLost entry. Listeners do not hear it, so a
            // recording holds just the focus loss, and replaying that causes the releases again.
            _frameEvents.push_back(InputEvent::KeyUp(Key(i)));
        }
    for (int i = 0; i < MaxFingers; ++i) {
        FingerState& f = _fingers[std::size_t(i)];
        if (!f.held) continue;
        f.held = false;
        f.released = true;
        _frameEvents.push_back(InputEvent::PointerUp(i, f.position));
    }
}

} // namespace Engine
