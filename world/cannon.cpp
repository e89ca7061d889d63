/*
 * Turns the buttons below the cannon into shots and shows their power. Update fires on a timer and
 * OnButtonPressed on a press; both probe the column afresh and start Fire routines, which aim at
 * once and release their projectile from the pool one frame later. UpdateConnections follows a
 * board change: it re-reads the power, switches the looks and restarts the text's count-up.
 * Because it stops every routine first, it also drops shots still waiting for their frame.
 * _isCannonActive follows the power, while _isActive is set from outside, and timed fire needs
 * both.
 */
#include "world/cannon.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/effects/feedback_player.h"
#include "engine/effects/floating_text.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/world_text.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "world/buttons_manager.h"
#include "world/cannon_line.h"
#include "world/combat_stats.h"
#include "world/game_button.h"
#include "world/pool_manager.h"
#include "world/projectile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <string>

namespace Korvend::World {

void Cannon::Describe(Engine::FieldVisitor& v)
{
    v("columnPower", columnPower)("enemiesLayer", enemiesLayer)("shootRate", shootRate)("projectileSpeed",
                                                                                        projectileSpeed)(
        "projectileSize", projectileSize)("buttonLayer", buttonLayer)("textActiveColor", textActiveColor)(
        "textInactiveColor", textInactiveColor)("powerText", powerText)("inactiveCannon", inactiveCannon)(
        "activeCannon", activeCannon)("spawnPoint", spawnPoint)("cannonLine", cannonLine)("fireParticle", fireParticle)(
        "glowParticle", glowParticle)("fireFeedbacks", fireFeedbacks)("fireDamageNumber", fireDamageNumber);
}

void Cannon::Start()
{
    // Both lookups need the owners' Instance to be set already, which is why they are made in
    // Start and not earlier.
    _poolManager = PoolManager::Instance;
    _buttonsManager = ButtonsManager::Instance;
    // The same power as every later re-read, so board mode does not start on the column's sum.
    int power = GetFirePower();
    _currentPower = power;
    ShowPower(power);
    // The cannon starts as active, so an active start would leave the authored looks as they are:
    // put them in place without the grow and fade.
    bool active = power > 0;
    if (active == _isCannonActive) ShowLooks(active);
    // With power above 0 this returns at once, since the flag already says active. With power 0 it
    // does the real switch to the inactive looks.
    ActivateCannon(active);
}

void Cannon::ShowLooks(bool value)
{
    if (activeCannon) activeCannon->SetActive(value);
    if (inactiveCannon) inactiveCannon->SetActive(!value);
    if (powerText) powerText->color = value ? textActiveColor : textInactiveColor;
}

std::vector<GameButton*> Cannon::GetAllButtonsInBack() const
{
    std::vector<GameButton*> column;
    auto& physics = runtime().Service<Engine::Physics2D>();
    // Probes go down one unit at a time: a cannon at (2, 5) tests (2, 4), then (2, 3), and stops
    // at the first point without a collider. A collider on the layer that has no GameButton adds
    // nothing, but does not end the column either.
    Engine::Vec2 probe = transform().position().XY() - Engine::Vec2{0, 1};
    while (Engine::Collider2D* hit = physics.OverlapPoint(probe, buttonLayer)) {
        if (auto* button = hit->gameObject().GetComponent<GameButton>()) column.push_back(button);
        probe.y -= 1;
    }
    return column;
}

int Cannon::SumOfValues(const std::vector<GameButton*>& column)
{
    // Values reach the int limit on their own; a column of them must not wrap negative.
    long long sum = 0;
    for (GameButton* button : column) sum += button->Value();
    return int(std::min<long long>(sum, std::numeric_limits<int>::max()));
}

int Cannon::GetFirePower() const
{
    if (columnPower) return SumOfValues(GetAllButtonsInBack());
    // Without a buttons manager the power is 0, which keeps the cannon inactive in board mode.
    return _buttonsManager ? _buttonsManager->GetAllPowerInBoard() : 0;
}

void Cannon::ShowPower(int value)
{
    if (powerText) powerText->text = std::to_string(value);
}

void Cannon::ActivateCannon(bool value)
{
    // Board changes call this again and again with the same value; returning here keeps the tweens
    // from restarting each time.
    if (value == _isCannonActive) return;
    _isCannonActive = value;
    if (activeCannon) {
        Engine::Transform& look = activeCannon->transform();
        // A switch soon after the last one would otherwise leave two tweens driving the same
        // scale.
        Engine::KillTweensOf(look);
        Engine::Vec3 from = value ? Engine::Vec3{0, 0, 0} : Engine::Vec3{1, 1, 1};
        // The end scale is one minus the start: activation grows from 0 to 1 and deactivation goes
        // from 1 to 0.
        Engine::TweenLocalScale(look, Engine::Vec3{1, 1, 1} - from, 0.25f)
            .From(from)
            .SetEase(value ? Engine::Ease::OutBack : Engine::Ease::InBack);
        activeCannon->SetActive(value);
    }
    if (inactiveCannon) inactiveCannon->SetActive(!value);
    if (powerText) {
        Engine::WorldText* text = powerText.Get();
        Engine::TweenColor(
            text, [text] { return text->color; }, [text](Engine::Color c) { text->color = c; },
            value ? textActiveColor : textInactiveColor, 0.2f);
    }
}

void Cannon::UpdateConnections()
{
    int to = GetFirePower();
    ActivateCannon(to > 0);
    // A board change cancels the count-up and every shot not yet released: the column they were
    // aimed from may no longer stand.
    StopAllRoutines();
    _countUp = StartRoutine(IEUpdateText(to));
}

// Counts the shown number from the old power to the new one over CountUpSeconds: from 10 to 20,
// the text reads 15 after 0.25 s. _currentPower takes the new value only when the count finishes,
// so a count-up that is stopped leaves it unchanged.
Engine::Routine Cannon::IEUpdateText(int to)
{
    const int start = _currentPower;
    float timer = 0;
    do {
        timer += runtime().time().deltaTime;
        float t = std::clamp(timer / CountUpSeconds, 0.0f, 1.0f);
        // The arithmetic is in double because the difference of two large powers could overflow an
        // int, and a float cannot hold every int exactly.
        ShowPower(int(std::nearbyint(double(start) + (double(to) - double(start)) * double(t))));
        co_await Engine::NextFrame{};
    } while (timer < CountUpSeconds);
    _currentPower = to;
    ShowPower(to);
    if (powerText) Engine::PunchScale(powerText->transform(), {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1);
}

void Cannon::Update()
{
    if (!_isCannonActive || !_isActive) return;
    _shootTimer += runtime().time().deltaTime;
    // The timer is not reset here but in Fire, so a volley started by a press also delays the next
    // timed one.
    if (_shootTimer < shootRate) return;
    std::vector<GameButton*> column = GetAllButtonsInBack();
    // Board power can be above 0 with nothing under this cannon. The timer then stays full, and
    // the cannon fires on the first frame that finds a button below it.
    if (column.empty()) return;
    if (columnPower) {
        FireColumn(column);
    } else {
        // Board mode sends a single projectile with the whole power. The nearest button lends its
        // colour and serves as the start of the line effect; order and type 0 put the shot right
        // at the muzzle.
        StartRoutine(Fire(GetFirePower(), column.front()->MainColor(), 0, 0, column.front()));
    }
}

void Cannon::FireColumn(const std::vector<GameButton*>& column)
{
    // Every shot of the volley gets the farthest button, so the line effect runs the full length
    // of the column.
    GameButton* last = column.back();
    for (std::size_t i = 0; i < column.size(); ++i) {
        GameButton* button = column[i];
        StartRoutine(Fire(button->Value(), button->MainColor(), int(i), button->ButtonTypeIndex(), last));
    }
}

// Only the nearest button counts: a press that holds just the deeper ones does not fire. Neither
// _isActive nor shootRate is tested, so a press can fire between timed volleys and while timed
// fire is switched off.
void Cannon::OnButtonPressed(const GameButtonList& listOfButtons)
{
    std::vector<GameButton*> column = GetAllButtonsInBack();
    if (column.empty()) return;
    GameButton* first = column.front();
    if (std::none_of(listOfButtons.begin(), listOfButtons.end(),
                     [first](const Engine::Ref<GameButton>& b) { return b.Get() == first; }))
        return;
    FireColumn(column);
}

Engine::Vec3 Cannon::AimPoint() const
{
    Engine::Vec3 position = transform().position();
    Engine::Vec2 centre = position.XY() + Engine::Vec2{0, TargetBoxLift};
    std::vector<Engine::Collider2D*> hits =
        runtime().Service<Engine::Physics2D>().OverlapBox(centre, TargetBoxSize, 0, enemiesLayer);
    // With no enemy in the box the aim is one unit above the cannon, which makes RotateTowards
    // turn it upright.
    if (hits.empty()) return position + Engine::Vec3{0, 1, 0};
    auto key = [&](Engine::Collider2D* c) {
        Engine::Vec3 p = c->transform().position();
        // Pairs compare by distance first and by x only on a tie: with the cannon at the origin,
        // enemies at (1, 4) and (-1, 4) are equally far, and the one at -1 is chosen. This keeps
        // the choice independent of the order of the hits.
        return std::pair{(p.XY() - position.XY()).Length(), p.x};
    };
    auto nearest = std::min_element(hits.begin(), hits.end(),
                                    [&](Engine::Collider2D* a, Engine::Collider2D* b) { return key(a) < key(b); });
    return (*nearest)->transform().position();
}

void Cannon::RotateTowards(Engine::Vec3 point)
{
    Engine::Vec3 position = transform().position();
    float degrees = std::atan2(point.y - position.y, point.x - position.x) * 180.0f / std::numbers::pi_v<float>;
    // atan2 measures from the x axis, but the cannon points along its up axis, hence the 90
    // degrees less. A point straight above gives 90 - 90 = 0, and one directly to the right gives
    // -90, a clockwise turn.
    Engine::Quat world = Engine::Quat::Euler(0, 0, degrees - 90);
    // What SetRotation would store. A volley aims every shot of a column at once, mostly where the
    // last one aimed: an unchanged rotation leaves the transform untouched, so the physics queries
    // between the shots need not look at every body again.
    const Engine::Transform* parent = transform().parent();
    Engine::Quat local = parent ? (parent->rotation().Inverse() * world).Normalized() : world;
    Engine::Quat now = transform().localRotation();
    // The comparison is bit by bit, so only an identical rotation is skipped; the slightest
    // difference is still stored.
    if (std::memcmp(&local, &now, sizeof local) == 0) return;
    transform().SetLocalRotation(local);
}

// Damage, colour, order and type are passed by value, so the shot keeps them even if its button
// dies during the wait. lastGameButton is a bare pointer and must be used only before the
// co_await.
Engine::Routine Cannon::Fire(int damageAmount, Engine::Color color, int order, int buttonTypeIndex,
                             GameButton* lastGameButton)
{
    RotateTowards(AimPoint());
    _shootTimer = 0;
    if (cannonLine && lastGameButton) {
        cannonLine->Shoot(lastGameButton->transform().position(), transform().position(), 0.2f);
    }
    // During this frame UpdateConnections can still cancel the shot.
    co_await Engine::NextFrame{};
    Release(damageAmount, color, order, buttonTypeIndex);
}

void Cannon::Release(int damageAmount, Engine::Color color, int order, int buttonTypeIndex)
{
    if (!_poolManager || !spawnPoint) {
        Engine::Log::Error("Cannon '" + gameObject().name() + "': no projectile pool or muzzle, the shot is dropped");
        return;
    }
    Engine::Transform& muzzle = spawnPoint->transform();
    // The muzzle is read at release, after the turn made in Fire, so the projectile leaves along
    // the cannon's new direction.
    Engine::Vec3 up = muzzle.up();
    Engine::GameObject* object =
        _poolManager->ProjectilePool().Spawn(muzzle.position(), Engine::Quat::Identity(), nullptr);
    // A pool that hands out nothing ends the shot here: it is not counted as fired and shows no
    // flash.
    if (!object) return;
    ++runtime().Service<CombatStats>().fired;
    if (auto* projectile = object->GetComponent<Projectile>()) {
        // Projectiles of one volley line up behind the muzzle instead of overlapping. With size
        // 0.3, order 2 and type 1, the start lies 0.6 + 0.05 = 0.65 units back along the firing
        // direction.
        Engine::Vec3 start =
            muzzle.position() - up * (projectileSize * float(order)) - up * (0.05f * float(buttonTypeIndex));
        projectile->Shoot(color, start, up, projectileSpeed, damageAmount, buttonTypeIndex, false);
    }
    // The muzzle flash and glow burst at every shot, in the shot's colour.
    for (Engine::ParticleSystem* particles : {fireParticle.Get(), glowParticle.Get()}) {
        if (!particles) continue;
        particles->startColor = color;
        particles->Play();
    }
    if (fireFeedbacks) fireFeedbacks->Play();
    if (fireDamageNumber) fireDamageNumber->ShowNumber(damageAmount, transform().position());
}

} // namespace Korvend::World
