/*
 * Finds what a line points at by probing a single point ahead of it, and grows or shrinks the line
 * as its caller decides.
 */
#include "world/connection_line.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "world/connection.h"

namespace Korvend::World {

void ConnectionLine::Describe(Engine::FieldVisitor& v) { v("spriteRenderer", spriteRenderer); }

Engine::Vec2 ConnectionLine::TipPoint() const
{
    const Engine::Transform& t = transform();
    // Up is a direction of length one, so a line at (2, 3) turned a quarter to the left probes (1,
    // 3).
    return (t.position() + t.up()).XY();
}

bool ConnectionLine::TryGetConnection(IConnection*& connection, Engine::LayerMask hitLayer)
{
    connection = nullptr;
    Engine::Collider2D* hit = runtime().Service<Engine::Physics2D>().OverlapPoint(TipPoint(), hitLayer);
    if (!hit) return false;
    // The search climbs from the collider's own object, so a collider on a child part still leads
    // to the connection above it.
    connection = hit->gameObject().GetComponentInParent<IConnection>();
    return connection != nullptr;
}

void ConnectionLine::SetConnection(bool value, Engine::Color mainColor)
{
    // The newest state wins: a show and a hide in quick succession must not fight.
    Engine::KillTweensOf(transform());
    Engine::TweenLocalScale(transform(), value ? 1.0f : 0.0f, 0.25f).SetEase(Engine::Ease::OutBack);
    if (spriteRenderer) spriteRenderer->color = mainColor;
}

} // namespace Korvend::World
