/*
 * Keeps the running tweens and moves them on from the runtime's frame hook. New ones join the main
 * list, or a waiting list while Step runs. Step advances the main list while gathering completion
 * actions, runs those, then drops finished and sequence-owned entries and merges the waiting list.
 * Such entries can linger until then, so the queries and kills filter them out.
 */
#include "engine/tween/tweens.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

#include <algorithm>
#include <string>

namespace Engine {

Tweens::Tweens(Runtime& runtime) : _runtime(runtime)
{
    _runtime.hooks().tweens = [this] {
        const Time& t = _runtime.time();
        Step(t.deltaTime, t.unscaledDeltaTime);
    };
}

Tweens::~Tweens() { _runtime.hooks().tweens = nullptr; }

Tween Tweens::Add(std::shared_ptr<Detail::TweenCore> core)
{
    // Taken before core is moved into a list below.
    Tween handle(core);
    (_stepping ? _added : _tweens).push_back(std::move(core));
    return handle;
}

Sequence Tweens::CreateSequence()
{
    auto core = std::make_shared<Detail::SequenceCore>();
    Sequence handle(core);
    Add(core);
    return handle;
}

void Tweens::Step(float scaledSeconds, float unscaledSeconds)
{
    // Stays set while the completion actions run too, so tweens they start wait in _added instead
    // of growing _tweens.
    _stepping = true;
    Detail::TweenActions actions;
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        // A setter called by Advance may add tweens; as those go to _added, this reference stays
        // valid.
        Detail::TweenCore& c = *_tweens[i];
        // A sequence drives its own members; advancing one here as well would move it twice.
        if (c.Finished() || c.owner) continue;
        if (!c.target.IsAlive()) {
            c.killed = true;
            if (auto* s = dynamic_cast<Detail::SequenceCore*>(&c)) s->KillMembers();
            continue;
        }
        if (c.Advance(c.unscaled ? unscaledSeconds : scaledSeconds, actions)) {
            // Set before the actions run, so one that calls KillTweensOf does not pick this tween
            // again.
            c.completed = true;
            if (auto* s = dynamic_cast<Detail::SequenceCore*>(&c)) s->CompleteMembers();
            // Queued behind whatever Advance gathered for this tween, and as a copy, so it no
            // longer depends on the core.
            if (c.onComplete) actions.push_back(c.onComplete);
        }
    }
    for (auto& action : actions) action();
    // Waits for the actions, since they can kill tweens in this list.
    std::erase_if(_tweens, [](const auto& c) { return c->Finished() || c->owner; });
    _tweens.insert(_tweens.end(), std::make_move_iterator(_added.begin()), std::make_move_iterator(_added.end()));
    _added.clear();
    _stepping = false;
}

int Tweens::KillTweensOf(const TweenTarget& target, bool complete)
{
    if (!target.IsSet()) return 0;
    // Completion actions may add or kill tweens: pick first, then stop.
    std::vector<Tween> found;
    for (auto* list : {&_tweens, &_added})
        for (auto& c : *list)
            if (!c->Finished() && !c->owner && c->target == target) found.emplace_back(c);
    for (auto& t : found) t.Kill(complete);
    // A sequence counts as one here, as its members were skipped by the owner test.
    return int(found.size());
}

bool Tweens::IsTweening(const TweenTarget& target) const
{
    auto match = [&](const auto& c) { return !c->Finished() && !c->owner && c->target == target; };
    return target.IsSet() &&
           (std::any_of(_tweens.begin(), _tweens.end(), match) || std::any_of(_added.begin(), _added.end(), match));
}

void Tweens::KillAll()
{
    std::vector<Tween> all;
    for (auto* list : {&_tweens, &_added})
        for (auto& c : *list)
            if (!c->Finished() && !c->owner) all.emplace_back(c);
    for (auto& t : all) t.Kill();
}

std::size_t Tweens::ActiveCount() const
{
    auto live = [](const auto& c) { return !c->Finished() && !c->owner; };
    return std::size_t(std::count_if(_tweens.begin(), _tweens.end(), live) +
                       std::count_if(_added.begin(), _added.end(), live));
}

Tweens* TweensOf(const TweenTarget& target, const char* what)
{
    Runtime* runtime = target.runtime();
    if (!runtime) {
        // An unset target ends here too, although it counts as alive; target-free tweens are made
        // with To on the service itself.
        Log::Error(std::string(what) + ": the tween has no target (or it is destroyed), so no runtime to run on");
        return nullptr;
    }
    return &runtime->Service<Tweens>();
}

Tween TweenColor(TweenTarget target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                 float duration)
{
    return TweenProperty<Color>(target, std::move(get), std::move(set), end, duration);
}

Tween TweenAlpha(TweenTarget target, std::function<float()> get, std::function<void(float)> set, float end,
                 float duration)
{
    return TweenProperty<float>(target, std::move(get), std::move(set), end, duration);
}

} // namespace Engine
