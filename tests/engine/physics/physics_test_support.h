#pragma once
// Small scenes for the physics tests: colliders placed in one line, a component that writes down
// every trigger contact it is told of, and stepping by whole physics steps.

#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "support/headless_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine::Testing {

// Writes "Self<-Other" into the journal for each trigger contact, then runs `onEnter`.
class ContactRecorder : public Component {
    KORVEND_COMPONENT(ContactRecorder)
public:
    explicit ContactRecorder(std::vector<std::string>& journal) : _journal(journal) {}
    void OnTriggerEnter2D(Collider2D& other) override
    {
        _journal.push_back(gameObject().name() + "<-" + other.gameObject().name());
        if (onEnter) onEnter(other);
    }
    std::function<void(Collider2D&)> onEnter;

private:
    std::vector<std::string>& _journal;
};

class PhysicsTest : public HeadlessTest {
protected:
    Physics2D& physics() { return runtime().Service<Physics2D>(); }

    GameObject* Place(std::string name, Vec3 position, int layer = 0, GameObject* parent = nullptr)
    {
        GameObject* o = Create(std::move(name), parent);
        o->transform().SetLocalPosition(position);
        o->SetLayer(layer);
        return o;
    }
    BoxCollider2D* Box(std::string name, Vec3 position, Vec2 size, int layer = 0, GameObject* parent = nullptr)
    {
        auto* box = Place(std::move(name), position, layer, parent)->AddComponent<BoxCollider2D>();
        box->size = size;
        return box;
    }
    CircleCollider2D* Circle(std::string name, Vec3 position, float radius, int layer = 0, GameObject* parent = nullptr)
    {
        auto* circle = Place(std::move(name), position, layer, parent)->AddComponent<CircleCollider2D>();
        circle->radius = radius;
        return circle;
    }
    ContactRecorder* Record(Component* on) { return on->gameObject().AddComponent<ContactRecorder>(journal); }

    // Runs frames until `steps` more fixed physics steps have happened.
    void StepPhysics(int steps)
    {
        double target = runtime().time().fixedTime + steps * double(runtime().time().fixedDeltaTime) - 1e-6;
        while (runtime().time().fixedTime < target) StepFrames(1);
    }
    std::vector<std::string> Take()
    {
        auto out = journal;
        journal.clear();
        return out;
    }

    std::vector<std::string> journal;
};

inline std::string NameOf(const Collider2D* c) { return c ? c->gameObject().name() : "none"; }

} // namespace Engine::Testing
