/*
 * Runs a shared timing routine that calls each sample's own Fire. The base counts the firings, and
 * samples with lists use that count to step through them. Disabling stops the routine; enabling
 * starts it again with the first delay, but the count carries on.
 */
#include "samples/periodic_samples.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/effects/feedback_player.h"
#include "engine/effects/floating_text.h"
#include "engine/render/particle_system.h"
#include "engine/tween/transform_tweens.h"

namespace Samples {

Engine::Routine PeriodicSample::Repeat()
{
    if (firstDelay > 0) co_await Engine::WaitForSeconds{firstDelay};
    for (;;) {
        Fire();
        // Raised after Fire, so the first firing sees 0 and starts at the front of its lists.
        ++_fired;
        // The floor keeps a zero or negative interval from firing without a real wait.
        co_await Engine::WaitForSeconds{std::max(0.05f, interval)};
    }
}

void RepeatBurst::Fire()
{
    auto* particles = gameObject().GetComponent<Engine::ParticleSystem>();
    if (!particles) return;
    // With 3 colours the fourth firing sees 3 and wraps to the first; an empty list keeps the
    // system's own start colour.
    if (!colors.empty()) particles->startColor = colors[std::size_t(fired()) % colors.size()];
    particles->Play();
}

void RepeatFeedback::Fire()
{
    if (auto* player = gameObject().GetComponent<Engine::FeedbackPlayer>()) player->Play();
}

void RepeatNumber::Describe(Engine::FieldVisitor& v)
{
    DescribePeriodic(v);
    v("floatingText", floatingText)("values", values)("colors", colors)("spread", spread);
}

void RepeatNumber::Fire()
{
    Engine::FloatingText* text = floatingText ? floatingText.Get() : gameObject().GetComponent<Engine::FloatingText>();
    if (!text || values.empty()) return;
    std::size_t i = std::size_t(fired());
    // Values and colours wrap separately: with 3 values and 2 colours, the fourth firing shows the
    // first value in the second colour.
    Engine::Color colour = colors.empty() ? text->color : colors[i % colors.size()];
    Engine::Vec3 at = transform().position() + Engine::Vec3{runtime().random().Range(-spread, spread), 0, 0};
    text->ShowNumber(values[i % values.size()], at, colour);
}

void RepeatPunch::Fire() { Engine::PunchScale(transform(), punch, duration); }

void RepeatSound::Fire()
{
    // The punch below runs even when there is no source to play.
    if (auto* source = gameObject().GetComponent<Engine::AudioSource>()) source->Play();
    Engine::PunchScale(transform(), {0.25f, 0.25f, 0}, 0.3f);
}

} // namespace Samples
