/*
 * Checks when and in which order components get their callbacks, from waking and starting through
 * the per-frame calls to destruction. The test components write labelled lines into a journal
 * owned by the fixture; a test changes objects, steps frames and compares the lines, emptying the
 * journal with Take() between stages. Components wake when added to an active object, or when a
 * surrounding batch ends, and start in the next stepped frame.
 */
#include "support/headless_fixture.h"

#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::HeadlessTest;

// Records every callback it receives into a shared journal.
class Recorder : public Component {
    KORVEND_COMPONENT(Recorder)
public:
    Recorder(std::vector<std::string>& journal, std::string label, int order = 0)
        : _journal(journal), _label(std::move(label)), _order(order)
    {
    }
    int ExecutionOrder() const override { return _order; }
    void Awake() override
    {
        Note("Awake");
        if (onAwake) onAwake();
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override
    {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    // Both hooks are optional and run after the callback's own line is noted, so whatever they
    // cause appears later in the journal.
    std::function<void()> onAwake;
    std::function<void()> onUpdate;

private:
    void Note(const char* what) { _journal.push_back(_label + "." + what); }
    std::vector<std::string>& _journal;
    std::string _label;
    int _order;
};

class LifecycleTest : public HeadlessTest {
protected:
    std::vector<std::string> journal;
    Recorder* Add(GameObject* o, std::string label, int order = 0)
    {
        return o->AddComponent<Recorder>(journal, std::move(label), order);
    }
    std::vector<std::string> Take()
    {
        // Copies the lines out and empties the vector in place, because the components hold
        // references to this very vector.
        auto out = journal;
        journal.clear();
        return out;
    }
};

TEST_F(LifecycleTest, ComponentOnActiveObjectAwakensAtOnceAndStartsNextFrame)
{
    auto* o = Create("A");
    Add(o, "a");
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    StepFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    // A second frame shows that Start does not repeat.
    StepFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, BatchRunsAllCreationsFirstInExecutionOrder)
{
    // The batch holds wake-ups back until EndBatch, so "late", though added first, wakes last.
    runtime().BeginBatch();
    auto* root = Create("Root");
    Add(root, "late", 0);
    auto* child = Create("Child", root);
    Add(child, "early", -100);
    Add(child, "middle", -50);
    runtime().EndBatch();
    // Awake and OnEnable come as a pair for one component before the next one wakes. The frame
    // phases below differ: every Start runs before the first Update, and every Update before the
    // first LateUpdate.
    EXPECT_EQ(Take(), (std::vector<std::string>{"early.Awake", "early.OnEnable", "middle.Awake", "middle.OnEnable",
                                                "late.Awake", "late.OnEnable"}));
    StepFrames(1);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"early.Start", "middle.Start", "late.Start", "early.Update", "middle.Update",
                                        "late.Update", "early.LateUpdate", "middle.LateUpdate", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakensOnFirstActivationAndEnablesEachTime)
{
    auto* parent = Create("Parent");
    parent->SetActive(false);
    auto* child = Create("Child", parent);
    Add(child, "c");
    EXPECT_TRUE(Take().empty());
    StepFrames(2);
    EXPECT_TRUE(Take().empty());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDisable"}));
    // With the parent already off, this changes only the child's own flag and calls nothing.
    child->SetActive(false);
    parent->SetActive(true); // the child stays inactive in hierarchy
    EXPECT_TRUE(Take().empty());
    child->SetActive(true);
    // Awake is not repeated on the second activation.
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnEnable"}));
    StepFrames(1);
    // No frame ran while the child was active earlier, so its Start was still pending and comes
    // only now.
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakensButStartsOnlyWhenEnabled)
{
    auto* o = Create("A");
    // Without the batch, the component would be enabled as soon as it is added, before
    // SetEnabled(false) could act.
    runtime().BeginBatch();
    auto* r = Add(o, "a");
    r->SetEnabled(false);
    runtime().EndBatch();
    // Waking depends on the object being active, not on the component being enabled.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake"}));
    StepFrames(1);
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsInTheNextFrame)
{
    auto* o = Create("Spawner");
    auto* spawner = Add(o, "s");
    spawner->onUpdate = [&] {
        // The count is 1 during the first stepped frame, so the spawn happens only once.
        if (runtime().time().frameCount == 1) Add(Create("New"), "n");
    };
    Take();
    StepFrames(1);
    // The new component wakes inside the spawner's Update, but gets neither Start, Update nor
    // LateUpdate in that frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"s.Start", "s.Update", "n.Awake", "n.OnEnable", "s.LateUpdate"}));
    StepFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"n.Start", "s.Update", "n.Update", "s.LateUpdate", "n.LateUpdate"}));
}

