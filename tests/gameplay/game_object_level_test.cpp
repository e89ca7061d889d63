// Object level and experience on the engine's integer store: what creation loads, announces and
// writes, the level-up loop with the order of every call, objects sharing a name, and the refusal
// of a threshold that would make levelling endless.

#include "gameplay/game_object_level.h"

#include "support/framework_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

namespace Loomwork::Gameplay {
namespace {

using Calls = std::vector<std::string>;

// Writes the interface calls into the same list the callbacks use, so one comparison covers the
// order between the two.
class LevelWatcher : public Engine::Component, public IGameObjectLevelListener {
    KORVEND_COMPONENT(LevelWatcher)
public:
    // Must be set before the first announcement arrives, since the methods below use it unchecked.
    Calls* calls = nullptr;

    void OnLevelChanged(int newLevel) override { calls->push_back("listener level " + std::to_string(newLevel)); }
    void OnXpChanged(int newXp) override { calls->push_back("listener xp " + std::to_string(newXp)); }
    void OnLevelUp(int newLevel) override { calls->push_back("listener up " + std::to_string(newLevel)); }
};

// The threshold at a level is initXp + level * addXpOnLevel, so these defaults give 20 + 1 * 1 =
// 21 at level 1.
struct Settings {
    int initLevel = 1;
    int initXp = 20;
    int addXpOnLevel = 1;
};

class GameObjectLevelTest : public Testing::FrameworkTest {
protected:
    // An object with the level and a watching child, built inactive so creation sees both; the
    // callbacks are recorded from the start, so creation's own announcements show too.
    GameObjectLevel* MakeLevel(const std::string& name = "Hero", Settings settings = {})
    {
        Engine::GameObject* o = Create(name);
        o->SetActive(false);
        auto* level = o->AddComponent<GameObjectLevel>();
        level->initLevel = settings.initLevel;
        level->initXp = settings.initXp;
        level->addXpOnLevel = settings.addXpOnLevel;
        level->OnLevelChanged.Add([this](int v) { calls.push_back("level " + std::to_string(v)); });
        level->OnXpChanged.Add([this](int v) { calls.push_back("xp " + std::to_string(v)); });
        level->OnLevelUp.Add([this](int v) { calls.push_back("up " + std::to_string(v)); });
        // The pointer is set while the parent is still inactive, so it is in place when creation
        // makes its first announcement.
        Create("Watcher", o)->AddComponent<LevelWatcher>()->calls = &calls;
        o->SetActive(true);
        return level;
    }

    bool HasKey(const std::string& key) { return Ints().HasKey(key); }
    // The fallback is a number no case here expects, so a missing key cannot pass for a stored
    // value.
    int Stored(const std::string& key) { return Ints().GetInt(key, -12345); }

