/*
 * Checks how SceneManager loads scenes: at once or over several frames, by name or build index,
 * replacing the open scene or adding to it. A handler registered in SetUp stores what each load
 * announcement reported, and tests compare that with the AsyncOperation and the state of the
 * runtime. An asynchronous load only gets on as frames are stepped. Scene names, build indices and
 * layers come from the fixture content folder.
 */
#include "content_test_types.h"

#include "engine/content/scene_manager.h"
#include "engine/core/layers.h"

namespace Engine {
namespace {

using namespace Testing;

class SceneManagerTest : public ContentTest {
protected:
    SceneManager& scenes() { return runtime().Service<SceneManager>(); }
    // Holds copies taken at the moment of the announcement, so they stay readable after a later
    // load replaces the scene. The root count shows whether the objects existed by then.
    struct Loaded {
        std::string name;
        int buildIndex;
        LoadSceneMode mode;
        std::size_t roots;
    };
    std::vector<Loaded> loaded;
    void SetUp() override
    {
        runtime().AddSceneLoadedHandler([this](Scene& scene, LoadSceneMode mode) {
            loaded.push_back({scene.name(), scene.buildIndex(), mode, scene.roots().size()});
        });
    }
};

TEST_F(SceneManagerTest, ProgressRisesOverFramesAndTheSceneActivatesOnTheLast)
{
    GameObject* old = Create("Old");
    Ref<GameObject> oldRef(old);
    auto operation = scenes().LoadSceneAsync("Level 1");
    // The first sample is taken before any frame, so three steps give four entries in both lists.
    std::vector<float> progress{operation->progress()};
    std::vector<bool> done{operation->isDone()};
    for (int frame = 0; frame < 3; ++frame) {
        StepFrames(1);
        progress.push_back(operation->progress());
        done.push_back(operation->isDone());
        if (!operation->isDone()) {
            EXPECT_TRUE(oldRef) << "the open scene stays while loading, frame " << frame;
        }
    }
    // Loading brings progress to 0.9 in two steps of 0.45, and activation in the third frame
    // brings it to 1.
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.45f, 0.9f, 1.0f}));
    EXPECT_EQ(done, (std::vector<bool>{false, false, false, true}));
    EXPECT_FALSE(operation->failed());
    // A Ref turns false once its object is destroyed, which the raw pointer old could not tell.
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(runtime().activeScene().name(), "Level 1");
    EXPECT_EQ(runtime().activeScene().buildIndex(), 2);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].name, "Level 1");
    EXPECT_EQ(loaded[0].mode, LoadSceneMode::Single);
    EXPECT_EQ(loaded[0].roots, 2u) << "announced after the objects were built";
    // The EarlyProbe with order -50 leads, and the three Probes of order 0 follow.
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"Spark:EarlyProbe(3)", "Enemy:Probe(7)", "Shot:Probe(1)", "Spark:Probe(2)"}))
        << "woken together in execution order, with their fields set";
}

