#pragma once
// Routines: functions that wait and resume across frames, written as C++ coroutines.
//
//   Engine::Routine Blink() {
//       co_await Engine::WaitForSeconds{0.05f};   // game time: stops while timeScale is 0
//       co_await Engine::WaitForRealSeconds{1};   // real time: goes on during a pause
//       co_await Engine::NextFrame{};
//       co_await Engine::WaitUntil{[&] { return ready; }};
//       co_await Other();                         // runs Other as a routine and waits for it
//   }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first wait; later resumptions happen in the frame's routine
// step. Anything with a `Engine::RoutineWait ToWait()` member can be awaited (tweens use this).

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <variant>

namespace Engine {

class Component;
class Runtime;
struct RoutineState;

struct NextFrame {};
struct WaitForSeconds { float seconds; };
struct WaitForRealSeconds { float seconds; };
struct WaitUntil { std::function<bool()> predicate; };
struct WaitWhile { std::function<bool()> predicate; };

// What a suspended routine waits for.
struct RoutineWait {
    struct Frame { std::uint64_t after; };
    struct GameTime { double until; };
    struct RealTime { double until; };
    struct Condition { std::function<bool()> done; };
    std::variant<Frame, GameTime, RealTime, Condition> what = Frame{0};
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(o._handle) { o._handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle Release() { Handle h = _handle; _handle = {}; return h; }
    bool Valid() const { return bool(_handle); }

private:
    Handle _handle;
};

// Weak handle to a started routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : _state(std::move(s)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    void Reset() { _state.reset(); }
    std::weak_ptr<RoutineState> State() const { return _state; }

private:
    std::weak_ptr<RoutineState> _state;
};

struct Routine::promise_type {
    RoutineState* state = nullptr; // set when the routine is started
    Runtime* runtime = nullptr;
    Component* owner = nullptr;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct Awaiter {
        RoutineWait wait;
        promise_type* promise;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter await_transform(NextFrame);
    Awaiter await_transform(WaitForSeconds w);
    Awaiter await_transform(WaitForRealSeconds w);
    Awaiter await_transform(WaitUntil w);
    Awaiter await_transform(WaitWhile w);
    Awaiter await_transform(Routine&& inner);
    Awaiter await_transform(RoutineHandle inner);
    template <class T>
        requires requires(T& t) { { t.ToWait() } -> std::same_as<RoutineWait>; }
    Awaiter await_transform(T&& t)
    {
        return Awaiter{t.ToWait(), this};
    }
};

struct RoutineState {
    Routine::Handle handle;
    std::weak_ptr<const void> ownerAlive;
    Component* owner = nullptr;
    RoutineWait wait;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
};

// Runs the routines of one Runtime.
class RoutineScheduler {
public:
    explicit RoutineScheduler(Runtime& runtime) : _runtime(runtime) {}
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component* owner);
    // Resumes every routine whose wait is over (the frame's routine step).
    void Step();
    std::size_t RunningCount() const;

private:
    void Resume(RoutineState& state);
    bool Ready(const RoutineState& state) const;
    void Collect();

    Runtime& _runtime;
    std::vector<std::shared_ptr<RoutineState>> _routines;
};

} // namespace Engine
