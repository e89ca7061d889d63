/*
 * Builds small object trees in a headless runtime and checks how the tree, its transforms,
 * messages, handles and scenes behave when things change. Small component types serve as probes:
 * some are only looked up, one records the messages it gets and one runs a given callback from its
 * update. Destruction takes effect at the end of a frame, so tests step frames before they expect
 * a handle to be empty. Lookups, by contrast, are expected to reflect a change at once.
 */
#include "support/headless_fixture.h"

#include <any>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::HeadlessTest;

// Not derived from Component, so a lookup by this type must reach it through the component's other
// base.
struct ISetupLike {
    virtual ~ISetupLike() = default;
    virtual void Setup() = 0;
};

class Setupper : public Component, public ISetupLike {
    KORVEND_COMPONENT(Setupper)
public:
    void Setup() override {}
};

class Plain : public Component {
    KORVEND_COMPONENT(Plain)
};

// Keeps the payloads in order of arrival, so a test can tell which sends reached this component
// and which were skipped.
class Listener : public Component {
    KORVEND_COMPONENT(Listener)
public:
    std::vector<int> got;
    void Awake() override
    {
        // The payload must be sent as an int: any_cast throws std::bad_any_cast for any other held
        // type, even one that converts to int.
        RegisterMessage("Hit", [this](const std::any& a) { got.push_back(std::any_cast<int>(a)); });
    }
};

using ObjectTest = HeadlessTest;

TEST_F(ObjectTest, LookupsByClassAndInterfaceFollowTreeOrderAndActivity)
{
    auto* root = Create("Root");
    auto* a = Create("A", root);
    auto* b = Create("B", root);
    auto* a1 = Create("A1", a);
    auto* sa1 = a1->AddComponent<Setupper>();
    auto* sb = b->AddComponent<Setupper>();
    // Added after the other two but expected first in the results, which shows that the order
    // comes from the tree and not from when components were added.
    auto* sroot = root->AddComponent<Setupper>();
    root->AddComponent<Plain>();
    // This also makes A1 inactive through its parent, so sa1 drops out of lookups that leave out
    // inactive objects although A1 itself was never switched off.
    a->SetActive(false);

    EXPECT_EQ(root->GetComponentsInChildren<ISetupLike>(true), (std::vector<ISetupLike*>{sroot, sa1, sb}));
    EXPECT_EQ(root->GetComponentsInChildren<ISetupLike>(false), (std::vector<ISetupLike*>{sroot, sb}));
    EXPECT_EQ(a1->GetComponentInParent<Plain>(true), root->GetComponent<Plain>());
    // The search upwards begins at the object itself: A1's own Setupper is found before the one on
    // Root.
    EXPECT_EQ(a1->GetComponentInParent<Setupper>(true), sa1);
    EXPECT_EQ(b->GetComponentInParent<Plain>(), root->GetComponent<Plain>());
    EXPECT_EQ(runtime().FindObjectsOfType<Setupper>(), (std::vector<Setupper*>{sroot, sb}));
    EXPECT_EQ(runtime().FindObjectsOfType<Setupper>(true), (std::vector<Setupper*>{sroot, sa1, sb}));
}

TEST_F(ObjectTest, TransformsComposeAndReparentingKeepsTheWorldPlace)
{
    auto* parent = Create("P");
    parent->transform().SetLocalPosition({2, 0, 0});
    parent->transform().SetLocalRotation(Quat::Euler(0, 0, 90));
    parent->transform().SetLocalScale({2, 2, 1});
    auto* child = Create("C", parent);
    child->transform().SetLocalPosition({1, 0, 0});
    // The child's (1, 0, 0) is scaled by the parent to (2, 0, 0), turned 90 degrees about z to (0,
    // 2, 0), then moved by (2, 0, 0), which gives (2, 2, 0).
    Vec3 p = child->transform().position();
    EXPECT_NEAR(p.x, 2, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);

    // Without a second argument the world place is kept, so the parent's scale of 2 has to move
    // into the child's local scale. The child also becomes a root, which makes two roots in the
    // scene.
    child->transform().SetParent(nullptr);
    EXPECT_NEAR(child->transform().position().x, 2, 1e-5);
    EXPECT_NEAR(child->transform().position().y, 2, 1e-5);
    EXPECT_NEAR(child->transform().localScale().x, 2, 1e-5);
    EXPECT_EQ(parent->transform().childCount(), 0u);
    EXPECT_EQ(runtime().activeScene().roots().size(), 2u);
}

