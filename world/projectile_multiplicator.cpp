#include "world/projectile_multiplicator.h"

#include "engine/core/game_object.h"
#include "engine/effects/floating_text.h"
#include "engine/render/world_text.h"
#include "engine/tween/transform_tweens.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Korvend::World {
namespace {

int Saturate(std::int64_t value)
{
    return int(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

void ProjectileMultiplicator::Describe(Engine::FieldVisitor& v)
{
    v("damageNumber", damageNumber);
    v.Enum("type", type, TypeNames);
    v("prefix", prefix)("amount", amount)("text", text);
}

void ProjectileMultiplicator::Awake()
{
    if (text) text->text = Label();
}

std::string ProjectileMultiplicator::Label() const { return prefix + std::to_string(amount); }

int ProjectileMultiplicator::Apply(int damage) const
{
    const std::int64_t d = damage;
    switch (type) {
    case MultiplicatorType::Multiplication: return Saturate(d * amount);
    case MultiplicatorType::Add: return Saturate(d + amount);
    case MultiplicatorType::Remove: return Saturate(std::max<std::int64_t>(1, d - amount));
    }
    return damage;
}

float ProjectileMultiplicator::ScaleFactor() const
{
    switch (type) {
    case MultiplicatorType::Multiplication:
    case MultiplicatorType::Add: return 1.25f;
    case MultiplicatorType::Remove: return 0.75f;
    }
    return 1;
}

void ProjectileMultiplicator::Use()
{
    Engine::Tween labelPunch;
    if (auto* label = text.Get()) {
        Engine::Transform& t = label->transform();
        Engine::KillTweensOf(t);
        t.SetLocalScale({1, 1, 1});
        labelPunch = Engine::PunchScale(t, {0.25f, 0.25f, 0.25f}, 0.1f, 10, 1);
    }
    if (auto* numbers = damageNumber.Get()) numbers->ShowText(Label(), transform().position());

    // A label on the gate's own object stops the bounce above without completing it; the flag
    // follows the tween so the gate is never left thinking it still bounces.
    if (_isAnimating && !_bounce.IsActive()) _isAnimating = false;
    if (_isAnimating) return;
    _isAnimating = true;
    // Two punches on one transform would each spring about the other's passing scale and leave it
    // off its rest size, so such a label's punch is the bounce.
    const bool labelIsGate = text && &text->transform() == &transform();
    _bounce = labelIsGate ? labelPunch : Engine::PunchScale(transform(), {0.1f, 0.1f, 0.1f}, 0.1f, 10, 1);
    _bounce.OnComplete([this] { _isAnimating = false; });
}

} // namespace Korvend::World
