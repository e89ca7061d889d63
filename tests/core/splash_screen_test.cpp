/*
 * Checks that the splash screen loads the scene the game starts in and shows the progress on a
 * slider. Make builds a splash with its slider and text, and a root with a levels manager if
 * asked; the tests then step frames and look at the active scene. The levels manager decides the
 * target: the Game scene when one scene is used, otherwise the scene of the saved level.
 */
#include "core/splash_screen.h"

#include "support/framework_fixture.h"

#include "modules/levels/levels_manager.h"

#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace Loomwork::Core {
namespace {

using Modules::LevelsSystem::LevelsManager;

class SplashScreenTest : public Loomwork::Testing::FrameworkTest {
protected:
    SplashScreen* splash = nullptr;
    Engine::Slider* slider = nullptr;
    Engine::Text* text = nullptr;

    void SetUp() override
    {
        FrameworkTest::SetUp();
        UseEmptyContent();
        WriteContent("scenes/Game.json", R"({ "objects": [ { "name": "Main" } ] })");
        WriteContent("scenes/Level 3.json", R"({ "objects": [ { "name": "Third" } ] })");
    }
    // A splash in a scene of its own, with or without a root manager holding a levels manager.
    void Make(bool withRoot, bool oneScene, bool useSlider)
    {
        if (withRoot)
            CreateRoot([oneScene](Engine::GameObject& root) {
                // The runtime is reached through root because the lambda captures just oneScene.
                // The levels manager hangs below the root and is configured before the root sets
                // up its tree.
                auto* levels = root.runtime().CreateObject("Levels", &root.transform())->AddComponent<LevelsManager>();
                levels->useOneScene = oneScene;
            });
        auto* object = Create("Splash");
        // The splash is added before its slider and text exist; the fields set here are filled
        // before the batch closes.
        runtime().BeginBatch();
        splash = object->AddComponent<SplashScreen>();
        slider = Create("Slider", object)->AddComponent<Engine::Slider>();
        text = Create("Text", object)->AddComponent<Engine::Text>();
        splash->slider = slider;
        splash->sliderText = text;
        splash->useSlider = useSlider;
        runtime().EndBatch();
    }
};

TEST(SplashProgressTest, ProgressShowsInHundredthsOfTheLoadUpToItsActivation)
{
    // 0.45 / 0.9 gives 0.5, and 1 / 0.9 is about 1.11, which is capped at 1. A load thus shows as
    // complete from 0.9 on.
    const std::pair<float, const char*> cases[] = {
        {0, "0 / 100"}, {0.45f, "50 / 100"}, {0.9f, "100 / 100"}, {1, "100 / 100"}};
    for (auto [progress, shown] : cases) {
        EXPECT_EQ(SplashScreen::ProgressText(progress), shown) << progress;
        EXPECT_FLOAT_EQ(SplashScreen::SliderValue(progress), std::min(1.0f, progress / 0.9f)) << progress;
    }
}

TEST_F(SplashScreenTest, TheSliderFollowsTheLoadOfTheMainSceneFrameByFrame)
{
    Make(true, true, true);
    std::vector<float> shown;
    slider->onValueChanged.AddListener([&](float v) { shown.push_back(v); });
    StepFrames(1); // starts: the load begins
    StepFrames(1);
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    EXPECT_EQ(text->text, "50 / 100");
    // The slider and text go away with their scene, so from here the test reads the collected
    // values, not the components.
    StepFrames(1); // shows 100 / 100, then the loaded scene replaces the splash's
    EXPECT_EQ(shown, (std::vector<float>{0.5f, 1.0f}));
    StepFrames(1);
    EXPECT_EQ(runtime().activeScene().name(), "Game");
    EXPECT_NE(runtime().Find("Main"), nullptr);
}

TEST_F(SplashScreenTest, WithoutOneSceneTheCurrentLevelsOwnSceneLoads)
{
    // Saved before the managers are created; level 3 leads to the scene named "Level 3".
    Save().SetInt("CurrentLevelKey", 3);
    Make(true, false, true);
    StepFrames(5);
    EXPECT_EQ(runtime().activeScene().name(), "Level 3");
}

TEST_F(SplashScreenTest, WithTheSliderOffItIsHiddenButTheLoadRuns)
{
    Make(true, true, false);
    StepFrames(1);
    // One frame is enough to hide the slider; the load does not depend on it and ends within the
    // next four.
    EXPECT_FALSE(slider->gameObject().activeSelf());
    StepFrames(4);
    EXPECT_EQ(runtime().activeScene().name(), "Game");
}

TEST_F(SplashScreenTest, WithoutARootManagerItSaysSoAndLoadsNothing)
{
    Make(false, true, true);
    // As many frames as the loading tests use, so the missing Game scene is not just a matter of
    // stopping early.
    StepFrames(5);
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Error,
                               "No LoomworkManager in the scene, please insure you have an instance of loomwork in the "
                               "splashScreen"));
    EXPECT_NE(runtime().activeScene().name(), "Game");
}

} // namespace
} // namespace Loomwork::Core
