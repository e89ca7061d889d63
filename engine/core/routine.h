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
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

class Component;
class Runtime;
struct RoutineState;

// clang-format off
struct NextFrame {};
struct WaitForSeconds { float seconds; };
struct WaitForRealSeconds { float seconds; };
// clang-format on

namespace Detail {
// GCC 12 destroys every temporary of a co_await expression twice. So the predicate of a wait
// must be trivially destructible (capture references, pointers or plain values — not
// shared_ptrs or strings by value), and the wait keeps its copy in a box that the awaiting
// routine takes over; a wait that is never awaited leaks its box.
struct PredicateBox {
    template <class F>
    PredicateBox(F f) : box(new std::function<bool()>(f))
    {
        static_assert(std::is_trivially_destructible_v<F>,
                      "a routine's wait predicate must capture only references, pointers or plain values");
    }
    std::function<bool()>* box;
    // Moves the predicate out; empty when it was already taken.
    std::function<bool()> Take();
};
} // namespace Detail

// clang-format off
struct WaitUntil { Detail::PredicateBox predicate; };
struct WaitWhile { Detail::PredicateBox predicate; };
// clang-format on

// What a suspended routine waits for.
struct RoutineWait {
    struct Frame {
        std::uint64_t after;
    };
    struct GameTime {
        double until;
    };
    struct RealTime {
        double until;
    };
    struct Condition {
        std::function<bool()> done;
    };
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

    Handle Release()
    {
        Handle h = _handle;
        _handle = {};
        return h;
    }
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

    // The wait is stored when the awaitable is transformed, so the awaiter itself stays trivial:
    // GCC 12 destroys non-trivial co_await temporaries twice.
    struct Awaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle) const noexcept {}
        void await_resume() const noexcept {}
    };
    Awaiter Wait(RoutineWait wait);
    Awaiter await_transform(const NextFrame&);
    Awaiter await_transform(const WaitForSeconds& w);
    Awaiter await_transform(const WaitForRealSeconds& w);
    Awaiter await_transform(WaitUntil& w);
    Awaiter await_transform(WaitWhile& w);
    Awaiter await_transform(WaitUntil&& w) { return await_transform(w); }
    Awaiter await_transform(WaitWhile&& w) { return await_transform(w); }
    Awaiter await_transform(Routine&& inner);
    Awaiter await_transform(RoutineHandle inner);
    template <class T>
    requires requires(T& t)
    {
        {
            t.ToWait()
            } -> std::same_as<RoutineWait>;
    }
    Awaiter await_transform(T&& t)
    {
        static_assert(std::is_lvalue_reference_v<T> || std::is_trivially_destructible_v<std::remove_cvref_t<T>>,
                      "co_await a named tween (or other awaitable): temporaries of a co_await are destroyed twice");
        return Wait(t.ToWait());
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
