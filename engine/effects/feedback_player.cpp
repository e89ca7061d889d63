/*
 * Runs the authored steps: those without delay inside Play itself, the others from routines that
 * reach the same Run later. Flashes, punches and shakes leave records of what they changed and the
 * handle that ends them. Stop uses these to put things back, and later plays prune the finished
 * ones. Whether the player is playing is judged by a time computed in Play, not by asking the
 * effects.
 */
#include "engine/effects/feedback_player.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/effects/camera_shaker.h"
#include "engine/platform/run_flags.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

#include <algorithm>
#include <sstream>

namespace Engine {

void FeedbackStep::Describe(FieldVisitor& v)
{
    v.Enum("kind", kind, FeedbackKindNames);
    v("delay", delay)
        .File("clip", clip, ContentFileKind::Sound)("volume", volume)("duration", duration)("amplitude", amplitude);
    v("sprite", sprite)("color", color)("target", target)("punch", punch)("vibrato", vibrato);
    v("elasticity", elasticity)("strength", strength);
}

void FeedbackPlayer::Play()
{
    if (!IsActiveAndEnabled()) return;
    ++_plays;
    std::erase_if(_flashes, [](const Flash& f) { return !f.tween.IsActive(); });
    std::erase_if(_punches, [](const Punch& p) { return !p.tween.IsActive(); });
    // A record stays while its shaker runs any shake, even one started elsewhere. That does no
    // harm, since stopping an id that has already ended removes nothing.
    std::erase_if(_shakes, [](const Shake& s) { return !s.shaker || !s.shaker->isShaking(); });

    double now = runtime().time().time;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const FeedbackStep& step = steps[i];
        float delay = std::max(0.0f, step.delay);
        bool timed = step.kind == FeedbackKind::CameraShake || step.kind == FeedbackKind::Flash ||
                     step.kind == FeedbackKind::ScalePunch;
        // The latest end wins. At game time 10, a flash with delay 0.05 and duration 0.15 gives
        // 10.2; a sound with the same delay gives 10.05, because the length of its clip is not
        // counted.
        _busyUntil = std::max(_busyUntil, now + delay + (timed ? std::max(0.0f, step.duration) : 0.0f));
        if (delay > 0) StartRoutine(After(i, delay));
        else Run(i);
    }
}

void FeedbackPlayer::Stop()
{
    // Waiting steps go first, so none of them can start an effect after the records are cleared.
    StopAllRoutines();
    for (Flash& f : _flashes) {
        // A finished flash has already restored its sprite; writing its rest colour again would
        // undo a colour set since then.
        if (!f.tween.IsActive()) continue;
        f.tween.Kill();
        if (f.sprite) f.sprite->color = f.rest;
    }
    for (Punch& p : _punches) p.tween.Kill(true); // a punch ends at its start
    for (Shake& s : _shakes)
        if (s.shaker) s.shaker->Stop(s.id);
    _flashes.clear();
    _punches.clear();
    _shakes.clear();
    // Game time starts at 0, so -1 reads as not playing at once.
    _busyUntil = -1;
}

bool FeedbackPlayer::isPlaying() const { return runtime().time().time < _busyUntil; }

// Carries the index, not a reference to the step, which would dangle if the list were resized
// during the wait.
Routine FeedbackPlayer::After(std::size_t index, float delay)
{
    co_await WaitForSeconds{delay};
    Run(index);
}

void FeedbackPlayer::Run(std::size_t index)
{
    if (index >= steps.size()) return; // the list changed while the step waited
    const FeedbackStep& step = steps[index];
    switch (step.kind) {
    case FeedbackKind::Sound: return PlaySound(index, step);
    case FeedbackKind::CameraShake: return ShakeCamera(index, step);
    case FeedbackKind::Flash: return FlashSprite(index, step);
    case FeedbackKind::ScalePunch: return PunchScale(step);
    case FeedbackKind::Haptic: return Haptic(step);
    }
}

