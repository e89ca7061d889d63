/*
 * Checks that Instantiate copies an object tree with its state, points references within the tree
 * at the copies and leaves references to outside objects alone. InstantiateTest builds one source
 * tree by hand, while the ContentTest cases start from the Bullet template or the AllFields scene
 * and use the probes' journal to see when copies wake. A template stays dormant and notes nothing,
 * but its copy is live at once and wakes with its fields already set.
 */
#include "content_test_types.h"

#include "engine/content/instantiate.h"
#include "engine/content/scene_manager.h"
#include "engine/content/templates.h"

namespace Engine {
namespace {

using namespace Testing;

class InstantiateTest : public ContentTest {
protected:
    // Root (Probe, AllFields) with Child (Probe); an Outside object with a Probe of its own.
    void SetUp() override
    {
        outside = Create("Outside");
        outsideProbe = outside->AddComponent<Probe>();
        root = Create("Root");
        root->SetTag("Enemy");
        root->SetLayer(8);
        root->transform().SetLocalPosition({1, 2, 0});
        child = Create("Child", root);
        // Switched off before its Probe is added, so that Probe does not wake during setup.
        child->SetActive(false);
        child->transform().SetLocalScale({3, 3, 3});
        rootProbe = root->AddComponent<Probe>();
        fields = root->AddComponent<AllFields>();
        childProbe = child->AddComponent<Probe>();
        childProbe->SetEnabled(false);

        // The values from here on differ from the defaults, such as hp 77 against 10, so a field
        // that the copy missed would show.
        rootProbe->value = 4;
        rootProbe->other = child;          // inside
        rootProbe->partner = outsideProbe; // outside
        childProbe->other = root;          // inside, pointing up
        childProbe->partner = rootProbe;   // inside, a component
        fields->label = "copied";
        fields->stats.hp = 77;
        // Each inner pair fills hp and then speed, so waves[1].speed is 4.
        fields->waves = {{1, 2}, {3, 4}};
        // One reference inside the tree, one outside and one empty, to cover the three outcomes
        // within a single list.
        fields->targets = {Ref<GameObject>(child), Ref<GameObject>(outside), {}};
        fields->wallet = std::make_shared<TestWallet>();
        // The probes on active objects woke as they were added; their lines are dropped so that a
        // test sees only what it causes itself.
        journal().clear();
    }

