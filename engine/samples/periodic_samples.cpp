/*
 * Components that repeat an effect on a timer. The Repeat routine holds the shared timing and
 * calls Fire, which each type supplies for its own effect: particles, feedback, a number, a punch
 * or a sound. Types that cycle through colours or values index them by the count of firings.
 */
#include "engine/samples/periodic_samples.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/effects/feedback_player.h"
#include "engine/effects/floating_text.h"
#include "engine/render/particle_system.h"
#include "engine/tween/transform_tweens.h"

namespace Engine {

Routine PeriodicSample::Repeat()
{
    if (firstDelay > 0) co_await WaitForSeconds{firstDelay};
    for (;;) {
        Fire();
        // Raised after Fire, so the count stays the same throughout one firing.
        ++_fired;
        // The lower limit keeps an interval of zero or less from firing without a real wait.
        co_await WaitForSeconds{std::max(0.05f, interval)};
    }
}

void RepeatBurst::Fire()
{
    auto* particles = gameObject().GetComponent<ParticleSystem>();
    if (!particles) return;
    // Wraps around the list: with 3 colours, a count of 4 takes index 1.
    if (!colors.empty()) particles->startColor = colors[std::size_t(fired()) % colors.size()];
    particles->Play();
}

void RepeatFeedback::Fire()
{
    if (auto* player = gameObject().GetComponent<FeedbackPlayer>()) player->Play();
}

void RepeatNumber::Describe(FieldVisitor& v)
{
    DescribePeriodic(v);
    v("floatingText", floatingText)("values", values)("colors", colors)("spread", spread);
}

void RepeatNumber::Fire()
{
    // An assigned reference wins; otherwise the component is looked for on this object.
    FloatingText* text = floatingText ? floatingText.Get() : gameObject().GetComponent<FloatingText>();
    if (!text || values.empty()) return;
    std::size_t i = std::size_t(fired());
    // Colours and values wrap separately, so 3 values with 2 colours repeat the same pairing after
    // 6 firings.
    Color colour = colors.empty() ? text->color : colors[i % colors.size()];
    Vec3 at = transform().position() + Vec3{runtime().random().Range(-spread, spread), 0, 0};
    text->ShowNumber(values[i % values.size()], at, colour);
}

void RepeatPunch::Fire() { PunchScale(transform(), punch, duration); }

void RepeatSound::Fire()
{
    if (auto* source = gameObject().GetComponent<AudioSource>()) source->Play();
    // Punches even when there is no audio source, so the firing can still be seen.
    PunchScale(transform(), {0.25f, 0.25f, 0}, 0.3f);
}

} // namespace Engine