// World values are kept between reads; each read after a change anywhere above the object, or a
// move to another parent, gives exactly what a freshly built copy of its chain gives.
TEST_F(ObjectTest, WorldPlaceFollowsEveryChangeAboveTheObject)
{
    auto* top = Create("Top");
    auto* middle = Create("Middle", top);
    auto* leaf = Create("Leaf", middle);
    auto* other = Create("Other");
    top->transform().SetLocalPosition({1, 2, 0});
    middle->transform().SetLocalRotation(Quat::Euler(0, 0, 20));
    leaf->transform().SetLocalPosition({0.5f, -1, 0});
    other->transform().SetLocalPosition({-2, 0.25f, 0});
    other->transform().SetLocalScale({1.5f, 1.5f, 1});

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes add up and their order matters: the old parent can only move without effect
    // after the leaf has left it, and the last move of the top reaches the leaf only through its
    // new parent.
    const Change changes[] = {
        {"nothing", [] {}},
        {"the top moves",
         [&] {
             top->transform().SetLocalPosition({-3, 1, 0});
         }},
        {"the top turns", [&] { top->transform().SetLocalRotation(Quat::Euler(0, 0, 30)); }},
        {"the middle grows",
         [&] {
             middle->transform().SetLocalScale({2, 0.5f, 1});
         }},
        {"the leaf itself moves",
         [&] {
             leaf->transform().SetPosition({4, 4, 0});
         }},
        {"the leaf goes to another parent", [&] { leaf->transform().SetParent(&other->transform(), false); }},
        {"its new parent turns", [&] { other->transform().SetLocalRotation(Quat::Euler(0, 0, -45)); }},
        {"the old parent moves (no longer above it)",
         [&] {
             middle->transform().SetLocalPosition({9, 9, 0});
         }},
        {"its parent goes under the top, keeping its world place",
         [&] { other->transform().SetParent(&top->transform(), true); }},
        {"the top moves again",
         [&] {
             top->transform().SetLocalPosition({0.75f, -0.5f, 0});
         }},
    };
    // A new copy of the chain above `leaf` (new objects have computed nothing yet).
    auto freshCopy = [&] {
        std::vector<const Transform*> chain;
        // Walks up from the leaf and inserts at the front, so the chain ends up topmost first and
        // each copy can be created under the one before it.
        for (const Transform* t = &leaf->transform(); t; t = t->parent()) chain.insert(chain.begin(), t);
        GameObject* copy = nullptr;
        for (const Transform* t : chain) {
            copy = Create("Copy", copy);
            // Only local values are copied; the copy has to work out its world values from them,
            // independently of anything the leaf has kept.
            copy->transform().SetLocalPosition(t->localPosition());
            copy->transform().SetLocalRotation(t->localRotation());
            copy->transform().SetLocalScale(t->localScale());
        }
        return copy;
    };
    // Flips each round, so that values kept by the single reads and by the combined read are both
    // followed by changes.
    bool together = false;
    for (const Change& c : changes) {
        const Transform& t = leaf->transform();
        // Read before the change, one by one or all at once in turn.
        if (together) (void)t.worldPlace();
        else (void)t.position(), (void)t.rotation(), (void)t.lossyScale();
        c.apply();
        // The copy is made after the change, so it takes the leaf's new parents and local values
        // into account.
        const Transform& expected = freshCopy()->transform();
        EXPECT_EQ(t.position(), expected.position()) << "after " << c.what;
        EXPECT_EQ(t.rotation(), expected.rotation()) << "after " << c.what;
        EXPECT_EQ(t.lossyScale(), expected.lossyScale()) << "after " << c.what;
        Transform::WorldPlace all = t.worldPlace();
        EXPECT_EQ(all.position, expected.position()) << "after " << c.what;
        EXPECT_EQ(all.rotation, expected.rotation()) << "after " << c.what;
        EXPECT_EQ(all.scale, expected.lossyScale()) << "after " << c.what;
        together = !together;
    }
}

TEST_F(ObjectTest, SiblingOrderCanBeChanged)
{
    auto* root = Create("Root");
    auto* a = Create("A", root);
    auto* b = Create("B", root);
    auto* c = Create("C", root);
    a->transform().SetAsLastSibling();
    EXPECT_EQ(root->transform().children(),
              (std::vector<Transform*>{&b->transform(), &c->transform(), &a->transform()}));
    EXPECT_EQ(a->transform().GetSiblingIndex(), 2u);
    c->transform().SetAsFirstSibling();
    EXPECT_EQ(root->transform().GetChild(0), &c->transform());
}