TEST_F(SceneManagerTest, ActivationWaitsWhileNotAllowed)
{
    auto operation = scenes().LoadSceneAsync("Splash");
    operation->allowSceneActivation = false;
    // Five frames are more than the three a load takes, so resting at 0.9 is due to the flag
    // alone.
    StepFrames(5);
    EXPECT_EQ(operation->progress(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    EXPECT_TRUE(loaded.empty());
    operation->allowSceneActivation = true;
    // One frame is enough now, because only the activation was still outstanding.
    StepFrames(1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(operation->progress(), 1.0f);
    EXPECT_EQ(runtime().activeScene().buildIndex(), 0);
}

TEST_F(SceneManagerTest, SurvivorsStayAndAReloadByBuildIndexGivesFreshObjects)
{
    // This form finishes before it returns, so Enemy can be looked up without stepping a frame.
    scenes().LoadScene(2);
    GameObject* keeper = Create("Keeper");
    runtime().DontDestroyOnLoad(keeper);
    Ref<GameObject> keeperRef(keeper), enemy(runtime().Find("Enemy"));
    ASSERT_TRUE(enemy);
    // The id is copied while the old object still exists. Comparing ids is firmer than comparing
    // pointers, since a new object may be given the address of a destroyed one.
    std::uint64_t oldId = enemy->id();

    auto operation = scenes().LoadSceneAsync(runtime().activeScene().buildIndex());
    StepFrames(3);
    ASSERT_TRUE(operation->isDone());
    EXPECT_TRUE(keeperRef);
    EXPECT_FALSE(enemy);
    GameObject* fresh = runtime().Find("Enemy");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->id(), oldId);
    EXPECT_EQ(runtime().activeScene().name(), "Level 1");
    // The immediate load was announced too, so the reload is the second entry.
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1].buildIndex, 2);
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheOpenScene)
{
    scenes().LoadScene("Splash");
    auto operation = scenes().LoadSceneAsync("Level 1", LoadSceneMode::Additive);
    StepFrames(3);
    ASSERT_TRUE(operation->isDone());
    EXPECT_EQ(runtime().scenes().size(), 2u);
    EXPECT_NE(runtime().Find("Loader"), nullptr);
    EXPECT_EQ(loaded.back().mode, LoadSceneMode::Additive);
}

TEST_F(SceneManagerTest, QueuedLoadsActivateInOrder)
{
    auto first = scenes().LoadSceneAsync("Splash");
    auto second = scenes().LoadSceneAsync("Level 1");
    // Three frames complete only the first load; the second makes no visible headway until then
    // and needs three frames of its own.
    StepFrames(3);
    EXPECT_TRUE(first->isDone());
    EXPECT_FALSE(second->isDone());
    StepFrames(3);
    EXPECT_TRUE(second->isDone());
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].name, "Splash");
    EXPECT_EQ(loaded[1].name, "Level 1");
}

TEST_F(SceneManagerTest, LoadsThatCannotHappenFailAtOnceAndKeepTheOpenScene)
{
    GameObject* old = Create("Old");
    Ref<GameObject> oldRef(old);
    struct Case {
        std::shared_ptr<AsyncOperation> operation;
        const char* message;
    };
    // A name that leaves the folder, an index past the last valid one (2, with three scenes) and a
    // name without a file.
    Case cases[] = {
        {scenes().LoadSceneAsync("../build"), "scene name '../build' reaches outside the content folder"},
        {scenes().LoadSceneAsync(7), "content/build.json: build index 7 is outside the build list (3 scenes)"},
        {scenes().LoadSceneAsync("Nope"), "content/scenes/Nope.json: the file is missing or cannot be read"},
    };
    // Gives a load that was wrongly queued time to activate, which would clear oldRef or add to
    // loaded.
    StepFrames(3);
    for (auto& c : cases) {
        // A failed operation also counts as done, so code that waits for isDone() does not wait
        // forever.
        EXPECT_TRUE(c.operation->isDone()) << c.message;
        EXPECT_TRUE(c.operation->failed()) << c.message;
        EXPECT_TRUE(log().Contains(LogLevel::Error, c.message)) << c.message;
    }
    EXPECT_TRUE(oldRef);
    EXPECT_TRUE(loaded.empty());
}

TEST_F(SceneManagerTest, BuildListAndLayersComeFromTheContentFolder)
{
    // The position in this list is the build index: Splash is 0, AllFields 1 and Level 1 2.
    EXPECT_EQ(scenes().buildScenes(), (std::vector<std::string>{"Splash", "AllFields", "Level 1"}));
    auto& layers = runtime().Service<Layers>();
    EXPECT_EQ(layers.Index("Enemy"), 8);
    EXPECT_EQ(layers.Index("Projectile"), 9);
    EXPECT_FALSE(layers.Collide(8, 8));
    EXPECT_FALSE(layers.Collide(5, 9));
    EXPECT_TRUE(layers.Collide(8, 9));
}

} // namespace
} // namespace Engine
