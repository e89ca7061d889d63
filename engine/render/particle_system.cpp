/*
 * Simulates one burst at a time: Play creates all its particles at once, Update ages and moves
 * them and drops the expired, and Draw paints a quad for each one left. Positions are in world
 * space, so moving the object after Play does not drag them along. The stop action runs only when
 * Update finds the list empty; Stop ends a burst without it.
 */
#include "engine/render/particle_system.h"

#include "engine/core/runtime.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void ParticleSystem::Describe(FieldVisitor& v)
{
    v("count", count)("lifetime", lifetime)("speed", speed)("speedVariation", speedVariation)("size", size);
    v("spread", spread)("gravity", gravity)("startColor", startColor)("fadeOut", fadeOut);
    v.Enum("shape", shape, SpriteShapeNames);
    v("playOnEnable", playOnEnable)("useUnscaledTime", useUnscaledTime);
    v.Enum("stopAction", stopAction, ParticleStopActionNames);
    DescribeDrawable(v);
}

void ParticleSystem::OnEnable()
{
    if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() { Stop(); }

void ParticleSystem::Play()
{
    _particles.clear();
    Random& random = runtime().random();
    Vec3 origin = transform().position();
    float up = std::atan2(transform().up().y, transform().up().x);
    float variation = Clamp01(speedVariation);
    int n = std::max(0, count);
    _particles.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        // A spread of 90 gives offsets of up to 45 degrees to either side of up.
        float angle = up + random.Range(-0.5f, 0.5f) * spread * Deg2Rad;
        float s = speed * (1 - variation * random.Value());
        _particles.push_back({origin, Vec3{std::cos(angle) * s, std::sin(angle) * s, 0}, 0});
    }
    // Set even when count is zero or less: the next Update then finds no particles and runs the
    // stop action.
    _playing = true;
}

void ParticleSystem::Stop()
{
    _particles.clear();
    _playing = false;
}

void ParticleSystem::Update()
{
    if (!_playing) return;
    float dt = useUnscaledTime ? runtime().time().unscaledDeltaTime : runtime().time().deltaTime;
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    // With a lifetime of zero or less, the first Update removes the whole burst.
    std::erase_if(_particles, [this](const Particle& p) { return p.age >= lifetime; });
    if (!_particles.empty()) return;
    _playing = false;
    if (stopAction == ParticleStopAction::Disable) gameObject().SetActive(false);
    else if (stopAction == ParticleStopAction::Destroy) runtime().Destroy(&gameObject());
}

void ParticleSystem::Draw(Painter& painter)
{
    if (_particles.empty() || !(size > 0)) return;
    float pixels = size * painter.PixelsPerUnit();
    SDL_Texture* texture = painter.shapeTextures().Get(shape, pixels, pixels, pixels * 0.25f);
    // Only a square may be drawn without a texture; other shapes are skipped.
    if (!texture && shape != SpriteShape::Square) return;
    Rect local{-size * 0.5f, -size * 0.5f, size, size};
    for (const Particle& p : _particles) {
        // Age 0.3 of lifetime 0.6 gives 0.5, so fadeOut halves the alpha.
        float t = lifetime > 0 ? Clamp01(p.age / lifetime) : 1;
        Color c = fadeOut ? startColor.WithAlpha(startColor.a * (1 - t)) : startColor;
        painter.WorldQuad(texture, Placement{p.position, Quat::Identity(), {1, 1, 1}}, local, c);
    }
}

} // namespace Engine