    Calls calls;
};

TEST_F(GameObjectLevelTest, AFreshObjectWritesItsLevelAtOnceAndItsXpAtTheFirstChange)
{
    GameObjectLevel* level = MakeLevel();
    EXPECT_EQ(level->CurrentLevel(), 1);
    EXPECT_EQ(level->CurrentXp(), 0);
    EXPECT_EQ(level->MaxXp(), 21);
    // The xp starts at 0, so only the level is announced, to the callback first and then to the
    // listener.
    EXPECT_EQ(calls, (Calls{"level 1", "listener level 1"}));
    EXPECT_EQ(Stored("CurrentLevelKeyHero"), 1);
    EXPECT_FALSE(HasKey("CurrentXpKeyHero"));

    level->AddXp(5);
    EXPECT_EQ(Stored("CurrentXpKeyHero"), 5);
    EXPECT_EQ(Ints().Keys(), (std::vector<std::string>{"CurrentLevelKeyHero", "CurrentXpKeyHero"}));
}

TEST_F(GameObjectLevelTest, StoredValuesAreLoadedAndAZeroIsNeitherAnnouncedNorWritten)
{
    // Both keys have to be in the store before MakeLevel, because the values are read when the
    // object is activated.
    Ints().SetInt("CurrentLevelKeyHero", 3);
    Ints().SetInt("CurrentXpKeyHero", 7);
    GameObjectLevel* level = MakeLevel();
    EXPECT_EQ(level->CurrentLevel(), 3);
    EXPECT_EQ(level->CurrentXp(), 7);
    // 20 + 3 * 1: the threshold follows the loaded level, not initLevel.
    EXPECT_EQ(level->MaxXp(), 23);
    EXPECT_EQ(calls, (Calls{"level 3", "listener level 3", "xp 7", "listener xp 7"}));

    calls.clear();
    // Emptied so that the Keys() check below sees only the seeded level and whatever the second
    // object adds.
    Ints().DeleteAll();
    Ints().SetInt("CurrentLevelKeyZero", 0);
    GameObjectLevel* zero = MakeLevel("Zero");
    // A stored 0 counts as a value and is not replaced by initLevel, which is 1 here.
    EXPECT_EQ(zero->CurrentLevel(), 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Ints().Keys(), (std::vector<std::string>{"CurrentLevelKeyZero"}));
}

TEST_F(GameObjectLevelTest, ALargeAmountPassesSeveralLevelsAnnouncingEachThenTheXpOnce)
{
    GameObjectLevel* level = MakeLevel();
    // Drops what creation announced, so the list below starts with the first level passed.
    calls.clear();

    level->AddXp(70); // thresholds 21, 22, 23; the 24 of level 4 is not reached
    EXPECT_EQ(calls, (Calls{"level 2", "listener level 2", "up 2", "listener up 2", "level 3", "listener level 3",
                            "up 3", "listener up 3", "level 4", "listener level 4", "up 4", "listener up 4", "xp 4",
                            "listener xp 4"}));
    EXPECT_EQ(level->CurrentLevel(), 4);
    // 70 - 21 - 22 - 23 = 4: each level takes its own threshold from the xp and the rest carries
    // over.
    EXPECT_EQ(level->CurrentXp(), 4);
    EXPECT_EQ(level->MaxXp(), 24);
    EXPECT_EQ(Stored("CurrentLevelKeyHero"), 4);
    EXPECT_EQ(Stored("CurrentXpKeyHero"), 4);
}

// One AddXp call: startXp is put in the store before creation, and level and xp are what must be
// left afterwards, in the object and in the store alike.
struct XpCase {
    const char* name;
    int startXp;
    int amount;
    int level;
    int xp;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case by its name
// instead of as raw bytes.
void PrintTo(const XpCase& c, std::ostream* os) { *os << c.name; }

class AddXpTest : public GameObjectLevelTest, public ::testing::WithParamInterface<XpCase> {};

TEST_P(AddXpTest, LevelAndXpAfterOneAmount)
{
    const XpCase& c = GetParam();
    // The level key stays unset, so each case starts at level 1 with a threshold of 21.
    Ints().SetInt("CurrentXpKeyHero", c.startXp);
    GameObjectLevel* level = MakeLevel();
    level->AddXp(c.amount);
    EXPECT_EQ(level->CurrentLevel(), c.level);
    EXPECT_EQ(level->CurrentXp(), c.xp);
    EXPECT_EQ(Stored("CurrentLevelKeyHero"), c.level);
    // A result of 0 has to be written as well: in the case of 5 + 16 the store still holds the 5
    // it was seeded with.
    EXPECT_EQ(Stored("CurrentXpKeyHero"), c.xp);
    // Negative amounts and xp below zero are ordinary input and must not be reported.
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
}

// Reaching the threshold is enough: 5 + 16 = 21 gives level 2 with 0 left. A stored 30 with 0
// added gives 30 - 21 = 9 at level 2, which is below the next threshold of 22.
INSTANTIATE_TEST_SUITE_P(Cases, AddXpTest,
                         ::testing::Values(XpCase{"JustBelowTheThreshold", 0, 20, 1, 20},
                                           XpCase{"ExactlyTheThresholdLeavesNoXp", 5, 16, 2, 0},
                                           XpCase{"NegativeLowersTheXp", 5, -3, 1, 2},
                                           XpCase{"NegativeGoesBelowZeroAndNeverLowersTheLevel", 5, -30, 1, -25},
                                           XpCase{"XpAlreadyAboveTheThresholdLevelsOnAnyAmount", 30, 0, 2, 9}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(GameObjectLevelTest, ObjectsOfOneNameShareTheirValues)
{
    GameObjectLevel* first = MakeLevel("Twin");
    // 25 - 21 = 4 at level 2. The keys end in the object's name, so the second Twin loads exactly
    // this.
    first->AddXp(25);
    GameObjectLevel* second = MakeLevel("Twin");
    EXPECT_EQ(second->CurrentLevel(), 2);
    EXPECT_EQ(second->CurrentXp(), 4);

    second->AddXp(1);
    EXPECT_EQ(Stored("CurrentXpKeyTwin"), 5);
    EXPECT_EQ(MakeLevel("Other")->CurrentLevel(), 1);
}

TEST_F(GameObjectLevelTest, SaveWritesBothKeysAgain)
{
    GameObjectLevel* level = MakeLevel();
    level->AddXp(3);
    // With the store emptied, only the object still holds level 1 and xp 3, so what is found after
    // Save must come from there, without a new change to trigger it.
    Ints().DeleteAll();
    level->Save();
    EXPECT_EQ(Stored("CurrentLevelKeyHero"), 1);
    EXPECT_EQ(Stored("CurrentXpKeyHero"), 3);
}

TEST_F(GameObjectLevelTest, ExperienceSaturatesInsteadOfWrapping)
{
    // Without growth the threshold is INT_MAX at every level, the largest an int can hold.
    GameObjectLevel* level = MakeLevel("Hero", {1, INT_MAX, 0});
    level->AddXp(INT_MAX - 1);
    EXPECT_EQ(level->CurrentLevel(), 1);
    level->AddXp(10); // the sum passes the int range, and so the threshold
    EXPECT_EQ(level->CurrentLevel(), 2);
    // (INT_MAX - 1) + 10 - INT_MAX = 9. Clamping the sum to INT_MAX before taking the threshold
    // off would leave 0 and lose the rest.
    EXPECT_EQ(level->CurrentXp(), 9);

    // 9 + INT_MIN still fits an int; the second call would pass the lower end and has to stop at
    // INT_MIN.
    level->AddXp(INT_MIN);
    level->AddXp(INT_MIN);
    EXPECT_EQ(level->CurrentXp(), INT_MIN);
}

// Settings and a stored level under which some level has a threshold of zero or less. The level
// and xp are those at which AddXp must stop.
struct GuardCase {
    const char* name;
    Settings settings;
    int storedLevel;
    int amount;
    int level;
    int xp;
    const char* field; // the one the errors blame
};

void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

class ThresholdGuardTest : public GameObjectLevelTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(ThresholdGuardTest, LevellingStopsWithAnErrorAtCreationAndAgainInAddXpKeepingTheXp)
{
    const GuardCase& c = GetParam();
    Ints().SetInt("CurrentLevelKeyHero", c.storedLevel);
    GameObjectLevel* level = MakeLevel("Hero", c.settings);
    // Creation reports the problem before any xp is added. Clearing the log afterwards lets the
    // second count cover AddXp alone.
    ASSERT_EQ(log().Count(Engine::LogLevel::Error), 1u);
    log().Clear();

    level->AddXp(c.amount);
    EXPECT_EQ(level->CurrentLevel(), c.level);
    EXPECT_EQ(level->CurrentXp(), c.xp);
    // The xp left when levelling stops is kept and stored, not dropped along with the levels it
    // could not buy.
    EXPECT_EQ(Stored("CurrentXpKeyHero"), c.xp);
    ASSERT_EQ(log().Count(Engine::LogLevel::Error), 1u);
    const std::string& error = log().Lines().back().text;
    EXPECT_NE(error.find("GameObjectLevel 'Hero'"), std::string::npos) << error;
    // The word after the field name ties the match to the field being blamed, not to one merely
    // mentioned.
    EXPECT_NE(error.find(std::string(c.field) + " is"), std::string::npos) << error;
    EXPECT_NE(error.find("at level " + std::to_string(c.level)), std::string::npos) << error;
}

// In the first case the start is sound, 0 + 1 * 5 = 5, but the stored level 0 gives 0 + 0 * 5 = 0.
// In the last one levels 1 to 3 cost 7, 4 and 1, and level 4 would cost 10 - 12 = -2, so it stops
// there with 88 xp.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThresholdGuardTest,
    ::testing::Values(
        // A stored level of 0 where initXp 0 and a growth of 5 give a threshold of 0.
        GuardCase{"StoredLevelBelowTheStart", {1, 0, 5}, 0, 3, 0, 3, "initXp"},
        // 19 + 18 + ... + 1 = 190 takes it to level 20, whose threshold is 0.
        GuardCase{"ShrinkingThresholdReachesZero", {1, 20, -1}, 1, 1000, 20, 810, "addXpOnLevel"},
        GuardCase{"ShrinkingThresholdSkipsPastZero", {1, 10, -3}, 1, 100, 4, 100 - 7 - 4 - 1, "addXpOnLevel"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(GameObjectLevelTest, AShrinkingThresholdIsReportedAtCreationWithTheLevelWhereItStops)
{
    MakeLevel("Hero", {1, 20, -1});
    // The threshold at the start is a sound 19, so the error comes from looking ahead to level 20,
    // where 20 - 20 = 0.
    ASSERT_EQ(log().Count(Engine::LogLevel::Error), 1u);
    const std::string& error = log().Lines().back().text;
    EXPECT_NE(error.find("GameObjectLevel 'Hero': addXpOnLevel is -1"), std::string::npos) << error;
    EXPECT_NE(error.find("at level 20"), std::string::npos) << error;

    // Sound settings say nothing.
    log().Clear();
    MakeLevel("Calm", {1, 20, 0});
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
}

// Settings whose threshold at initLevel is zero or less, with the initXp that must be used in
// their place.
struct StartCase {
    const char* name;
    Settings settings;
    int initXpUsed;
    int levelAfter3, xpAfter3; // after AddXp(3)
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class UnsoundStartTest : public GameObjectLevelTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(UnsoundStartTest, AnInitXpGivingTheStartAThresholdOfZeroOrLessIsRaisedWithAnError)
{
    const StartCase& c = GetParam();
    GameObjectLevel* level = MakeLevel("Hero", c.settings);
    // The field itself is changed. The value is the smallest that gives the start a threshold of
    // 1, which is 1 - initLevel * addXpOnLevel: for level 1 and a growth of 2 that is -1.
    EXPECT_EQ(level->initXp, c.initXpUsed);
    EXPECT_EQ(level->MaxXp(), 1);
    ASSERT_EQ(log().Count(Engine::LogLevel::Error), 1u);
    const std::string& error = log().Lines().back().text;
    // The authored value is taken from the case, because the component's own field already holds
    // the raised one.
    EXPECT_NE(error.find("GameObjectLevel 'Hero': initXp is " + std::to_string(c.settings.initXp)), std::string::npos)
        << error;
    EXPECT_NE(error.find("initXp " + std::to_string(c.initXpUsed) + " is used"), std::string::npos) << error;

    level->AddXp(3);
    EXPECT_EQ(level->CurrentLevel(), c.levelAfter3);
    EXPECT_EQ(level->CurrentXp(), c.xpAfter3);
}

// Without growth each level costs 1, so 3 xp buy three levels: 1 to 4, or 0 to 3. From -1 with a
// growth of 2 the first level costs 1, and the 2 left do not reach the 3 of level 2.
INSTANTIATE_TEST_SUITE_P(Cases, UnsoundStartTest,
                         ::testing::Values(StartCase{"ZeroWithoutGrowth", {1, 0, 0}, 1, 4, 0},
                                           // Thresholds 1 and 3 from -1.
                                           StartCase{"NegativeBelowTheGrowth", {1, -5, 2}, -1, 2, 2},
                                           StartCase{"ZeroAtLevelZero", {0, 0, 0}, 1, 3, 0}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
} // namespace Loomwork::Gameplay