    GameObject *outside, *root, *child;
    Probe *outsideProbe, *rootProbe, *childProbe;
    AllFields* fields;
};

TEST_F(InstantiateTest, CopiesTheTreeAndRemapsOnlyReferencesInsideIt)
{
    GameObject* copy = Instantiate(*root);
    ASSERT_NE(copy, root);
    EXPECT_EQ(copy->name(), "Root");
    EXPECT_EQ(copy->tag(), "Enemy");
    EXPECT_EQ(copy->layer(), 8);
    EXPECT_EQ(copy->transform().localPosition(), Vec3(1, 2, 0));
    ASSERT_EQ(copy->transform().childCount(), 1u);
    GameObject* copyChild = &copy->transform().GetChild(0)->gameObject();
    EXPECT_EQ(copyChild->name(), "Child");
    EXPECT_FALSE(copyChild->activeSelf());
    EXPECT_EQ(copyChild->transform().localScale(), Vec3(3, 3, 3));

    auto* p = copy->GetComponent<Probe>();
    auto* cp = copyChild->GetComponent<Probe>();
    auto* f = copy->GetComponent<AllFields>();
    ASSERT_TRUE(p && cp && f);
    EXPECT_EQ(p->value, 4);
    EXPECT_EQ(p->other.Get(), copyChild);
    EXPECT_EQ(p->partner.Get(), outsideProbe);
    EXPECT_EQ(cp->other.Get(), copy);
    EXPECT_EQ(cp->partner.Get(), p);
    EXPECT_FALSE(cp->enabled());

    EXPECT_EQ(f->label, "copied");
    EXPECT_EQ(f->stats.hp, 77);
    ASSERT_EQ(f->waves.size(), 2u);
    EXPECT_EQ(f->waves[1].speed, 4.0f);
    ASSERT_EQ(f->targets.size(), 3u);
    EXPECT_EQ(f->targets[0].Get(), copyChild);
    EXPECT_EQ(f->targets[1].Get(), outside);
    EXPECT_FALSE(f->targets[2]);
    EXPECT_EQ(f->wallet, fields->wallet) << "data assets are shared, never copied";

    // The original is untouched.
    EXPECT_EQ(rootProbe->other.Get(), child);
    EXPECT_EQ(root->transform().childCount(), 1u);
}

TEST_F(InstantiateTest, CopyUnderItsOwnOriginalDoesNotCopyItself)
{
    // The copy becomes root's second child. Its own single child shows that the source tree was
    // read without the copy in it; a walk that met the new child would copy that too.
    GameObject* copy = Instantiate(*root, &root->transform());
    EXPECT_EQ(root->transform().childCount(), 2u);
    EXPECT_EQ(copy->transform().childCount(), 1u);
}

TEST_F(InstantiateTest, WorldPlacementUnderAParent)
{
    GameObject* parent = Create("Parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    // The position is meant in world space: under a parent moved to x = 10, world (1, 1, 0) is
    // local (-9, 1, 0).
    GameObject* copy = Instantiate(*root, Vec3{1, 1, 0}, Quat::Euler(0, 0, 30), &parent->transform());
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    EXPECT_LT((copy->transform().position() - Vec3{1, 1, 0}).Length(), 1e-5f);
    EXPECT_NEAR(copy->transform().rotation().ZAngle(), 30.0f, 1e-3f);
}

TEST_F(ContentTest, CopyAwakesAfterItsFieldsAreSetInExecutionOrder)
{
    // Bullet: root Probe(1), Spark with Probe(2) and EarlyProbe(3, order -50).
    GameObject* bullet = runtime().Service<Templates>().Load("Bullet");
    ASSERT_NE(bullet, nullptr);
    EXPECT_TRUE(journal().empty()) << "a template never wakes";

    GameObject* copy = Instantiate(*bullet);
    EXPECT_TRUE(copy->activeInHierarchy()) << "the copy of a template is live";
    EXPECT_EQ(copy->scene(), &runtime().activeScene());
    // EarlyProbe's -50 comes first, then the two Probes of equal order, parent before child. The
    // values 3, 1 and 2 instead of the default 0 prove that fields were set before Awake.
    EXPECT_EQ(journal(), (std::vector<std::string>{"Spark:EarlyProbe(3)", "Bullet:Probe(1)", "Spark:Probe(2)"}));
    EXPECT_EQ(copy->GetComponent<Probe>()->other.Get(), &copy->transform().GetChild(0)->gameObject());

    journal().clear();
    StepFrames(1);
    GameObject* second = runtime().Service<Templates>().Instantiate("Bullet");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, copy);
    // Three more wake-ups show that the template can be copied again after its first copy went
    // live.
    EXPECT_EQ(journal().size(), 3u);
}

TEST_F(ContentTest, TemplateReferenceInASceneCopiesIntoALiveObject)
{
    ASSERT_NE(runtime().Service<SceneManager>().LoadScene("AllFields"), nullptr);
    auto* fields = Get<AllFields>("Board");
    ASSERT_TRUE(fields && fields->prefab);
    // The field leads to the template itself, which stays inactive; only a copy of it takes part
    // in the scene.
    EXPECT_FALSE(fields->prefab->activeInHierarchy());
    // Drops whatever the scene load noted, so the count below belongs to the copy alone.
    journal().clear();
    GameObject* live = Instantiate(*fields->prefab, Vec3{0, 3, 0}, Quat{});
    EXPECT_TRUE(live->activeInHierarchy());
    EXPECT_EQ(live->transform().position(), Vec3(0, 3, 0));
    EXPECT_EQ(journal().size(), 3u);
}

} // namespace
} // namespace Engine
