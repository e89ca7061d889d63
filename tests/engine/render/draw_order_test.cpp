// The renderer keeps its drawables between frames instead of walking the tree each frame. After
// each change to the tree the order it draws in must match a fresh walk: lower sorting order first,
// ties in tree order (depth first, components in their object's order).

#include "render_fixture.h"

#include "engine/render/drawable.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::RenderTest;

// Leaves the painter untouched and appends its object's name to a shared list, so one frame's draw
// order can be read as a list of names. The list pointer is used without a check and must be set
// before the first frame is drawn.
class Recorder : public Drawable {
    KORVEND_COMPONENT(Recorder)
public:
    std::vector<std::string>* log = nullptr;
    void Draw(Painter&) override { log->push_back(gameObject().name()); }
};

class DrawOrderTest : public RenderTest {
protected:
    // Roots A (children A1, A2 (child A2a)), B, C; every object draws. Replaces the last tree.
    void Build()
    {
        // A case may already have destroyed a root; its Ref then tests false and is skipped.
        // Children need no entry here because they go with their root. The frame step afterwards
        // completes the destruction, so no old names mix with the new tree's.
        for (auto& root : roots)
            if (root) runtime().Destroy(root.Get());
        StepFrames(1);
        a = Add("A");
        a1 = Add("A1", a);
        a2 = Add("A2", a);
        a2a = Add("A2a", a2);
        b = Add("B");
        c = Add("C");
        roots = {Ref<GameObject>(a), Ref<GameObject>(b), Ref<GameObject>(c)};
    }

    GameObject* Add(const std::string& name, GameObject* parent = nullptr)
    {
        GameObject* object = Create(name, parent);
        object->AddComponent<Recorder>()->log = &drawn;
        return object;
    }
    Recorder* Of(GameObject* object) { return object->GetComponent<Recorder>(); }

    std::vector<std::string> Drawn()
    {
        // Cleared first, so the list holds this one frame. The caller gets a copy, while the
        // member keeps the frame for a later comparison.
        drawn.clear();
        Draw();
        return drawn;
    }

    // What a walk of every tree draws now.
    std::vector<std::string> Walked()
    {
        std::vector<Recorder*> found;
        auto visit = [&](GameObject& o) {
            // Looks at each component rather than each object, so an object with two recorders is
            // listed twice, as it is drawn twice. Inactive objects are not tested for here; the
            // walk itself has to leave them out.
            for (const auto& comp : o.components())
                if (auto* r = dynamic_cast<Recorder*>(comp.get()); r && r->enabled() && !r->IsDestroyed())
                    found.push_back(r);
        };
        for (const auto& scene : runtime().scenes())
            for (GameObject* root : scene->roots()) root->ForEachInTree(visit, false);
        // Objects kept across scene loads come after those of the scenes, which places them last
        // among equal sorting orders.
        for (GameObject* root : runtime().survivors().roots()) root->ForEachInTree(visit, false);
        // The sort must be stable: equal sorting orders then stay in the order the walk found
        // them.
        std::stable_sort(found.begin(), found.end(),
                         [](Recorder* x, Recorder* y) { return x->sortingOrder < y->sortingOrder; });
        std::vector<std::string> names;
        for (Recorder* r : found) names.push_back(r->gameObject().name());
        return names;
    }

