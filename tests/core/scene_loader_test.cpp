/*
 * Steps the scene loader through cover, load and uncover, and checks the overlay at chosen
 * moments. Make builds a loader, its overlay and optional circle animations, then counts scene
 * loads through a runtime handler. Most tests ask for a scene, advance time in fractions of the
 * half-second fades, and read the alpha, the circle's scale, the load count or the callback.
 */
#include "core/scene_loader.h"

#include "support/framework_fixture.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace Loomwork::Modules::SceneLoaderSystem {
namespace {

// A loader with its overlay group and, when asked, the circle animations on its own object.
class SceneLoaderTest : public Loomwork::Testing::FrameworkTest {
protected:
    SceneLoader* loader = nullptr;
    Engine::CanvasGroup* group = nullptr;
    Engine::RectTransform* circle = nullptr;
    int loads = 0;

    // fadeIn adds the animation that grows the circle to cover the screen, fadeOut the one that
    // shrinks it afterwards. useCustom governs the cover alone, as the uncover runs whenever its
    // component is there.
    void Make(bool fadeIn, bool fadeOut, bool useCustom)
    {
        UseEmptyContent();
        WriteContent("scenes/Level.json", R"({ "objects": [ { "name": "Thing" } ] })");
        auto* overlay = Create("Overlay");
        group = overlay->AddComponent<Engine::CanvasGroup>();
        circle = Create("Circle", overlay)->AddComponent<Engine::RectTransform>();
        auto* object = Create("Loader");
        // Loading replaces the open scene, so the loader and the overlay, with the circle under
        // it, have to outlive it for the uncover to play.
        runtime().DontDestroyOnLoad(object);
        runtime().DontDestroyOnLoad(overlay);
        loader = object->AddComponent<SceneLoader>();
        loader->canvasGroup = group;
        loader->useCustomFadeAnimation = useCustom;
        if (fadeIn) {
            auto* a = object->AddComponent<FadeInAnimation>();
            a->canvasGroup = group;
            a->circle = circle;
        }
        if (fadeOut) {
            auto* a = object->AddComponent<FadeOutAnimation>();
            a->canvasGroup = group;
            a->circle = circle;
        }
        // Setup is called by hand here, after the fields and animations are in place.
        loader->Setup(InactiveRoot());
        runtime().AddSceneLoadedHandler([this](Engine::Scene&, Engine::LoadSceneMode) { ++loads; });
    }
};

TEST_F(SceneLoaderTest, SetUpLeavesTheOverlayClearAndLettingInputThrough)
{
    Make(false, false, true);
    EXPECT_EQ(SceneLoader::Instance, loader);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
}

TEST_F(SceneLoaderTest, WithoutAnimationsCoverAndUncoverAreHalfSecondFadesAndTheLoadStartsBetween)
{
    Make(false, false, true);
    bool called = false;
    loader->LoadScene("Level", [&] { called = true; });
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_TRUE(group->interactable);
    StepSeconds(0.25f);
    EXPECT_GT(group->alpha, 0.2f);
    EXPECT_LT(group->alpha, 1.0f);
    EXPECT_EQ(loads, 0) << "the load waits for the cover";
    // 0.25 + 0.3 seconds passes the 0.5 second cover, and the extra frames let the load finish.
    // The callback waits longer, until the uncover is over.
    StepSeconds(0.3f);
    StepFrames(4);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(called);
    StepSeconds(0.5f);
    EXPECT_TRUE(called);
    EXPECT_NEAR(group->alpha, 0, 1e-4);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_NE(runtime().Find("Thing"), nullptr);
}

TEST_F(SceneLoaderTest, CustomCoverIsUsedOnlyWhenAskedButTheCustomUncoverWhenPresent)
{
    Make(true, true, false);
    loader->LoadScene("Level");
    StepSeconds(0.25f);
    EXPECT_EQ(circle->transform().localScale().x, 1) << "the cover is the plain fade";
    EXPECT_GT(group->alpha, 0.2f);
    StepSeconds(0.3f);
    StepFrames(2);
    float scale = circle->transform().localScale().x;
    EXPECT_GT(scale, 0);
    EXPECT_LT(scale, 50) << "the uncover shrinks the circle";
    // The custom uncover leaves the overlay opaque and moves the circle, unlike the plain fade.
    EXPECT_EQ(group->alpha, 1);
    StepSeconds(0.6f);
    EXPECT_NEAR(circle->transform().localScale().x, 0, 1e-4);
}

TEST_F(SceneLoaderTest, TheCircleGrowsToCoverWhenCustomAnimationsAreOn)
{
    Make(true, false, true);
    loader->ReloadCurrentScene();
    StepSeconds(0.25f);
    float scale = circle->transform().localScale().x;
    EXPECT_GT(scale, 10);
    EXPECT_LT(scale, 50);
    // Alpha is already full halfway through: the growing circle does the covering.
    EXPECT_EQ(group->alpha, 1);
}

TEST_F(SceneLoaderTest, FadesPlayWhileThePauseHoldsTime)
{
    Make(false, false, true);
    // At scale zero, scaled time stands still, so a fade counted in it would never end and the
    // load behind it would never start.
    runtime().time().timeScale = 0;
    loader->LoadScene("Level");
    StepSeconds(0.6f);
    StepFrames(4);
    EXPECT_EQ(loads, 1);
    StepSeconds(0.6f);
    EXPECT_NEAR(group->alpha, 0, 1e-4);
}

TEST_F(SceneLoaderTest, ASecondRequestAbandonsTheFirstWhereItStands)
{
    Make(false, false, true);
    bool first = false, second = false;
    loader->LoadScene("Level", [&] { first = true; });
    StepSeconds(0.25f);
    loader->LoadScene("Level", [&] { second = true; });
    // Two seconds is enough for a full cover, load and uncover. One load and one callback show
    // that the first request was dropped during its cover, before it reached the load.
    StepSeconds(2);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(loads, 1);
}

} // namespace
} // namespace Loomwork::Modules::SceneLoaderSystem
