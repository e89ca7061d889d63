// The character base: the health it takes, and the ground test against the 3D colliders that
// runs "Land" once for each coming down onto ground.

#include "gameplay/character.h"

#include "engine/physics/collider3d.h"
#include "support/framework_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Loomwork::Gameplay {
namespace {

constexpr int GroundLayer = 8;
constexpr int OtherLayer = 9;

// A derived character that drives its own ground flag and records when Land runs.
class Jumper : public Character {
    KORVEND_COMPONENT(Jumper)
public:
    std::vector<std::string> calls;

    void Update() override {} // no ground test: the flag is only what this sets
    void Touch(bool grounded) { SetIsGrounded(grounded); }

protected:
    void Land() override
    {
        calls.push_back(IsGrounded() ? "Land while grounded" : "Land while in the air");
        Character::Land();
    }
};

class CharacterTest : public Testing::FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        Engine::GameObject* floor = Create("Floor");
        floor->SetLayer(GroundLayer);
        floor->AddComponent<Engine::BoxCollider>()->size = {10, 1, 10}; // top at y = 0.5
    }

    Character* MakeCharacter(Engine::Vec3 at)
    {
        Engine::GameObject* o = Create("Hero");
        o->transform().SetPosition(at);
        auto* character = o->AddComponent<Character>();
        character->groundLayer = Engine::LayerMask::Only(GroundLayer);
        return character;
    }

    std::size_t Lands()
    {
        std::size_t n = 0;
        for (auto& line : log().Lines()) n += line.text == "Land";
        return n;
    }
};

TEST_F(CharacterTest, ComingDownOntoGroundLandsOnceAndStandingSaysNoMore)
{
    Character* character = MakeCharacter({0, 3, 0});
    StepFrames(2);
    EXPECT_FALSE(character->IsGrounded());
    EXPECT_EQ(Lands(), 0u);

    // Falling in steps; the feet (radius 0.2) reach the top at y = 0.7.
    for (float y : {2.0f, 1.0f, 0.69f}) {
        character->transform().SetPosition({0, y, 0});
        StepFrames(1);
    }
    EXPECT_TRUE(character->IsGrounded());
    EXPECT_EQ(Lands(), 1u);
    EXPECT_EQ(log().Lines().back().level, Engine::LogLevel::Info);

    StepFrames(30);
    EXPECT_EQ(Lands(), 1u);

    character->transform().SetPosition({0, 2, 0});
    StepFrames(1);
    EXPECT_FALSE(character->IsGrounded());
    EXPECT_EQ(Lands(), 1u);
    character->transform().SetPosition({0, 0.6f, 0});
    StepFrames(1);
    EXPECT_EQ(Lands(), 2u);
}

TEST_F(CharacterTest, OnlyCollidersOnTheGroundLayerAndWithinTheFeetCount)
{
    Engine::GameObject* crate = Create("Crate");
    crate->SetLayer(OtherLayer);
    crate->transform().SetPosition({20, 0, 0});
    crate->AddComponent<Engine::BoxCollider>();

    Character* onCrate = MakeCharacter({20, 0.6f, 0});
    Character* overFloor = MakeCharacter({0, 0.75f, 0}); // 0.05 above the reach of its feet
    StepFrames(3);
    EXPECT_FALSE(onCrate->IsGrounded());
    EXPECT_FALSE(overFloor->IsGrounded());

    overFloor->feetRadius = 0.3f;
    StepFrames(1);
    EXPECT_TRUE(overFloor->IsGrounded());
    EXPECT_EQ(Lands(), 1u);
}

TEST_F(CharacterTest, ADerivedCharacterSettingTheFlagLandsFirstAndOnlyOnTheWayDown)
{
    auto* jumper = Create("Jumper")->AddComponent<Jumper>();
    jumper->Touch(true);
    jumper->Touch(true);
    jumper->Touch(false);
    jumper->Touch(false);
    jumper->Touch(true);
    EXPECT_EQ(jumper->calls, (std::vector<std::string>{"Land while in the air", "Land while in the air"}));
    EXPECT_TRUE(jumper->IsGrounded());
    EXPECT_EQ(Lands(), 2u);
}

TEST_F(CharacterTest, TakesTheHealthOnItsObjectUnlessOneIsAuthored)
{
    Engine::GameObject* hero = Create("Hero");
    hero->SetActive(false);
    auto* own = hero->AddComponent<Health>();
    auto* character = hero->AddComponent<Character>();
    hero->SetActive(true);
    EXPECT_EQ(character->GetHealth(), own);

    Engine::GameObject* puppet = Create("Puppet");
    puppet->SetActive(false);
    puppet->AddComponent<Health>();
    auto* puppetCharacter = puppet->AddComponent<Character>();
    puppetCharacter->health = own;
    puppet->SetActive(true);
    EXPECT_EQ(puppetCharacter->GetHealth(), own);

    EXPECT_EQ(Create("Ghost")->AddComponent<Character>()->GetHealth(), nullptr);

    // The base passes a hit on to nothing; the health's own hit reaches the character quietly.
    character->Damage(DamageData(30));
    EXPECT_EQ(own->CurrentHealth(), 100);
    EXPECT_TRUE(own->Damage(DamageData(30)));
    EXPECT_EQ(own->CurrentHealth(), 70);
}

} // namespace
} // namespace Loomwork::Gameplay