TEST_F(ObjectTest, MessagesReachActiveHandlersOnlyAndBroadcastReachesDescendants)
{
    auto* root = Create("Root");
    auto* child = Create("Child", root);
    auto* hidden = Create("Hidden", root);
    auto* onRoot = root->AddComponent<Listener>();
    auto* onChild = child->AddComponent<Listener>();
    auto* onHidden = hidden->AddComponent<Listener>();
    root->AddComponent<Plain>(); // no handler: skipped silently
    hidden->SetActive(false);

    root->SendMessage("Hit", 1);
    root->BroadcastMessage("Hit", 2);
    // No component here registers this name; the send must neither fail nor reach the "Hit"
    // handlers.
    root->SendMessage("Unknown", 3);
    // Switches off the component while its object stays active, so the last broadcast, 4, reaches
    // only the listener on Root.
    onChild->SetEnabled(false);
    root->BroadcastMessage("Hit", 4);

    EXPECT_EQ(onRoot->got, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(onChild->got, (std::vector<int>{2}));
    EXPECT_TRUE(onHidden->got.empty());
}

TEST_F(ObjectTest, HandlesReadEmptyAfterDestructionNeverBefore)
{
    auto* o = Create("O");
    auto* plain = o->AddComponent<Plain>();
    Ref<GameObject> object(o);
    Ref<Plain> component(plain);
    // A handle converted to the base type must follow the same component and empty together with
    // the original.
    Ref<Component> asBase = component;
    runtime().Destroy(plain);
    EXPECT_TRUE(component) << "destruction waits for the end of the frame";
    EXPECT_EQ(o->GetComponent<Plain>(), nullptr) << "but lookups no longer find it";
    StepFrames(1);
    EXPECT_FALSE(component);
    EXPECT_FALSE(asBase);
    EXPECT_TRUE(object);
    runtime().Destroy(o);
    StepFrames(1);
    EXPECT_FALSE(object);
}

TEST_F(ObjectTest, AStaticInstanceReadsEmptyOnceItsObjectIsGoneWithNobodyClearingIt)
{
    // Static, so it outlives the runtime of this test and must not depend on anyone resetting it.
    static InstanceRef<Plain> instance;
    auto* plain = Create("O")->AddComponent<Plain>();
    instance = plain;
    Plain* read = instance;
    EXPECT_EQ(read, plain);
    EXPECT_TRUE(instance == plain && instance);
    Ref<Plain> copy = instance;
    runtime().Destroy(&plain->gameObject());
    StepFrames(1);
    EXPECT_EQ(instance.Get(), nullptr);
    EXPECT_FALSE(instance);
    EXPECT_FALSE(copy);

    // A whole runtime going away, as between tests, leaves it empty too.
    {
        // This runtime ends with the block and no frame is stepped, so the handle has to empty
        // through the runtime's own destruction.
        Runtime other;
        instance = other.CreateObject("Other", nullptr)->AddComponent<Plain>();
        EXPECT_TRUE(instance);
    }
    EXPECT_FALSE(instance);
}

// Changes the tree from inside its callbacks.
class Mutator : public Component {
    KORVEND_COMPONENT(Mutator)
public:
    std::function<void(Mutator&)> onUpdate;
    int updates = 0;
    int* outside = nullptr; // outlives the component
    void Update() override
    {
        ++updates;
        if (outside) ++*outside;
        if (onUpdate) onUpdate(*this);
    }
};

TEST_F(ObjectTest, TreeChangesInsideUpdateDoNotDisturbTheWalk)
{
    std::vector<Mutator*> ms;
    for (int i = 0; i < 4; ++i)
        ms.push_back(Create(std::string("M").append(std::to_string(i)))->AddComponent<Mutator>());
    int destroyedUpdates = 0;
    // The component is gone by the time the counts are checked, so its updates are counted in a
    // local variable instead of being read through a dangling pointer.
    ms[2]->outside = &destroyedUpdates;
    StepFrames(1);
    ms[0]->onUpdate = [&](Mutator&) {
        ms[1]->gameObject().SetActive(false);                           // skipped this frame
        runtime().Destroy(&ms[2]->gameObject());                        // still runs this frame
        Create("Added")->AddComponent<Mutator>();                       // starts next frame
        ms[3]->gameObject().transform().SetParent(&ms[0]->transform()); // reparented, still runs
    };
    StepFrames(1);
    // Just the update of the first frame: it was deactivated before the walk got to it in the
    // second.
    EXPECT_EQ(ms[1]->updates, 1);
    EXPECT_EQ(destroyedUpdates, 2);
    EXPECT_EQ(ms[3]->updates, 2);
    // The callback must not run again, since ms[2] points to a destroyed object by now.
    ms[0]->onUpdate = nullptr;
    StepFrames(1);
    // M0, M3 and Added remain: M1 is inactive and so left out, and M2 is destroyed.
    EXPECT_EQ(runtime().FindObjectsOfType<Mutator>().size(), 3u);
    EXPECT_EQ(runtime().Find("Added")->GetComponent<Mutator>()->updates, 1);
}

TEST_F(ObjectTest, SurvivorsStayWhenASceneReplacesTheOpenOnes)
{
    auto* keep = Create("Keep");
    Create("Lose");
    runtime().DontDestroyOnLoad(keep);
    // No frame is stepped before the checks, so the old scene's objects must already be out of
    // reach when this returns.
    runtime().OpenScene("Next", 1);
    EXPECT_NE(runtime().Find("Keep"), nullptr);
    EXPECT_EQ(runtime().Find("Lose"), nullptr);
    EXPECT_EQ(runtime().activeScene().name(), "Next");
    EXPECT_EQ(runtime().activeScene().buildIndex(), 1);
}

} // namespace
} // namespace Engine
