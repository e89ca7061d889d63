/*
 * Connects collider and body components to the 2D world and drives its fixed step. A component's
 * record pointer marks its membership: Add does nothing when it is set, Remove does nothing when
 * it is null. Step carries transforms in, integrates, writes the bodies back and only then hands
 * the newly touching pairs to Dispatch, which calls the components' trigger handlers.
 */
#include "engine/physics/physics2d.h"

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/trigger_contacts.h"

namespace Engine {

Physics2D::Physics2D(Runtime& runtime)
    : _runtime(runtime), _world(std::make_unique<PhysicsDetail::World>(runtime.Service<Layers>())),
      _contacts(std::make_unique<PhysicsDetail::TriggerContacts>())
{
    runtime.hooks().physicsStep = [this] { Step(); };
}

// The hook captured this object's address, so it must not outlive the object.
Physics2D::~Physics2D() { _runtime.hooks().physicsStep = nullptr; }

Vec2 Physics2D::gravity() const { return _world->gravity(); }

void Physics2D::SetGravity(Vec2 gravity) { _world->SetGravity(gravity); }

std::size_t Physics2D::ColliderCount() const { return _world->ColliderCount(); }

void Physics2D::SyncTransforms() { _world->Sync(); }

// ---- membership ----

void Physics2D::Add(Collider2D& collider)
{
    if (collider._record) return;
    // Zero means "never joined", which is why the counter starts at 1. The number survives Remove,
    // so a collider that is disabled and enabled again keeps its place in tie-breaks.
    if (collider._order == 0) collider._order = _nextOrder++;
    collider._record = _world->Add(collider, collider._order);
}

void Physics2D::Remove(Collider2D& collider)
{
    if (!collider._record) return;
    _world->Remove(collider._record);
    collider._record = nullptr;
    // Contacts are forgotten by order, which is still valid after the record is gone.
    _contacts->Forget(collider._order);
}

void Physics2D::Changed(Collider2D& collider)
{
    if (collider._record) _world->MarkChanged(*collider._record);
}

void Physics2D::Add(Rigidbody2D& rigidbody)
{
    if (rigidbody._record) return;
    rigidbody._record = _world->Add(rigidbody);
    if (!rigidbody._record) return;
    // The colliders below it may move onto it.
    rigidbody.gameObject().ForEachInTree(
        [this](GameObject& object) {
            // Colliders without a record are skipped, as their fields are read when they join.
            for (Collider2D* collider : object.GetComponents<Collider2D>())
                if (collider->_record) _world->MarkChanged(*collider->_record);
        },
        false);
}

void Physics2D::Remove(Rigidbody2D& rigidbody)
{
    if (!rigidbody._record) return;
    _world->Remove(rigidbody._record);
    rigidbody._record = nullptr;
}

// ---- the step ----

void Physics2D::Step()
{
    _world->Sync(true);
    _world->Integrate(_runtime.time().fixedDeltaTime);
    // Must come before Dispatch, so that handlers see the transforms this step produced.
    _world->WriteBack();
    Dispatch(_contacts->Update(*_world));
}

namespace {

bool TakesPart(const Collider2D& collider)
{
    // The destroyed checks come first, so the active state is asked only of a live component on a
    // live object.
    return !collider.IsDestroyed() && !collider.gameObject().IsDestroyed() && collider.IsActiveAndEnabled();
}

// One side of a contact: the collider, and the object of its body when that is an ancestor.
struct Side {
    Ref<Collider2D> collider;
    Ref<GameObject> bodyObject;
    bool hasBody = false;

    explicit Side(Collider2D* c) : collider(c)
    {
        if (Rigidbody2D* body = c->attachedBody()) {
            hasBody = true;
            // A body on the collider's own object leaves bodyObject empty; otherwise that object
            // would be told twice.
            if (&body->gameObject() != &c->gameObject()) bodyObject = Ref<GameObject>(&body->gameObject());
        }
    }
};

void TellObject(GameObject& object, const Ref<Collider2D>& other)
{
    // A handler may add or remove components, so the loop walks a copied list of handles instead
    // of the object's own.
    std::vector<Ref<Component>> components;
    components.reserve(object.components().size());
    for (auto& c : object.components()) components.emplace_back(c.get());
    for (auto& ref : components) {
        Component* c = ref.Get();
        // Checked again before each call, since the handler just run may have destroyed `other` or
        // the next component.
        if (!c || !other || c->IsDestroyed() || c->gameObject().IsDestroyed() || !c->IsActiveAndEnabled()) continue;
        c->OnTriggerEnter2D(*other.Get());
    }
}

void Tell(const Side& side, const Ref<Collider2D>& other)
{
    // The first side's handlers may have destroyed this collider; its own object is then skipped,
    // but the body's object can still be told.
    Ref<GameObject> object(side.collider ? &side.collider->gameObject() : nullptr);
    if (object) TellObject(*object, other);
    if (GameObject* bodyObject = side.bodyObject.Get()) TellObject(*bodyObject, other);
}

} // namespace

void Physics2D::Dispatch(const std::vector<std::pair<Collider2D*, Collider2D*>>& entered)
{
    if (entered.empty()) return;
    // Handles first: a handler may destroy anything, and a scene change may do it at once.
    std::vector<std::pair<Side, Side>> pairs;
    pairs.reserve(entered.size());
    for (auto [low, high] : entered) {
        Side a(low), b(high);
        // Swaps only when the higher side alone has a body; with bodies on both sides or neither,
        // the lower order stays first.
        if (b.hasBody && !a.hasBody) pairs.emplace_back(std::move(b), std::move(a));
        else pairs.emplace_back(std::move(a), std::move(b));
    }
    for (auto& [first, second] : pairs) {
        Collider2D* a = first.collider.Get();
        Collider2D* b = second.collider.Get();
        if (!a || !b || !TakesPart(*a) || !TakesPart(*b)) continue;
        Tell(first, second.collider);
        Tell(second, first.collider);
    }
}

} // namespace Engine
