#pragma once
// Input: the keyboard and pointer state of the current frame, a service of the runtime
// (`runtime.Service<Input>()`). Events are queued with Push and applied at the frame's poll step,
// so "pressed this frame" means pressed since the previous frame's poll, for every reader alike.
//
// - Keys: held, pressed this frame, released this frame. A press and a release in one frame read as
//   both pressed and released, and not held. Repeated presses of a held key are ignored.
// - Pointers: fingers 0 to MaxFingers-1; finger 0 is the primary pointer (the mouse, or the first touch).
//   Positions are screen pixels, origin bottom-left, y up.
// - Focus events call Runtime::NotifyFocus; a focus loss also releases every held key and finger
//   (their releases read this frame), since the platform sends no releases to an unfocused window.
// - Quit calls Runtime::NotifyQuit.

#include "engine/input/input_event.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

class Runtime;

class Input {
public:
    static constexpr int MaxFingers = 16;
    using Poller = std::function<void(Input&)>;
    using Listener = std::function<void(std::uint64_t frame, const InputEvent&)>;

    explicit Input(Runtime& runtime);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Queues an event for the next poll step (or the current one, when called by a poller).
    void Push(const InputEvent& event);

    // The platform's poller (SDL in a window run); runs first at every poll step and pushes events.
    void SetPoller(Poller poller) { _platform = std::move(poller); }
    // Further feeds, run after the platform in the order added (scripted input).
    int AddPoller(Poller poller);
    void RemovePoller(int id);
    // Sees every pushed event when it is applied, with the frame it belongs to (recording).
    int AddListener(Listener listener);
    void RemoveListener(int id);

    // ---- keyboard ----
    bool GetKey(Key key) const { return Bit(_keysHeld, key); }
    bool GetKeyDown(Key key) const { return Bit(_keysDown, key); }
    bool GetKeyUp(Key key) const { return Bit(_keysUp, key); }

    // ---- primary pointer (finger 0) ----
    bool GetPointer() const { return _fingers[0].held; }
    bool GetPointerDown() const { return _fingers[0].pressed; }
    bool GetPointerUp() const { return _fingers[0].released; }
    Vec2 PointerPosition() const { return _fingers[0].position; }

    // ---- any finger ----
    bool IsFingerHeld(int finger) const;
    // The last position the finger reported (the mouse reports it while hovering too).
    Vec2 FingerPosition(int finger) const;

    // The events applied at this frame's poll step, in order, including the releases of a focus loss.
    const std::vector<InputEvent>& frameEvents() const { return _frameEvents; }
    // The frame the queued events go to: during a frame, that frame's Time::frameCount.
    std::uint64_t PollFrame() const;
    bool focused() const { return _focused; }

    // Screen size in pixels; 540 x 960 until the program sets it.
    Vec2 screenSize() const { return _screenSize; }
    void SetScreenSize(Vec2 pixels) { _screenSize = pixels; }

private:
    struct FingerState {
        bool held = false, pressed = false, released = false;
        Vec2 position;
    };
    static bool Bit(const std::bitset<KeyCount>& bits, Key key) { return bits.test(std::size_t(key)); }

    void Poll();
    bool Accepts(const InputEvent& event);
    void Apply(const InputEvent& event);
    void ApplyKey(const InputEvent& event);
    void ApplyPointer(const InputEvent& event);
    void ReleaseAll();

    Runtime& _runtime;
    Poller _platform;
    std::vector<std::pair<int, Poller>> _pollers;
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextId = 1;
    std::vector<InputEvent> _queue;
    std::vector<InputEvent> _frameEvents;
    std::bitset<KeyCount> _keysHeld, _keysDown, _keysUp;
    std::array<FingerState, MaxFingers> _fingers{};
    Vec2 _screenSize{540, 960};
    bool _focused = true;
    bool _warnedFinger = false;
};

} // namespace Engine
