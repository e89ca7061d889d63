#pragma once
// Steps a SimplePool from the keyboard so its turns can be seen: P takes the next object, shows
// it (the pool itself activates nothing) and gives it a punch; D despawns them all. A marker
// stands on the object whose turn is next, and a label names it.

#include "engine/core/component.h"

#include <string>

namespace Engine {
class GameObject;
class WorldText;
} // namespace Engine

namespace Loomwork::Modules::PoolSystem {
class SimplePool;
}

namespace Loomwork::Test {

class PoolStepper : public Engine::Component {
    KORVEND_COMPONENT(PoolStepper)
public:
    Engine::Ref<Modules::PoolSystem::SimplePool> pool;
    Engine::Ref<Engine::GameObject> nextMarker; // moved over the next object
    Engine::Ref<Engine::WorldText> label;       // "next: 1"

    void Describe(Engine::FieldVisitor& v) override;

    void Start() override;
    void Update() override;

private:
    void TakeNext();
    void ShowNext();
};

} // namespace Loomwork::Test
