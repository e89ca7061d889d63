#pragma once
// Handles of started tweens and sequences. A handle is weak: once its tween completed or was killed
// (or its target destroyed) every call on it does nothing and IsActive() is false.
//
//   auto t = TweenLocalScale(transform(), 1.5f, 0.2f).SetEase(Ease::OutBack).SetDelay(0.1f);
//   t.OnComplete([this] { ... });
//   co_await t;                                  // in a routine: resumes once t completed or was killed
//
// A tween plays by itself from the frame's tween step: the first step after it was made advances it
// by that frame's time. It reads its start value when it first runs (after its delay), unless a
// start value was given with From(), which is applied at the call.

#include "engine/core/routine.h"
#include "engine/tween/tween_core.h"

#include <functional>
#include <memory>

namespace Engine {

class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<Detail::TweenCore> core) : _core(std::move(core)) {}

    // Waiting for its delay or playing; false once completed or killed.
    bool IsActive() const;

    // Settings; made before the tween first runs. Delays are seconds of the tween's own time.
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // `loops` plays (-1: forever); Yoyo plays every second one backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: unscaled (real) time, going on while the time scale is 0. Default: scaled time.
    Tween& SetUpdate(bool unscaled);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    Tween& SetTarget(TweenTarget target);
    // Runs once, after the frame's tweens advanced, when the tween reaches its end.
    Tween& OnComplete(std::function<void()> action);
    // The start value, applied to the property at once (even with a delay). The type must be the
    // tween's own value type: float, Vec2, Vec3 (Euler degrees for angle tweens), Quat or Color.
    Tween& From(TweenValue start);

    // Stops it where it stands; with `complete`, jumps to its end and runs its completion action first.
    void Kill(bool complete = false);
    // Jumps to the end (of the last loop) and runs the completion action.
    void Complete();

    float Duration() const; // one loop, the delay excluded
    float Delay() const;
    Ease GetEase() const;

    // `co_await tween;` in a routine: resumes once the tween completed or was killed.
    RoutineWait ToWait() const;

    bool operator==(const Tween& o) const { return core() == o.core(); }

protected:
    friend class Sequence;
    std::shared_ptr<Detail::TweenCore> core() const { return _core.lock(); }
    // The core while it may still be configured; warns (naming `what`) when it already runs.
    std::shared_ptr<Detail::TweenCore> Configurable(const char* what) const;

    std::weak_ptr<Detail::TweenCore> _core;
};

// A timeline of tweens and callbacks. It keeps an insertion time, 0 at first:
// - Join(t): moves the insertion time on by t's delay and starts t there; t's own delay is used up.
//   So joined tweens with delays 0.1, 0.1, 0.1 start at 0.1, 0.2 and 0.3 seconds.
// - Append(t): starts t at the end of the sequence so far plus t's delay; the insertion time moves
//   there, so a following Join starts beside it (plus the joined tween's delay).
// - Insert(time, t): starts t at `time` plus t's delay; the insertion time stays.
// - AppendInterval(s): lengthens the sequence by s; the insertion time moves to the new end.
// - AppendCallback(f): runs f at the end of the sequence so far; the insertion time moves there.
// Its length is the latest end of its members; its completion action runs once, then. Its time mode
// (SetUpdate) drives every member whatever each was started with; killing it kills its members.
// Tweens must be added before they first run (in the frame they were made), and before the sequence
// itself first runs.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<Detail::SequenceCore> core) : Tween(std::move(core)) {}

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float time, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> action);
    Sequence& InsertCallback(float time, std::function<void()> action);

    Sequence& SetUpdate(bool unscaled)
    {
        Tween::SetUpdate(unscaled);
        return *this;
    }
    Sequence& SetDelay(float seconds)
    {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart)
    {
        Tween::SetLoops(loops, type);
        return *this;
    }
    Sequence& OnComplete(std::function<void()> action)
    {
        Tween::OnComplete(std::move(action));
        return *this;
    }

    // Where a member starts on the timeline; -1 when it is not a member.
    float StartOf(const Tween& member) const;

private:
    std::shared_ptr<Detail::SequenceCore> sequence(const char* what) const;
    // Takes the tween in when it may join; warns otherwise.
    std::shared_ptr<Detail::TweenCore> Member(const Tween& tween, const char* what) const;
};

} // namespace Engine
