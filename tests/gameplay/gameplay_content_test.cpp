// The gameplay kit as scene files author it: each component found by its type name with its
// fields, and the loaded pieces working together.

#include "core/framework_types.h"
#include "engine/content/content_check.h"
#include "engine/content/content_problems.h"
#include "engine/content/scene_manager.h"
#include "engine/content/type_registry.h"
#include "engine/core/content_root.h"
#include "engine/platform/engine_types.h"
#include "gameplay/character.h"
#include "gameplay/game_object_level.h"
#include "gameplay/health.h"
#include "support/framework_fixture.h"

#include <gtest/gtest.h>

namespace Loomwork::Gameplay {
namespace {

// Gives each test a content folder with the layer and scene lists, and a runtime that knows the
// engine's and the framework's types; the tests then write the scene itself.
class GameplayContentTest : public Testing::FrameworkTest {
protected:
    void SetUp() override
    {
        // Has to come first: the lines below use the runtime and the content folder of the base
        // fixture.
        FrameworkTest::SetUp();
        Engine::SetupEngine(runtime());
        // Scene files refer to components by type name, and the registry filled here is what those
        // names are looked up in.
        Core::RegisterFrameworkTypes(runtime().Service<Engine::TypeRegistry>());
        // The scene uses "Ground" both as an object's layer and in a mask, so the name has to be
        // listed here.
        WriteContent("layers.json", R"({ "layers": ["Default", "Ground"] })");
        WriteContent("build.json", R"({ "scenes": ["Arena"] })");
    }
};

TEST_F(GameplayContentTest, AuthoredComponentsLoadWithTheirFieldsAndWork)
{
    // The type is given once with its namespace and twice without, and both forms must load. The
    // floor's top is at 0.5, and feet of radius 0.25 at a height of 0.6 reach down to 0.35, so the
    // hero starts on the ground.
    WriteContent("scenes/Arena.json", R"({ "objects": [
        { "name": "Floor", "layer": "Ground", "components": [ { "type": "BoxCollider", "size": [10, 1, 10] } ] },
        { "name": "Hero", "position": [0, 0.6, 0], "components": [
            { "type": "Loomwork.Gameplay.Health", "initHealth": 60, "maxHealth": 80 },
            { "type": "Character", "moveSpeed": 7, "rotateSpeed": 3, "groundLayer": ["Ground"], "feetRadius": 0.25, "gravity": -9.5 },
            { "type": "GameObjectLevel", "initLevel": 2, "initXp": 10, "addXpOnLevel": 5 } ] } ] })");
    ASSERT_NE(runtime().Service<Engine::SceneManager>().LoadScene("Arena"), nullptr);
    // An unknown type or field would be noted here while the scene still loads, so the list is
    // checked apart from the result of LoadScene.
    EXPECT_TRUE(runtime().Service<Engine::ContentProblems>().problems().empty());

    Engine::GameObject* hero = runtime().Find("Hero");
    ASSERT_NE(hero, nullptr);
    auto* health = hero->GetComponent<Health>();
    auto* character = hero->GetComponent<Character>();
    auto* level = hero->GetComponent<GameObjectLevel>();
    ASSERT_TRUE(health && character && level);

    EXPECT_EQ(health->CurrentHealth(), 60);
    EXPECT_EQ(health->MaxHealth(), 80);
    EXPECT_EQ(character->GetHealth(), health);
    EXPECT_EQ(character->moveSpeed, 7.0f);
    EXPECT_EQ(character->rotateSpeed, 3.0f);
    EXPECT_EQ(character->feetRadius, 0.25f);
    EXPECT_EQ(character->gravity, -9.5f);
    EXPECT_EQ(level->CurrentLevel(), 2);
    // 10 + 2 * 5 = 20, which needs all three authored fields to have arrived.
    EXPECT_EQ(level->MaxXp(), 20);

    StepFrames(2);
    EXPECT_TRUE(character->IsGrounded());
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Info, "Land"));
}

TEST_F(GameplayContentTest, TheContentCheckNamesAnInitXpThatLeavesTheStartWithoutAThreshold)
{
    // The least initXp is 1 - initLevel * addXpOnLevel. For level 3 and a growth of 2 that is -5,
    // so -8 is reported and -5 itself is accepted.
    WriteContent("scenes/Arena.json", R"({ "objects": [
        { "name": "Stuck", "components": [ { "type": "GameObjectLevel", "initXp": 0, "addXpOnLevel": 0 } ] },
        { "name": "Deep", "components": [ { "type": "GameObjectLevel", "initLevel": 3, "initXp": -8, "addXpOnLevel": 2 } ] },
        { "name": "Fine", "components": [ { "type": "GameObjectLevel", "initLevel": 3, "initXp": -5, "addXpOnLevel": 2 } ] } ] })");
    std::vector<std::string> texts;
    // The check works from the files under the content root, so no scene is loaded in this test.
    for (auto& p : Engine::CheckContent(runtime().Service<Engine::ContentRoot>().path(),
                                        runtime().Service<Engine::TypeRegistry>()))
        texts.push_back(p.object + " / " + p.component + " / " + p.field + ": " + p.message);
    // Comparing the whole list also shows that "Fine" and the rest of the content raise nothing.
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Stuck / GameObjectLevel / initXp: must be at least 1, got 0; 1 is used",
                                        "Deep / GameObjectLevel / initXp: must be at least -5, got -8; -5 is used"}));
}

} // namespace
} // namespace Loomwork::Gameplay