TEST_F(LifecycleTest, DestructionDuringUpdateIsDeferredToTheEndOfTheFrame)
{
    auto* a = Create("A");
    auto* b = Create("B");
    auto* ra = Add(a, "a");
    Add(b, "b");
    Ref<GameObject> handleB(b);
    // Gets the Start lines out of the way before the frame under test.
    StepFrames(1);
    Take();
    ra->onUpdate = [&] {
        // The object b goes first although its Update is still to come, and a then destroys itself
        // from within its own Update. The teardown lines follow the order of these calls.
        runtime().Destroy(b);
        runtime().Destroy(a);
    };
    StepFrames(1);
    // Both still ran this frame: destruction waits for the end of it.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "b.OnDisable",
                                                "b.OnDestroy", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(handleB);
    EXPECT_EQ(runtime().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysChildrenFirstAndOnlyOnce)
{
    auto* parent = Create("P");
    auto* child = Create("C", parent);
    Add(parent, "p");
    Add(child, "c");
    Take();
    // The child is due for destruction twice, by itself and through its parent, yet each callback
    // must come once.
    runtime().Destroy(child);
    runtime().Destroy(parent);
    StepFrames(1);
    auto got = Take();
    // The frame's own lines come first, so only the last four are compared.
    std::vector<std::string> tail(got.end() - 4, got.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}))
        << "got " << ::testing::PrintToString(got);
}