    std::vector<std::string> drawn;
    std::vector<Ref<GameObject>> roots;
    GameObject *a = nullptr, *a1 = nullptr, *a2 = nullptr, *a2a = nullptr, *b = nullptr, *c = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(DrawOrderTest, ChangesKeepTheOrderOfAFreshWalk)
{
    struct Case {
        const char* what;
        // Runs after the tree has been rebuilt. It captures the fixture and not the object
        // pointers, since each rebuild replaces those.
        std::function<void()> change;
        Names expected;
    };
    const std::vector<Case> cases = {
        {"nothing", [] {}, {"A", "A1", "A2", "A2a", "B", "C"}},
        {"a middle drawable disabled and enabled again takes its old place",
         [this] {
             Of(a1)->SetEnabled(false);
             // Drawing in between makes the renderer notice that the object is gone. Without it
             // the two toggles could cancel out before the next frame and test nothing.
             Drawn();
             Of(a1)->SetEnabled(true);
         },
         {"A", "A1", "A2", "A2a", "B", "C"}},
        {"an ancestor deactivated and activated brings its subtree back in place",
         [this] {
             a->SetActive(false);
             EXPECT_EQ(Drawn(), (Names{"B", "C"}));
             a->SetActive(true);
         },
         {"A", "A1", "A2", "A2a", "B", "C"}},
        {"a child inactive under an inactive parent stays away when the parent returns",
         [this] {
             // The child's own flag is switched off before the parent's, so switching the parent
             // back on must not bring it back.
             a2a->SetActive(false);
             a->SetActive(false);
             Drawn();
             a->SetActive(true);
         },
         {"A", "A1", "A2", "B", "C"}},
        {"reparenting moves the subtree",
         [this] { a2->transform().SetParent(&c->transform()); },
         {"A", "A1", "B", "C", "A2", "A2a"}},
        {"reparenting an inactive object, then activating it",
         [this] {
             a1->SetActive(false);
             // A frame is drawn after each step, so the renderer meets the inactive object, its
             // move and its return one at a time.
             Drawn();
             a1->transform().SetParent(&b->transform());
             Drawn();
             a1->SetActive(true);
         },
         {"A", "A2", "A2a", "B", "A1", "C"}},
        {"sibling order", [this] { a2->transform().SetAsFirstSibling(); }, {"A", "A2", "A2a", "A1", "B", "C"}},
        {"sorting order beats tree order, ties keep it",
         [this] {
             // C at -1 comes first, then A1, A2 and B at 0 in tree order, then A and A2a, which
             // share 2 and keep their tree order.
             Of(a)->sortingOrder = 2;
             Of(c)->sortingOrder = -1;
             Of(a2a)->sortingOrder = 2;
         },
         {"C", "A1", "A2", "B", "A", "A2a"}},
        {"negative orders, ties keep tree order",
         [this] {
             Of(a)->sortingOrder = -3;
             Of(a2a)->sortingOrder = -3;
             Of(b)->sortingOrder = -7;
             Of(c)->sortingOrder = -3;
         },
         {"B", "A", "A2a", "C", "A1", "A2"}},
        {"orders far apart, the extremes included",
         [this] {
             // With both ends of the int range in one tree, comparing by subtraction would
             // overflow; the orders have to be compared directly.
             Of(a)->sortingOrder = std::numeric_limits<int>::max();
             Of(a1)->sortingOrder = 5000;
             Of(b)->sortingOrder = -5000;
             Of(c)->sortingOrder = std::numeric_limits<int>::min();
         },
         {"C", "B", "A2", "A2a", "A1", "A"}},
        {"a component added to an object in the middle",
         [this] {
             b->SetActive(false);
             Drawn();
             // The second recorder on A1 and the return of B reach the renderer in the same frame,
             // at different places in the order. A1 is then named twice in a row.
             a1->AddComponent<Recorder>()->log = &drawn;
             b->SetActive(true);
         },
         {"A", "A1", "A1", "A2", "A2a", "B", "C"}},
        {"a destroyed drawable leaves at once", [this] { runtime().Destroy(Of(a2)); }, {"A", "A1", "A2a", "B", "C"}},
        {"a destroyed object leaves after the frame",
         [this] {
             // Destroying a whole object takes effect for drawing once the frame has been stepped,
             // unlike the single component in the case before, which is drawn without a step.
             runtime().Destroy(a);
             StepFrames(1);
         },
         {"B", "C"}},
        {"a new object and a pooled-style toggle in the same frame",
         [this] {
             Add("D", a1);
             b->SetActive(false);
             Drawn();
             // B returns and C leaves with no frame between them, so one update has to handle an
             // insertion and a removal together.
             b->SetActive(true);
             c->SetActive(false);
         },
         {"A", "A1", "D", "A2", "A2a", "B"}},
        {"a root kept across scene loads draws after the scenes",
         [this] {
             runtime().DontDestroyOnLoad(a);
             b->SetActive(false);
             Drawn();
             b->SetActive(true);
         },
         {"B", "C", "A", "A1", "A2", "A2a"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Each case starts from a fresh tree, drawn once so the renderer already holds i
        Build();
        Drawn();

        test.change();
        EXPECT_EQ(Drawn(), test.expected);
        // Uses the frame just recorded by the line above instead of drawing again, so it must stay
        // before the next Drawn call. It also checks the expected list against the walk.
        EXPECT_EQ(drawn, Walked());
        // And the frame after, when nothing changed.
        EXPECT_EQ(Drawn(), test.expected);
    }
}

TEST_F(DrawOrderTest, ManyTogglesBetweenFramesStayInTreeOrder)
{
    // Pools switch many objects on and off between two frames.
    Build();
    std::vector<GameObject*> shots;
    for (int i = 0; i < 40; ++i) shots.push_back(Add("S" + std::to_string(i), b));
    Drawn();
    for (int round = 0; round < 3; ++round) {
        // Hides every third shot, shifted by one each round: 0, 3, 6 and so on, then 2, 5, 8, then
        // 1, 4, 7. Each round thus switches some on and others off.
        for (std::size_t i = 0; i < shots.size(); ++i) shots[i]->SetActive((i + std::size_t(round)) % 3 != 0);
        // Shot 7 is drawn in round 0, disabled while its object is active in round 1, and enabled
        // while its object is hidden in round 2.
        Of(shots[7])->SetEnabled(round % 2 == 0);
        EXPECT_EQ(Drawn(), Walked()) << "round " << round;
    }
}

} // namespace
} // namespace Engine
