#pragma once
// A cannon above the board. Its ammunition is the unbroken column of game buttons below it: each
// button adds its value to the cannon's power and, in column mode, fires a projectile of its own
// in every volley. Volleys come from a timer while the game is on and from click chains through
// the column's first button. Before each shot the cannon turns to the nearest enemy above it.
// The column is found by probing the button layer below the cannon, not from the buttons manager's
// list: buttons merging have no colliders and must not count, and what counts is what is under the
// cannon now.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/vec.h"
#include "world/buttons_manager.h"

#include <vector>

namespace Engine {
class FeedbackPlayer;
class FloatingText;
class ParticleSystem;
class WorldText;
} // namespace Engine

namespace Korvend::World {

class CannonLine;
class GameButton;
class PoolManager;

class Cannon : public Engine::Component {
    KORVEND_COMPONENT(Cannon)
public:
    // The targets are searched in this box, centred this far above the cannon.
    static constexpr Engine::Vec2 TargetBoxSize{5, 10};
    static constexpr float TargetBoxLift = 5;
    static constexpr float CountUpSeconds = 0.5f;

    bool columnPower = true; // false: one projectile carries the whole board's power
    Engine::LayerMask enemiesLayer;
    float shootRate = 0.5f;
    float projectileSpeed = 10;
    float projectileSize = 0.3f; // spacing of one volley's projectiles along the firing direction
    Engine::LayerMask buttonLayer;
    Engine::Color textActiveColor = Engine::Color::White();
    Engine::Color textInactiveColor = Engine::Color::White();
    Engine::Ref<Engine::WorldText> powerText;
    Engine::Ref<Engine::GameObject> inactiveCannon;
    Engine::Ref<Engine::GameObject> activeCannon;
    Engine::Ref<Engine::GameObject> spawnPoint; // a child: its up axis turns with the cannon
    Engine::Ref<CannonLine> cannonLine;
    Engine::Ref<Engine::ParticleSystem> fireParticle;
    Engine::Ref<Engine::ParticleSystem> glowParticle;
    Engine::Ref<Engine::FeedbackPlayer> fireFeedbacks;  // optional
    Engine::Ref<Engine::FloatingText> fireDamageNumber; // optional

    void Describe(Engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    // Column mode: the column's sum of values (saturating); board mode: the whole board's power.
    int GetFirePower() const;
    // The column below the cannon, nearest button first, up to the first empty cell.
    std::vector<GameButton*> GetAllButtonsInBack() const;
    // Re-reads the power after the board changed and counts the text to it.
    void UpdateConnections();
    void SetActive(bool value) { _isActive = value; }
    // A click chain: fires the column when the chain holds its first button.
    void OnButtonPressed(const GameButtonList& listOfButtons);
    void ActivateCannon(bool value);
    // Turns about the depth axis so that the up axis points at `point`.
    void RotateTowards(Engine::Vec3 point);
    // The aim of a shot: the nearest enemy in the box above (ties to the smaller x), else straight up.
    Engine::Vec3 AimPoint() const;

    Engine::Routine IEUpdateText(int to);
    Engine::Routine Fire(int damageAmount, Engine::Color color, int order, int buttonTypeIndex,
                         GameButton* lastGameButton);

    int CurrentPower() const { return _currentPower; }
    bool IsCannonActive() const { return _isCannonActive; }
    bool IsActive() const { return _isActive; }
    float ShootTimer() const { return _shootTimer; }

private:
    static int SumOfValues(const std::vector<GameButton*>& column);
    void ShowPower(int value);
    void ShowLooks(bool value);
    void FireColumn(const std::vector<GameButton*>& column);
    void Release(int damageAmount, Engine::Color color, int order, int buttonTypeIndex);

    Engine::Ref<ButtonsManager> _buttonsManager;
    Engine::Ref<PoolManager> _poolManager;
    int _currentPower = 0;
    bool _isActive = false;
    bool _isCannonActive = true;
    float _shootTimer = 0;
    Engine::RoutineHandle _countUp;
};

} // namespace Korvend::World