void FeedbackPlayer::PlaySound(std::size_t index, const FeedbackStep& step)
{
    if (step.clip.empty()) return WarnOnce(index, "Sound has no clip");
    auto* source = gameObject().GetComponent<AudioSource>();
    if (!source) source = gameObject().AddComponent<AudioSource>();
    if (source->bus().empty()) source->SetBus(std::string(EffectsBus));
    source->PlayOneShot(step.clip, step.volume);
}

void FeedbackPlayer::ShakeCamera(std::size_t index, const FeedbackStep& step)
{
    Camera* camera = Camera::Main(runtime());
    if (!camera) return WarnOnce(index, "CameraShake finds no active camera");
    auto* shaker = camera->gameObject().GetComponent<CameraShaker>();
    if (!shaker) shaker = camera->gameObject().AddComponent<CameraShaker>();
    // Shake returns 0 for a duration or amplitude that is not positive, and then there is nothing
    // to stop later.
    if (int id = shaker->Shake(step.duration, step.amplitude)) _shakes.push_back({shaker, id});
}

void FeedbackPlayer::FlashSprite(std::size_t index, const FeedbackStep& step)
{
    SpriteRenderer* sprite = step.sprite ? step.sprite.Get() : gameObject().GetComponent<SpriteRenderer>();
    if (!sprite) return WarnOnce(index, "Flash has no sprite (none set, none on the player's object)");
    Color rest = sprite->color;
    // In the middle of a flash the sprite's current colour is a tint. Taking it as the rest colour
    // would leave the sprite tinted for good once the new flash ended, so the rest colour is
    // handed on from the earlier record.
    for (Flash& f : _flashes)
        if (f.sprite == sprite && f.tween.IsActive()) {
            f.tween.Kill();
            rest = f.rest; // the earlier flash left it tinted
        }
    std::erase_if(_flashes, [](const Flash& f) { return !f.tween.IsActive(); });
    sprite->color = rest;

    // Up to the colour in the first half, back in the second; exactly the rest colour at the end.
    Color to = step.color;
    // The blend weight at t = 0.25 is 0.5, at 0.5 it is 1, and at 0.75 it is 0.5 again.
    Tween tween = runtime().Service<Tweens>().To<float>(
        sprite, [] { return 0.0f; },
        [sprite, rest, to](float t) { sprite->color = t >= 1 ? rest : Lerp(rest, to, t < 0.5f ? 2 * t : 2 - 2 * t); },
        1.0f, step.duration);
    // Any other easing would move the peak away from half the duration.
    tween.SetEase(Ease::Linear);
    _flashes.push_back({sprite, rest, tween});
}

void FeedbackPlayer::PunchScale(const FeedbackStep& step)
{
    GameObject* object = step.target ? step.target.Get() : &gameObject();
    // Completing the running punch returns the object to its resting scale before the new one
    // begins; otherwise the new punch would start from a stretched scale and settle there.
    for (Punch& p : _punches)
        if (p.object == object) p.tween.Kill(true);
    std::erase_if(_punches, [](const Punch& p) { return !p.tween.IsActive(); });
    Tween tween = Engine::PunchScale(object->transform(), step.punch, step.duration, step.vibrato, step.elasticity);
    _punches.push_back({object, tween});
}

void FeedbackPlayer::Haptic(const FeedbackStep& step)
{
    if (!runtime().Service<RunFlags>().debug) return;
    std::ostringstream line;
    line << "Haptic " << step.strength;
    Log::Info(line.str());
}

void FeedbackPlayer::WarnOnce(std::size_t index, const std::string& problem)
{
    // Keyed by index alone, and the set is not emptied by Stop, so a step that later fails for a
    // different reason stays silent.
    if (!_warned.insert(index).second) return;
    Log::Warning("FeedbackPlayer on '" + gameObject().Path() + "', step " + std::to_string(index) + ": " + problem +
                 "; the step is skipped");
}

} // namespace Engine
