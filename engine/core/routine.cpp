/*
 * Runs coroutines as routines that pause and resume across frames. Each co_await becomes a
 * RoutineWait stored in the routine's RoutineState; Step tests that wait and resumes the coroutine
 * once it is over. Start moves the coroutine out of its Routine into a state owned by the
 * scheduler, and callers get a weak handle back. Stopping sets a flag, and Collect later destroys
 * the coroutine, so a routine may stop itself while its body is running.
 */
#include "engine/core/routine.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

#include <algorithm>
#include <exception>

namespace Engine {

Routine& Routine::operator=(Routine&& o) noexcept
{
    if (this != &o) {
        if (_handle) _handle.destroy();
        _handle = o._handle;
        // Cleared so that the destructor of o does not destroy the coroutine this object now owns.
        o._handle = {};
    }
    return *this;
}

Routine::~Routine()
{
    if (_handle) _handle.destroy();
}

std::function<bool()> Detail::PredicateBox::Take()
{
    // The exchange empties the box, so a second Take finds null and returns an empty function
    // instead of deleting twice.
    std::unique_ptr<std::function<bool()>> owned(std::exchange(box, nullptr));
    return owned ? std::move(*owned) : std::function<bool()>{};
}

bool RoutineHandle::IsRunning() const
{
    auto s = _state.lock();
    return s && !s->finished && !s->stopRequested;
}

void Routine::promise_type::unhandled_exception()
{
    try {
        // Rethrows the current exception to learn its type. As nothing leaves this function, the
        // coroutine moves on to its final suspend and Resume marks it finished.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine stopped on an error: ") + e.what());
    } catch (...) {
        Log::Error("A routine stopped on an unknown error");
    }
}

Routine::promise_type::Awaiter Routine::promise_type::Wait(RoutineWait wait)
{
    if (state) state->wait = std::move(wait);
    return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(const NextFrame&)
{
    // Ready needs a frameCount greater than this one: a wait made in frame 10 ends in frame 11,
    // not later in the same step.
    return Wait(RoutineWait{RoutineWait::Frame{runtime->time().frameCount}});
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(const WaitForSeconds& w)
{
    return Wait(RoutineWait{RoutineWait::GameTime{runtime->time().time + double(w.seconds)}});
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(const WaitForRealSeconds& w)
{
    return Wait(RoutineWait{RoutineWait::RealTime{runtime->time().unscaledTime + double(w.seconds)}});
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitUntil& w)
{
    return Wait(RoutineWait{RoutineWait::Condition{w.predicate.Take()}});
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitWhile& w)
{
    auto p = w.predicate.Take();
    // An empty condition counts as over in Ready, whereas negating an empty predicate would throw
    // when called.
    if (!p) return Wait(RoutineWait{RoutineWait::Condition{}});
    return Wait(RoutineWait{RoutineWait::Condition{[p] { return !p(); }}});
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine&& inner)
{
    RoutineHandle h = runtime->routines().Start(owner, std::move(inner));
    return await_transform(std::move(h));
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(RoutineHandle inner)
{
    // The handle is weak, so a finished, stopped or already collected inner routine ends the wait.
    // So does the empty handle of one that could not start.
    return Wait(RoutineWait{RoutineWait::Condition{[inner] { return !inner.IsRunning(); }}});
}

RoutineScheduler::~RoutineScheduler()
{
    for (auto& r : _routines)
        if (r->handle) r->handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine)
{
    if (!routine.Valid()) return {};
    if (owner && !owner->gameObject().activeInHierarchy()) {
        Log::Warning("A routine cannot start on '" + owner->gameObject().Path() + "': the object is inactive");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->owner = owner;
    if (owner) state->ownerAlive = owner->weak_from_this();
    auto& promise = state->handle.promise();
    // The promise must be filled in before Resume, since the body uses these pointers at its first
    // co_await.
    promise.state = state.get();
    promise.runtime = &_runtime;
    promise.owner = owner;
    _routines.push_back(state);
    RoutineHandle handle(state);
    Resume(*state);
    return handle;
}

void RoutineScheduler::Resume(RoutineState& state)
{
    // While this is set, Collect leaves the coroutine alone, even if its own body asks to stop it.
    state.running = true;
    state.handle.resume();
    state.running = false;
    if (state.handle.done()) state.finished = true;
}

void RoutineScheduler::Stop(const RoutineHandle& handle)
{
    if (auto s = handle.State().lock()) s->stopRequested = true;
    Collect();
}

// A null owner matches the routines that were started without one.
void RoutineScheduler::StopAll(const Component* owner)
{
    // Called for every component of every object that hides: most have no routine at all.
    bool any = false;
    for (auto& r : _routines)
        if (r->owner == owner) {
            r->stopRequested = true;
            any = true;
        }
    if (any) Collect();
}

bool RoutineScheduler::Ready(const RoutineState& s) const
{
    const Time& t = _runtime.time();
    constexpr double epsilon = 1e-6;
    return std::visit(
        [&](auto& w) -> bool {
            using W = std::decay_t<decltype(w)>;
            if constexpr (std::is_same_v<W, RoutineWait::Frame>) return t.frameCount > w.after;
            else if constexpr (std::is_same_v<W, RoutineWait::GameTime>) return t.time + epsilon >= w.until;
            else if constexpr (std::is_same_v<W, RoutineWait::RealTime>) return t.unscaledTime + epsilon >= w.until;
            else return !w.done || w.done();
        },
        s.wait.what);
}

void RoutineScheduler::Step()
{
    // Routines started during this step wait for the next one.
    auto snapshot = _routines;
    for (auto& r : snapshot) {
        if (r->finished || r->stopRequested) continue;
        // The weak pointer is tested first because owner may dangle once it has expired. A routine
        // whose object is inactive is stopped, not paused.
        if (r->owner && (r->ownerAlive.expired() || !r->owner->gameObject().activeInHierarchy())) {
            r->stopRequested = true;
            continue;
        }
        if (Ready(*r)) Resume(*r);
    }
    Collect();
}

void RoutineScheduler::Collect()
{
    // A routine that is running now is destroyed once it suspends, by a later Collect.
    auto dead = [](const std::shared_ptr<RoutineState>& r) { return !r->running && (r->finished || r->stopRequested); };
    for (auto& r : _routines)
        if (dead(r)) {
            // Handles that outlive the routine's turn in the list then report it as not running;
            // the null handle set below marks the entry for erasing.
            r->finished = true;
            r->handle.destroy();
            r->handle = {};
        }
    _routines.erase(std::remove_if(_routines.begin(), _routines.end(), [](auto& r) { return !r->handle; }),
                    _routines.end());
}

std::size_t RoutineScheduler::RunningCount() const
{
    return std::size_t(
        std::count_if(_routines.begin(), _routines.end(), [](auto& r) { return !r->finished && !r->stopRequested; }));
}

} // namespace Engine
