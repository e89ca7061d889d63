#pragma once
// The tween machinery behind the handles: a common core (delay, loops, completion) and the kinds that
// derive from it (value tweens, punches, sequences). Reached through Tween / Sequence handles; only
// the Tweens service and the makers build these.

#include "engine/tween/ease.h"
#include "engine/tween/tween_target.h"
#include "engine/tween/tween_value.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

namespace Engine {

enum class LoopType : int { Restart, Yoyo };
inline constexpr const char* LoopTypeNames[] = {"Restart", "Yoyo"};

namespace Detail {

class SequenceCore;
// Completion actions gathered while tweens advance, run after all of them advanced.
using TweenActions = std::vector<std::function<void()>>;

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // One loop, the delay excluded.
    virtual double Duration() const = 0;
    // All loops; infinite for endless loops.
    double TotalDuration() const;
    // Moves the tween on by `dt` seconds (its delay first); true when it has just reached its end.
    bool Advance(double dt, TweenActions& actions);
    // Places the tween at `t` seconds after its delay; true at (or past) its end.
    bool Goto(double t, TweenActions& actions);
    // Sets a start value ("from") and applies it at once; false when the value type does not fit.
    virtual bool SetFrom(const TweenValue&) { return false; }
    bool Finished() const { return completed || killed; }

    TweenTarget target;
    double delay = 0;
    Ease ease = DefaultEase;
    int loops = 1; // < 0: forever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool relative = false;
    std::function<void()> onComplete;

    double elapsed = 0; // since the tween began, its delay included
    bool started = false;
    bool completed = false;
    bool killed = false;
    SequenceCore* owner = nullptr; // the sequence that drives it, if any

protected:
    // First run: read start values.
    virtual void Startup() {}
    // Shows the state at `time` seconds into one loop.
    virtual void Apply(double time, TweenActions& actions) = 0;
    // A Restart loop begins again.
    virtual void Rewind(TweenActions&) {}

private:
    int _loop = 0;
};

template <class T>
class ValueTween : public TweenCore {
public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, T end, double duration)
        : _get(std::move(get)), _set(std::move(set)), _end(end), _duration(duration)
    {
    }
    double Duration() const override { return _duration; }
    bool SetFrom(const TweenValue& value) override
    {
        const T* v = std::get_if<T>(&value);
        if (!v) return false;
        _start = *v;
        _hasFrom = true;
        if (target.IsAlive()) _set(_start);
        return true;
    }
    // Euler-angle tweens turn every angle the shorter way.
    bool shortestAngles = false;

protected:
    void Startup() override
    {
        if (!_hasFrom) _start = _get();
        _to = relative ? TweenMath::Offset(_start, _end) : _end;
        if constexpr (std::is_same_v<T, Vec3>)
            if (shortestAngles) _to = TweenMath::ShortestAngles(_start, _to);
    }
    void Apply(double time, TweenActions&) override
    {
        float u = _duration > 0 ? EaseValue(ease, float(time / _duration)) : 1.0f;
        _set(TweenMath::Blend(_start, _to, u));
    }

private:
    std::function<T()> _get;
    std::function<void(T)> _set;
    T _start{}, _end, _to{};
    double _duration;
    bool _hasFrom = false;
};

// Springs out by `punch` and swings back about the start value, ending exactly on it.
float PunchCurve(float t, float oscillations, float elasticity);

template <class T>
class PunchTween : public TweenCore {
public:
    PunchTween(std::function<T()> get, std::function<void(T)> set, T punch, double duration, float vibrato,
               float elasticity)
        : _get(std::move(get)), _set(std::move(set)), _punch(punch), _duration(duration),
          _oscillations(std::max(1.0f, vibrato * float(duration))), _elasticity(Clamp01(elasticity))
    {
        ease = Ease::Linear;
    }
    double Duration() const override { return _duration; }

protected:
    void Startup() override { _start = _get(); }
    void Apply(double time, TweenActions&) override
    {
        float t = _duration > 0 ? EaseValue(ease, float(time / _duration)) : 1.0f;
        if (t >= 1) return _set(_start);
        _set(_start + _punch * PunchCurve(t, _oscillations, _elasticity));
    }

private:
    std::function<T()> _get;
    std::function<void(T)> _set;
    T _start{}, _punch;
    double _duration;
    float _oscillations, _elasticity;
};

// Members placed on one timeline; see Sequence in tween.h for how joining places them.
class SequenceCore : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }
    double Duration() const override { return _duration; }

    // Places a member at `start` (its own delay is then used up).
    void Place(std::shared_ptr<TweenCore> member, double start);
    void PlaceCallback(std::function<void()> action, double time);
    void Extend(double time) { _duration = std::max(_duration, time); }
    // Ends every member with the sequence.
    void KillMembers();
    void CompleteMembers();
    // Where a member starts; -1 when it is not one.
    double StartOf(const TweenCore* member) const;

    double insertion = 0; // where the next join places its tween, before that tween's delay

protected:
    void Apply(double time, TweenActions& actions) override;
    void Rewind(TweenActions& actions) override;

private:
    struct Member {
        std::shared_ptr<TweenCore> core;
        double start;
        double local = -1; // the last local time shown; -1 before the first
        bool done = false;
    };
    struct Callback {
        std::function<void()> action;
        double time;
        bool fired = false;
    };
    void Show(Member& m, double local, TweenActions& actions);

    std::vector<Member> _members; // by start time, then by placing order
    std::vector<Callback> _callbacks;
    double _duration = 0;
    double _position = 0;
};

} // namespace Detail
} // namespace Engine
