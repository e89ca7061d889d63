// The shipped Harness scene, headless and through the keyboard only: what its status card shows
// after a few keys, and how it looks after two hits (the first jump goal's notice up) against the
// committed picture tests/fixtures/screens/harness_two_hits.png. After an intended change of the
// look, write a new picture with KORVEND_UPDATE_PICTURES=1 and look at it before committing it.

#include "support/framework_fixture.h"

#include "../engine/ui/image_compare.h"
#include "core/framework_types.h"
#include "enemies/enemy_types.h"
#include "engine/content/content_settings.h"
#include "engine/content/scene_manager.h"
#include "engine/content/type_registry.h"
#include "engine/input/input.h"
#include "engine/platform/engine_types.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "modules/notification/notification_manager.h"
#include "player/player_types.h"
#include "world/world_types.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace Korvend::Player {
namespace {

using Engine::Key;

// Runs the real scene for each test: SetUp prepares a software render target, registers the types
// and loads the scene, and the tests then act through Press and read the result from text objects,
// the log or a captured picture.
class HarnessSceneTest : public Loomwork::Testing::FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // The last argument of 0 keeps a driver that is already set in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs without a
        // target or a scene.
        ASSERT_TRUE(runtime().Service<Engine::Renderer>().UseSoftwareTarget(540, 960));
        Engine::SetupEngine(runtime());
        auto& types = runtime().Service<Engine::TypeRegistry>();
        // The types must be known before LoadScene, which creates the scene's components from
        // them.
        Loomwork::Core::RegisterFrameworkTypes(types);
        World::RegisterWorldTypes(types);
        RegisterPlayerTypes(types);
        EnemySystem::RegisterEnemyTypes(types);
        runtime().Service<Engine::ContentSettings>().EnsureLoaded();
        ASSERT_NE(runtime().Service<Engine::SceneManager>().LoadScene("Harness"), nullptr);
        // The character has to reach the ground within these frames, since the first test looks
        // for "Land" straight after.
        StepFrames(5);
    }

    // A key held for a few frames, as a hand presses it.
    void Press(Key key)
    {
        auto& input = runtime().Service<Engine::Input>();
        input.Push(Engine::InputEvent::KeyDown(key));
        // The key goes down and up in different frames, so the game sees it held. A whole Press
        // takes ten frames.
        StepFrames(4);
        input.Push(Engine::InputEvent::KeyUp(key));
        StepFrames(6);
    }
    std::string TextOf(const std::string& name)
    {
        Engine::GameObject* object = runtime().Find(name);
        auto* text = object ? object->GetComponent<Engine::Text>() : nullptr;
        // The placeholder makes a failed comparison name the missing object instead of crashing on
        // a null pointer.
        return text ? text->text : "<no text '" + name + "'>";
    }
    int ActivePooled()
    {
        int active = 0;
        // Counts up to three, the objects named here; one that does not exist adds nothing.
        for (const char* name : {"Pooled 0", "Pooled 1", "Pooled 2"})
            if (Engine::GameObject* o = runtime().Find(name)) active += o->activeSelf();
        return active;
    }
    void ExpectNoErrors()
    {
        // Checks line by line rather than by count, so that a failure prints the text of each
        // error.
        for (const auto& line : log().Lines()) EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
    }
};

TEST_F(HarnessSceneTest, TheKeysReachTheCharacterTheStatusCardAndThePool)
{
    EXPECT_EQ(TextOf("Health Numbers"), "100 / 100");
    EXPECT_EQ(TextOf("Level Text"), "Level 1  XP 0/21");
    EXPECT_TRUE(log().Contains("Land")) << "the character stands on the 3D ground";

    Press(Key::Space);
    EXPECT_EQ(TextOf("Health Numbers"), "80 / 100");
    // One press takes 20 health and carries the character from level 1 to level 4.
    EXPECT_EQ(TextOf("Level Text"), "Level 4  XP 4/24");
    EXPECT_TRUE(log().Contains("On Damage"));
    // Raises the maximum by 20 and leaves the current health at 80.
    Press(Key::Z);
    EXPECT_EQ(TextOf("Health Numbers"), "80 / 120");
    // Heals 10, which stays below the maximum of 120.
    Press(Key::H);
    EXPECT_EQ(TextOf("Health Numbers"), "90 / 120");

    // After this key no pooled object is active, so the two presses of P below count from zero.
    Press(Key::D);
    EXPECT_EQ(ActivePooled(), 0);
    Press(Key::P);
    Press(Key::P);
    EXPECT_EQ(ActivePooled(), 2);
    // The second press must have taken another object rather than reusing the first.
    EXPECT_TRUE(runtime().Find("Pooled 1")->activeSelf());

    for (int i = 0; i < 4; ++i) Press(Key::Space); // 90 -> 10
    EXPECT_FALSE(log().Contains("On Die"));
    // Takes 20 from the remaining 10: the card must show 0 and not -10, and the death is logged at
    // this hit and not before.
    Press(Key::Space);
    EXPECT_TRUE(log().Contains("On Die"));
    EXPECT_EQ(TextOf("Health Numbers"), "0 / 120");
    ExpectNoErrors();
}

TEST_F(HarnessSceneTest, AfterTwoHitsItLooksLikeItsCommittedPicture)
{
    Press(Key::Space);
    Press(Key::Space);
    StepSeconds(1); // the notice has faded and scaled in
    // Guards the use of Instance on the next line.
    ASSERT_NE(Loomwork::Modules::NotificationSystem::NotificationManager::Instance, nullptr);
    EXPECT_EQ(Loomwork::Modules::NotificationSystem::NotificationManager::Instance->ShownText(), "Harness: two jumps!");
    ExpectNoErrors();

    // The capture has the 540 by 960 size chosen in SetUp, and what it shows depends on the frames
    // stepped so far. Changing that size, or the steps in SetUp or Press, can therefore call for a
    // new picture.
    Engine::SurfacePtr picture = runtime().Service<Engine::Renderer>().Capture();
    Engine::Testing::ExpectCommittedPicture(picture.get(), std::filesystem::path(KORVEND_FIXTURES) / "screens" /
                                                               "harness_two_hits.png");
}

} // namespace
} // namespace Korvend::Player
