/*
 * Drives a pool by key and keeps a marker and a label on the turn that comes next. Start draws the
 * first state and each key action redraws it; nothing polls the pool, so a change made elsewhere
 * shows only after the next key.
 */
#include "modules/harness/pool_stepper.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/world_text.h"
#include "engine/tween/transform_tweens.h"
#include "modules/pool/simple_pool.h"

namespace Loomwork::Test {

void PoolStepper::Describe(Engine::FieldVisitor& v) { v("pool", pool)("nextMarker", nextMarker)("label", label); }

void PoolStepper::Start()
{
    if (!pool) Engine::Log::Error("PoolStepper '" + gameObject().Path() + "': pool is not set; P and D do nothing");
    ShowNext();
}

void PoolStepper::Update()
{
    Modules::PoolSystem::SimplePool* p = pool.Get();
    if (!p) return;
    const auto& input = runtime().Service<Engine::Input>();
    // P is handled before D, so with both pressed in one frame the object just taken is despawned
    // with the others.
    if (input.GetKeyDown(Engine::Key::P)) TakeNext();
    if (input.GetKeyDown(Engine::Key::D)) {
        p->DespawnAll();
        ShowNext();
    }
}

void PoolStepper::TakeNext()
{
    if (Engine::GameObject* taken = pool->GetNextObject<Engine::GameObject>()) {
        taken->SetActive(true);
        // The earlier punch has to be gone before a new one starts, or two tweens would drive the
        // same scale.
        Engine::KillTweensOf(taken->transform(), true);
        Engine::PunchScale(taken->transform(), {0.35f, 0.35f, 0}, 0.4f, 8, 0.6f);
    }
    ShowNext();
}

void PoolStepper::ShowNext()
{
    Modules::PoolSystem::SimplePool* p = pool.Get();
    if (!p || p->gameObjects.empty()) return;
    // The pool's index may stand one past the last object, which is shown as the first: with 3
    // objects, index 3 becomes 0 and the label reads "next: 0".
    const int index = p->CurrentIndex() < int(p->gameObjects.size()) ? p->CurrentIndex() : 0;
    if (Engine::GameObject* marker = nextMarker.Get())
        if (Engine::GameObject* next = p->gameObjects[std::size_t(index)].Get()) {
            Engine::Vec3 at = next->transform().position();
            Engine::Vec3 was = marker->transform().position();
            // Only x follows the object; the marker keeps its own height and depth.
            marker->transform().SetPosition({at.x, was.y, was.z});
        }
    if (Engine::WorldText* text = label.Get()) text->text = "next: " + std::to_string(index);
}

} // namespace Loomwork::Test
