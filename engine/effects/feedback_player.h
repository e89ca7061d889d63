#pragma once
// FeedbackPlayer: plays an authored list of feedback steps (a sound, a camera shake, a flash, a
// scale punch, a haptic pulse). Play() starts every step at once, each after its own delay, so the
// steps of one play run side by side. Authored as
//
//   { "type": "FeedbackPlayer", "steps": [
//       { "kind": "Sound", "clip": "Hit", "volume": 0.8 },
//       { "kind": "ScalePunch", "target": {"ref": "Board"}, "punch": [0.2, 0.2, 0], "duration": 0.2 },
//       { "kind": "Flash", "sprite": {"ref": "Board", "component": "SpriteRenderer"}, "color": "#FFFFFF",
//         "duration": 0.15, "delay": 0.05 },
//       { "kind": "CameraShake", "duration": 0.25, "amplitude": 0.1 },
//       { "kind": "Haptic", "strength": 0.5 } ] }
//
// Every step reads only the fields of its kind. Delays and durations are seconds of game time.
// A player plays only while it is active and enabled; disabling it stops it.

#include "engine/core/component.h"
#include "engine/tween/tween.h"

#include <set>
#include <string>
#include <vector>

namespace Engine {

class CameraShaker;
class SpriteRenderer;

enum class FeedbackKind { Sound, CameraShake, Flash, ScalePunch, Haptic };
inline constexpr const char* FeedbackKindNames[] = {"Sound", "CameraShake", "Flash", "ScalePunch", "Haptic"};

struct FeedbackStep {
    FeedbackKind kind = FeedbackKind::Sound;
    float delay = 0;
    // Sound: a one-shot of a clip of content/sounds/ through the player's AudioSource (added when
    // the object has none), at `volume` times the source's volume. Feedback sounds are effects:
    // they play on the effects bus (a source that names no bus is put on it), so the game's
    // effects setting silences them.
    std::string clip;
    float volume = 1;
    // CameraShake, Flash, ScalePunch.
    float duration = 0.2f;
    // CameraShake: the main camera jolts up to this far (world units) and ends exactly where it was.
    float amplitude = 0.15f;
    // Flash: the sprite goes to `color` and back to its own colour; none means the player's own sprite.
    Ref<SpriteRenderer> sprite;
    Color color = Color::White();
    // ScalePunch: the local scale springs out by `punch` and back; none means the player's own object.
    Ref<GameObject> target;
    Vec3 punch{0.2f, 0.2f, 0};
    float vibrato = 10;
    float elasticity = 1;
    // Haptic: no vibration on desktop; with --debug it logs "Haptic <strength>".
    float strength = 1;

    void Describe(FieldVisitor& v);
};

class FeedbackPlayer : public Component {
    KORVEND_COMPONENT(FeedbackPlayer)
public:
    std::vector<FeedbackStep> steps;

    void Describe(FieldVisitor& v) override { v("steps", steps); }
    void OnDisable() override { Stop(); }

    // Starts every step. Playing again while a play runs starts a new one beside it; a sprite or an
    // object still flashing or punched from the earlier play is put back at rest first.
    void Play();
    // Drops the steps still waiting and puts shaken cameras, flashed sprites and punched objects
    // back at rest at once.
    void Stop();
    // A step is still waiting or its effect still runs.
    bool isPlaying() const;
    int playCount() const { return _plays; }

private:
    struct Flash {
        Ref<SpriteRenderer> sprite;
        Color rest;
        Tween tween;
    };
    struct Punch {
        Ref<GameObject> object;
        Tween tween;
    };
    struct Shake {
        Ref<CameraShaker> shaker;
        int id;
    };

    Routine After(std::size_t index, float delay);
    void Run(std::size_t index);
    void PlaySound(std::size_t index, const FeedbackStep& step);
    void ShakeCamera(std::size_t index, const FeedbackStep& step);
    void FlashSprite(std::size_t index, const FeedbackStep& step);
    void PunchScale(const FeedbackStep& step);
    void Haptic(const FeedbackStep& step);
    // One warning per step and player, however often it plays.
    void WarnOnce(std::size_t index, const std::string& problem);

    std::vector<Flash> _flashes;
    std::vector<Punch> _punches;
    std::vector<Shake> _shakes;
    double _busyUntil = -1; // game time
    int _plays = 0;
    std::set<std::size_t> _warned;
};

} // namespace Engine
