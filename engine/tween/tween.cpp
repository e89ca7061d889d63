/*
 * Carries out calls on tween handles by locking the weak core and changing its fields; on a core
 * that is gone or finished, the setters do nothing. Sequence passes its additions through a check
 * of itself and, for tweens, a check of the new member before placing them. Complete is the one
 * call here that moves a tween along: it jumps the core to its end, gathers the actions that fall
 * due and runs them last.
 */
#include "engine/tween/tween.h"

#include "engine/core/log.h"

#include <string>

namespace Engine {
namespace {

void Run(Detail::TweenActions& actions)
{
    for (auto& action : actions) action();
}

} // namespace

bool Tween::IsActive() const
{
    auto c = core();
    return c && !c->Finished();
}

// Returns the core even when the tween already plays, so the caller's change is still made after
// the warning. Null, for a finished or vanished core, makes the caller skip quietly.
std::shared_ptr<Detail::TweenCore> Tween::Configurable(const char* what) const
{
    auto c = core();
    if (!c || c->Finished()) return nullptr;
    if (c->started)
        Log::Warning(std::string("Tween.") + what + ": the tween is already playing; the change may show late");
    return c;
}

Tween& Tween::SetDelay(float seconds)
{
    if (auto c = Configurable("SetDelay")) c->delay = std::max(0.0f, seconds);
    return *this;
}

// Goes past Configurable, so the ease can change during play without a warning.
Tween& Tween::SetEase(Ease ease)
{
    if (auto c = core(); c && !c->Finished()) c->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    if (auto c = Configurable("SetLoops")) {
        if (loops < 0 && c->owner) {
            Log::Warning("Tween.SetLoops: a tween inside a sequence cannot loop forever; it plays once");
            loops = 1;
        }
        // Zero plays count as one, while a negative count stays and means endless.
        c->loops = loops == 0 ? 1 : loops;
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled)
{
    if (auto c = core(); c && !c->Finished()) c->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetRelative(bool relative)
{
    if (auto c = Configurable("SetRelative")) c->relative = relative;
    return *this;
}

Tween& Tween::SetTarget(TweenTarget target)
{
    if (auto c = core(); c && !c->Finished()) c->target = target;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action)
{
    if (auto c = core(); c && !c->Finished()) c->onComplete = std::move(action);
    return *this;
}

Tween& Tween::From(TweenValue start)
{
    auto c = Configurable("From");
    if (c && !c->SetFrom(start)) Log::Error("Tween.From: the start value is not of the type this tween animates");
    return *this;
}

void Tween::Kill(bool complete)
{
    auto c = core();
    if (!c || c->Finished()) return;
    // Complete decides everything from here, including its refusal for a member of a sequence.
    if (complete) return Complete();
    c->killed = true;
    // Handles to members look at the members' own cores, so those must be marked as well.
    if (auto* s = dynamic_cast<Detail::SequenceCore*>(c.get())) s->KillMembers();
}

void Tween::Complete()
{
    auto c = core();
    if (!c || c->Finished()) return;
    if (c->owner) {
        Log::Warning("Tween.Complete: a tween inside a sequence completes with its sequence");
        return;
    }
    // With the target gone the property must not be written, so the tween ends without its
    // completion action.
    if (!c->target.IsAlive()) {
        c->killed = true;
        return;
    }
    // An endless tween has an infinite total; one loop gives Goto a finite end to jump to.
    if (c->loops < 0) c->loops = 1;
    Detail::TweenActions actions;
    c->Goto(c->TotalDuration(), actions);
    // Marked before the actions run, so an action that calls this handle finds it finished.
    c->completed = true;
    if (auto* s = dynamic_cast<Detail::SequenceCore*>(c.get())) s->CompleteMembers();
    // Queued after what Goto collected, so a sequence's callbacks and member completions run
    // before its own.
    if (c->onComplete) actions.push_back(c->onComplete);
    Run(actions);
}

float Tween::Duration() const
{
    auto c = core();
    return c ? float(c->Duration()) : 0.0f;
}

float Tween::Delay() const
{
    auto c = core();
    return c ? float(c->delay) : 0.0f;
}

Ease Tween::GetEase() const
{
    auto c = core();
    return c ? c->ease : DefaultEase;
}

RoutineWait Tween::ToWait() const
{
    // Held weakly, so waiting does not keep the tween alive; a vanished core also ends the wait.
    std::weak_ptr<Detail::TweenCore> weak = _core;
    return RoutineWait{RoutineWait::Condition{[weak] {
        auto c = weak.lock();
        return !c || c->Finished();
    }}};
}

// ---- sequences ----

std::shared_ptr<Detail::SequenceCore> Sequence::sequence(const char* what) const
{
    auto c = std::static_pointer_cast<Detail::SequenceCore>(core());
    if (!c || c->Finished()) return nullptr;
    if (c->started) {
        Log::Warning(std::string("Sequence.") + what + ": the sequence is already playing; nothing was added");
        return nullptr;
    }
    return c;
}

std::shared_ptr<Detail::TweenCore> Sequence::Member(const Tween& tween, const char* what) const
{
    auto m = tween.core();
    if (!m || m->Finished()) return nullptr; // an item without anything to play adds nothing
    auto problem = m->owner      ? "the tween is in a sequence already"
                   : m->started  ? "the tween is already playing"
                   : m == core() ? "a sequence cannot contain itself"
                                 : nullptr;
    if (problem) {
        Log::Warning(std::string("Sequence.") + what + ": " + problem + "; it was not added");
        return nullptr;
    }
    return m;
}

Sequence& Sequence::Append(const Tween& tween)
{
    if (auto s = sequence("Append"))
        if (auto m = Member(tween, "Append")) {
            // Place zeroes the member's delay, so it is read first. With 1 second so far and a
            // delay of 0.2, the member starts at 1.2, and so would a tween joined next without a
            // delay.
            s->insertion = s->Duration() + m->delay;
            s->Place(m, s->insertion);
        }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween)
{
    if (auto s = sequence("Join"))
        if (auto m = Member(tween, "Join")) {
            s->insertion += m->delay;
            s->Place(m, s->insertion);
        }
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween)
{
    if (auto s = sequence("Insert"))
        if (auto m = Member(tween, "Insert")) s->Place(m, std::max(0.0f, time) + m->delay);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    if (auto s = sequence("AppendInterval")) {
        // Extend comes first because the insertion time is then read from the lengthened duration.
        s->Extend(s->Duration() + std::max(0.0f, seconds));
        s->insertion = s->Duration();
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> action)
{
    if (auto s = sequence("AppendCallback")) {
        s->insertion = s->Duration();
        s->PlaceCallback(std::move(action), s->insertion);
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> action)
{
    if (auto s = sequence("InsertCallback")) s->PlaceCallback(std::move(action), std::max(0.0f, time));
    return *this;
}

float Sequence::StartOf(const Tween& member) const
{
    auto c = std::static_pointer_cast<Detail::SequenceCore>(core());
    auto m = member.core();
    // An expired handle on either side also gives -1.
    return c && m ? float(c->StartOf(m.get())) : -1.0f;
}

} // namespace Engine
