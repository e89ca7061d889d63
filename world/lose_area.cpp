/*
 * Passes a loss on to the level manager when a collider tagged as an enemy enters the trigger;
 * other colliders are ignored, and without a manager it just logs a warning.
 */
#include "world/lose_area.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "world/level_manager.h"

namespace Korvend::World {

void LoseArea::OnTriggerEnter2D(Engine::Collider2D& other)
{
    if (!other.gameObject().CompareTag(EnemyTag)) return;
    if (LevelManager::Instance) LevelManager::Instance->Lose();
    else Engine::Log::Warning("LoseArea " + gameObject().Path() + ": no LevelManager; the enemy cannot lose the level");
}

} // namespace Korvend::World
