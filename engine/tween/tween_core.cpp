/*
 * Moves tweens along their own time and lays out sequences. Advance takes off the delay, Goto
 * turns the rest into a loop and a time within it, and Apply shows that time. A sequence's Apply
 * calls Goto on its members through Show, so sequences can nest. Actions that fall due are only
 * queued in the list passed down, for the caller to run afterwards.
 */
#include "engine/tween/tween_core.h"

#include <algorithm>
#include <cmath>

namespace Engine::Detail {
namespace {
// Frame times add up in floats; a tween counts as at its end within this much of it.
constexpr double EndSlack = 1e-6;
} // namespace

double TweenCore::TotalDuration() const
{
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return Duration() * std::max(1, loops);
}

bool TweenCore::Advance(double dt, TweenActions& actions)
{
    elapsed += dt;
    if (elapsed + EndSlack < delay) return false;
    // With a delay of 0.5, an elapsed 0.6 goes to 0.1. The slack can let elapsed fall just short
    // of the delay, hence the floor of 0.
    return Goto(std::max(0.0, elapsed - delay), actions);
}

bool TweenCore::Goto(double t, TweenActions& actions)
{
    if (!started) {
        started = true;
        Startup();
    }
    double d = Duration();
    // Must leave before t / d divides by zero.
    if (d <= 0) {
        Apply(0, actions);
        return loops >= 0;
    }
    double total = TotalDuration();
    bool atEnd = t + EndSlack >= total;
    if (atEnd) t = total;
    // With d = 2, three yoyo loops and t = 2.5, this gives loop 1 and 0.5 within it, which mapped
    // turns into 1.5. At the end it stays in the last loop at d instead of opening a fourth.
    int loop = atEnd ? std::max(1, loops) - 1 : int(std::floor(t / d));
    double inLoop = atEnd ? d : std::min(d, t - loop * d);
    auto mapped = [&](int index, double time) {
        return loopType == LoopType::Yoyo && index % 2 == 1 ? d - time : time;
    };
    if (loop > _loop) {
        // Finish the loop we were in before starting the next one.
        Apply(mapped(_loop, d), actions);
        // Yoyo skips this: its next loop starts where this one ended, and callbacks already fired
        // stay fired.
        if (loopType == LoopType::Restart) Rewind(actions);
    }
    _loop = loop;
    Apply(mapped(loop, inLoop), actions);
    return atEnd;
}

// With 2 oscillations and elasticity 0.5, t = 0.125 gives 0.875 and t = 0.375 gives -0.625 * 0.5 =
// -0.3125. The swing fades to zero at t = 1.
float PunchCurve(float t, float oscillations, float elasticity)
{
    float s = std::sin(2 * Pi * oscillations * t);
    float decay = 1 - t;
    return s >= 0 ? s * decay : s * decay * elasticity;
}

// ---- sequences ----

void SequenceCore::Place(std::shared_ptr<TweenCore> member, double start)
{
    member->owner = this;
    member->elapsed = 0;
    // The callers have already added the delay to start.
    member->delay = 0;
    if (member->loops < 0) member->loops = 1; // an endless member would make the sequence endless
    double end = start + member->TotalDuration();
    // Keeps members ordered by start, with equal starts in the order they were added.
    auto at = std::upper_bound(_members.begin(), _members.end(), start,
                               [](double s, const Member& m) { return s < m.start; });
    _members.insert(at, Member{std::move(member), start});
    Extend(end);
}

void SequenceCore::PlaceCallback(std::function<void()> action, double time)
{
    _callbacks.push_back(Callback{std::move(action), time});
    Extend(time);
}

void SequenceCore::Show(Member& m, double local, TweenActions& actions)
{
    TweenCore& c = *m.core;
    if (c.killed) return;
    if (!c.target.IsAlive()) {
        c.killed = true;
        return;
    }
    local = std::clamp(local, 0.0, c.TotalDuration());
    // A member resting at either end is not written again, which leaves a shared property to the
    // member now playing.
    if (local == m.local) return;
    m.local = local;
    bool end = c.Goto(local, actions);
    if (end && !m.done) {
        m.done = true;
        c.completed = true;
        if (c.onComplete) actions.push_back(c.onComplete);
    } else if (!end && m.done) {
        m.done = false; // played backwards (yoyo)
        c.completed = false;
    }
}

void SequenceCore::Apply(double time, TweenActions& actions)
{
    if (time >= _position) {
        // A member not yet reached stays unstarted, so its Startup waits for its own turn.
        for (auto& m : _members)
            if (time >= m.start || m.core->started) Show(m, time - m.start, actions);
        for (auto& cb : _callbacks)
            if (!cb.fired && time >= cb.time) {
                cb.fired = true;
                if (cb.action) actions.push_back(cb.action);
            }
    } else {
        // Backwards: later members first, so the earliest one leaves the shared property last.
        for (auto it = _members.rbegin(); it != _members.rend(); ++it)
            if (it->core->started) Show(*it, time - it->start, actions);
    }
    _position = time;
}

void SequenceCore::Rewind(TweenActions& actions)
{
    // The started flag stays set, so Startup does not run again in the next loop.
    for (auto it = _members.rbegin(); it != _members.rend(); ++it)
        if (it->core->started) Show(*it, 0, actions);
    for (auto& m : _members) {
        m.done = false;
        m.core->completed = false;
    }
    for (auto& cb : _callbacks) cb.fired = false;
    _position = 0;
}

void SequenceCore::KillMembers()
{
    for (auto& m : _members) {
        m.core->killed = true;
        // A nested sequence has members of its own to mark.
        if (auto* inner = dynamic_cast<SequenceCore*>(m.core.get())) inner->KillMembers();
    }
}

void SequenceCore::CompleteMembers()
{
    // Killed members stay merely killed.
    for (auto& m : _members)
        if (!m.core->killed) m.core->completed = true;
}

double SequenceCore::StartOf(const TweenCore* member) const
{
    for (auto& m : _members)
        if (m.core.get() == member) return m.start;
    return -1;
}

} // namespace Engine::Detail
