#pragma once
// ParticleSystem: bursts of particles. Play() emits `count` particles at the object's position, in
// directions spread around its up direction, which then fly in world space under `gravity` and fade
// over `lifetime` seconds. Randomness comes from the runtime's generator, so a seeded run repeats.

#include "engine/render/drawable.h"
#include "engine/render/shape_textures.h"

#include <vector>

namespace Engine {

// What happens to the object when a burst has played out.
enum class ParticleStopAction { None, Disable, Destroy };
inline constexpr const char* ParticleStopActionNames[] = {"None", "Disable", "Destroy"};

class ParticleSystem : public Drawable {
    KORVEND_COMPONENT(ParticleSystem)
public:
    int count = 20;
    float lifetime = 0.6f;       // seconds
    float speed = 3;             // world units per second, the fastest particle
    float speedVariation = 0.5f; // 0..1: the slowest particle flies at speed * (1 - variation)
    float size = 0.2f;           // world units
    float spread = 360;          // degrees around the object's up direction
    float gravity = 0;           // world units per second squared, downwards
    Color startColor = Color::White();
    bool fadeOut = true; // alpha falls to 0 over the lifetime
    SpriteShape shape = SpriteShape::Circle;
    bool playOnEnable = true;
    bool useUnscaledTime = false;
    ParticleStopAction stopAction = ParticleStopAction::None;

    void Describe(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(Painter& painter) override;

    // Starts a new burst; particles of an earlier one are dropped.
    void Play();
    // Drops every particle at once.
    void Stop();
    bool isPlaying() const { return _playing; }
    std::size_t particleCount() const { return _particles.size(); }

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0;
    };
    const std::vector<Particle>& particles() const { return _particles; }

private:
    std::vector<Particle> _particles;
    bool _playing = false;
};

} // namespace Engine
