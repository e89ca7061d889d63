#pragma once
// A gate projectiles fly through: it multiplies, raises or lowers a projectile's damage (once per
// flight, see Projectile) and answers every pass with a label punch, a floating label and, when
// it is not already bouncing, a bounce of its own.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"

#include <string>

namespace Engine {
class FloatingText;
class WorldText;
} // namespace Engine

namespace Korvend::World {

class ProjectileMultiplicator : public Engine::Component {
    KORVEND_COMPONENT(ProjectileMultiplicator)
public:
    static constexpr const char* Tag = "Multiplicator";

    enum class MultiplicatorType : int { Multiplication = 0, Add = 1, Remove = 2 };
    static constexpr const char* TypeNames[] = {"Multiplication", "Add", "Remove"};

    Engine::Ref<Engine::FloatingText> damageNumber;
    MultiplicatorType type = MultiplicatorType::Multiplication;
    std::string prefix = "x";
    int amount = 2;
    Engine::Ref<Engine::WorldText> text;

    void Describe(Engine::FieldVisitor& v) override;
    void Awake() override;

    MultiplicatorType Type() const { return type; }
    int Amount() const { return amount; }
    // prefix followed by amount: "x2".
    std::string Label() const;

    // The gate's effect on a damage, saturating at the int range; at least 1 for Remove. A type
    // outside the enumeration leaves it as it is.
    int Apply(int damage) const;
    // The factor a passing projectile's scale takes: 1.25 growing, 0.75 for Remove, 1 otherwise.
    float ScaleFactor() const;

    // Feedback of one pass.
    void Use();
    bool IsAnimating() const { return _isAnimating; }

private:
    bool _isAnimating = false;
    Engine::Tween _bounce;
};

} // namespace Korvend::World
