#pragma once
// The tweening service: makes tweens and sequences and advances them once a frame, in the frame's
// tween step (after routines, before late updates). Scaled tweens follow the scaled frame time and
// freeze while the time scale is 0; unscaled ones follow real time. After every tween advanced, the
// completion actions of those that reached their end run, in the order they ended; an action may start
// or kill tweens (new ones first advance in the next frame).
//
//   auto& tweens = runtime().Service<Tweens>();
//   tweens.To(this, [this] { return alpha; }, [this](float a) { alpha = a; }, 1.0f, 0.5f);

#include "engine/tween/tween.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Engine {

class Runtime;

class Tweens {
public:
    explicit Tweens(Runtime& runtime);
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;
    ~Tweens();

    template <class T>
    using Getter = std::function<std::type_identity_t<T>()>;
    template <class T>
    using Setter = std::function<void(std::type_identity_t<T>)>;

    // A tween of any value through a getter and a setter, from the value it reads when it first runs
    // to `end`, over `duration` seconds, with the default ease (OutQuad).
    template <class T>
    Tween To(TweenTarget target, Getter<T> get, Setter<T> set, T end, float duration);
    template <class T>
    Tween To(Getter<T> get, Setter<T> set, T end, float duration)
    {
        return To<T>(TweenTarget{}, std::move(get), std::move(set), end, duration);
    }
    // Springs out by `punch` and swings back `vibrato` times a second (at least once), each swing
    // going `elasticity` (0..1) as far past the start as the punch went out; ends exactly at the start.
    template <class T>
    requires(std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3>) Tween
        Punch(TweenTarget target, Getter<T> get, Setter<T> set, T punch, float duration, float vibrato = 10,
              float elasticity = 1);
    // An empty sequence; fill it in the same frame.
    Sequence CreateSequence();

    // Stops every stand-alone tween of `target` (tweens inside sequences belong to the sequence).
    // Without `complete` nothing more happens to them: no setter call, no completion action.
    // Returns how many were stopped.
    int KillTweensOf(const TweenTarget& target, bool complete = false);
    bool IsTweening(const TweenTarget& target) const;
    void KillAll();
    // Stand-alone tweens and sequences still waiting or playing.
    std::size_t ActiveCount() const;

    // Advances everything by one frame and runs the completion actions; the frame hook calls this.
    void Step(float scaledSeconds, float unscaledSeconds);

    // Takes a new tween in; makers of new tween kinds use this.
    Tween Add(std::shared_ptr<Detail::TweenCore> core);

private:
    Runtime& _runtime;
    std::vector<std::shared_ptr<Detail::TweenCore>> _tweens;
    std::vector<std::shared_ptr<Detail::TweenCore>> _added; // made during a step: they wait for the next
    bool _stepping = false;
};

// The same, for any component or object: the tween goes to that target's runtime. An empty target
// logs an error and gives an empty handle.
template <class T>
Tween TweenProperty(TweenTarget target, Tweens::Getter<T> get, Tweens::Setter<T> set, T end, float duration);
// Colours and opacities of sprites, texts, lines and UI images are tweened through these.
Tween TweenColor(TweenTarget target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                 float duration);
Tween TweenAlpha(TweenTarget target, std::function<float()> get, std::function<void(float)> set, float end,
                 float duration);
// The Tweens service of the target's runtime; null (with an error naming `what`) when there is none.
Tweens* TweensOf(const TweenTarget& target, const char* what);

// ---- templates ----

template <class T>
Tween Tweens::To(TweenTarget target, Getter<T> get, Setter<T> set, T end, float duration)
{
    auto core = std::make_shared<Detail::ValueTween<T>>(std::move(get), std::move(set), end, std::max(0.0f, duration));
    core->target = target;
    return Add(std::move(core));
}

template <class T>
requires(std::is_same_v<T, float> || std::is_same_v<T, Vec2> ||
         std::is_same_v<T, Vec3>) Tween Tweens::Punch(TweenTarget target, Getter<T> get, Setter<T> set, T punch,
                                                      float duration, float vibrato, float elasticity)
{
    auto core = std::make_shared<Detail::PunchTween<T>>(std::move(get), std::move(set), punch, std::max(0.0f, duration),
                                                        vibrato, elasticity);
    core->target = target;
    return Add(std::move(core));
}

template <class T>
Tween TweenProperty(TweenTarget target, Tweens::Getter<T> get, Tweens::Setter<T> set, T end, float duration)
{
    Tweens* tweens = TweensOf(target, "TweenProperty");
    return tweens ? tweens->To<T>(target, std::move(get), std::move(set), end, duration) : Tween{};
}

} // namespace Engine