// Destroys over several frames, objects and single components, from the front, middle and back of
// the update order: the rest keep updating in their order and the destroyed never run again.
TEST_F(LifecycleTest, DestroyedComponentsLeaveTheUpdateOrderOverManyFrames)
{
    std::vector<GameObject*> objects;
    std::vector<Recorder*> recorders;
    for (int i = 0; i < 6; ++i) {
        objects.push_back(Create("O" + std::to_string(i)));
        recorders.push_back(Add(objects.back(), std::to_string(i)));
    }
    // Shares an object with recorder "4" so that a single component can be destroyed while its
    // object lives on.
    Recorder* extra = Add(objects[4], "4b");
    auto updates = [&] {
        std::vector<std::string> out;
        // The suffix has 7 characters, so "4b.Update" becomes "4b". Its leading dot keeps
        // ".LateUpdate" lines out.
        for (const auto& line : Take())
            if (line.ends_with(".Update")) out.push_back(line.substr(0, line.size() - 7));
        return out;
    };
    StepFrames(1);
    updates();
    runtime().Destroy(objects[2]); // runs to the end of this frame; a destroyed component stops at once
    runtime().Destroy(extra);
    StepFrames(1);
    // Object 2 gets its last Update in this frame, while "4b", destroyed as a component, is
    // missing already.
    EXPECT_EQ(updates(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
    StepFrames(1);
    EXPECT_EQ(updates(), (std::vector<std::string>{"0", "1", "3", "4", "5"}));
    runtime().Destroy(objects[5]);
    runtime().Destroy(objects[0]);
    // Removes only the component, from the middle of the order; the two calls above take the back
    // and the front.
    runtime().Destroy(recorders[3]);
    StepFrames(1);
    updates();
    Add(objects[1], "1b");
    StepFrames(2);
    // Two frames of three updates each. With equal execution order, the order of adding decides,
    // so "1b" follows "4" although its object is older.
    EXPECT_EQ(updates(), (std::vector<std::string>{"1", "4", "1b", "1", "4", "1b"}));
    runtime().Destroy(objects[4]);
    StepFrames(2);
    // Object 4 still updates in the first of the two frames and is gone in the second.
    EXPECT_EQ(updates(), (std::vector<std::string>{"1", "4", "1b", "1", "1b"}));
}

// Classes that override one per-frame call each, one that overrides none, and one derived without
// a name of its own that adds a second: each phase reaches exactly its overriders, in execution
// order, frame after frame, while members come and go.
class Ticker : public Component {
    KORVEND_COMPONENT(Ticker)
public:
    Ticker(std::vector<std::string>& into, std::string name, int executionOrder)
        : journal(into), label(std::move(name)), order(executionOrder)
    {
    }
    int ExecutionOrder() const override { return order; }
    void Update() override { journal.push_back(label + ".U"); }
    std::vector<std::string>& journal;
    std::string label;
    int order;
};
class LateTicker : public Ticker {
public:
    using Ticker::Ticker;
    void LateUpdate() override { journal.push_back(label + ".L"); }
};
class FixedTicker : public Component {
    KORVEND_COMPONENT(FixedTicker)
public:
    FixedTicker(std::vector<std::string>& into, std::string name) : journal(into), label(std::move(name)) {}
    void FixedUpdate() override { journal.push_back(label + ".F"); }
    std::vector<std::string>& journal;
    std::string label;
};
class Quiet : public Component {
    KORVEND_COMPONENT(Quiet)
};

TEST_F(LifecycleTest, EachPerFrameCallReachesItsOverridersInExecutionOrder)
{
    auto* o = Create("O");
    // The components are added out of order (5, 0, -1) with Quiet ones between them, so the
    // expected order cannot come from the order of adding.
    o->AddComponent<Quiet>();
    o->AddComponent<Ticker>(journal, "t5", 5);
    auto* late = o->AddComponent<LateTicker>(journal, "l0", 0);
    o->AddComponent<Quiet>();
    o->AddComponent<FixedTicker>(journal, "f");
    auto* early = o->AddComponent<Ticker>(journal, "t-1", -1);
    // At the usual 0.02 s step, a frame of 1/60 s would sometimes hold no fixed step at all.
    runtime().time().fixedDeltaTime = 1.0f / 60.0f; // one fixed step a frame
    using S = std::vector<std::string>;
    StepFrames(1);
    // The fixed phase of this frame passes before "f" has started, so it has no line yet.
    EXPECT_EQ(Take(), (S{"t-1.U", "l0.U", "t5.U", "l0.L"})) << "fixed steps come before the first start";
    for (int frame = 1; frame < 3; ++frame) {
        StepFrames(1);
        EXPECT_EQ(Take(), (S{"f.F", "t-1.U", "l0.U", "t5.U", "l0.L"})) << "frame " << frame;
    }
    runtime().Destroy(early);
    o->AddComponent<Quiet>();
    o->AddComponent<LateTicker>(journal, "l5", 5);
    StepFrames(1);
    // "t-1" is missing at once because the component itself was destroyed. "l5" shares order 5
    // with "t5" and comes after it, having been added later.
    EXPECT_EQ(Take(), (S{"f.F", "l0.U", "t5.U", "l5.U", "l0.L", "l5.L"})) << "the new one starts after the fixed step";
    late->SetEnabled(false);
    StepFrames(1);
    // Disabling "l0" takes it out of both phases it overrides.
    EXPECT_EQ(Take(), (S{"f.F", "t5.U", "l5.U", "l5.L"}));
    late->SetEnabled(true);
    StepFrames(1);
    // Once enabled again, it returns to its place ahead of "t5" instead of joining at the end.
    EXPECT_EQ(Take(), (S{"f.F", "l0.U", "t5.U", "l5.U", "l0.L", "l5.L"}));
}

} // namespace
} // namespace Engine
