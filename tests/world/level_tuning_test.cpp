/*
 * Checks that the level being played selects a range of tuning values, and that these reach the
 * enemy spawner and the shared health scale when the tuning wakes. The fixture stores the level,
 * builds a spawner with known authored values that stays inactive, and then activates a
 * LevelTuning pointing at it. Results are read from the spawner's fields, from the runtime's
 * health scale service and from the tuning section of the report. Destroying the tuning must put
 * the health scale back to 1.
 */
#include "world/level_tuning.h"

#include "support/framework_fixture.h"

#include "enemies/enemy_health_scale.h"
#include "enemies/enemy_spawner.h"
#include "engine/platform/report_sections.h"
#include "modules/levels/levels_manager.h"

namespace Korvend::World {
namespace {

using EnemySystem::EnemyHealthScale;
using EnemySystem::EnemySpawner;
using Loomwork::Modules::LevelsSystem::LevelsManager;

class LevelTuningTest : public Loomwork::Testing::FrameworkTest {
protected:
    EnemySpawner* spawner = nullptr;

    // The level being played, a spawner as the scene authors it (not started), and the tuning.
    LevelTuning* MakeTuning(int level, std::vector<LevelTuningRange> ranges)
    {
        Save().SetInt("CurrentLevelKey", level);
        Create("Levels")->AddComponent<LevelsManager>()->Setup(InactiveRoot());
        Engine::GameObject* column = Create("Enemy Spawner");
        column->SetActive(false);
        spawner = column->AddComponent<EnemySpawner>();
        // These two authored values are what the spawner must still hold when a range is missing
        // or its numbers are refused.
        spawner->moveSpeed = 0.5f;
        spawner->startBlocks = 6;
        Engine::GameObject* object = Create("Level Tuning");
        object->SetActive(false);
        auto* tuning = object->AddComponent<LevelTuning>();
        tuning->spawner = Engine::Ref<EnemySpawner>(spawner);
        tuning->ranges = std::move(ranges);
        // Activation is what applies the range, so the spawner and the ranges have to be assigned
        // before it.
        object->SetActive(true);
        return tuning;
    }
    float HealthScale() { return runtime().Service<EnemyHealthScale>().scale; }
    nlohmann::json Report()
    {
        nlohmann::json report;
        runtime().Service<Engine::ReportSections>().Fill(report);
        // Indexing a non-const JSON object with a missing key inserts null, so a report without a
        // tuning section comes back as null and does not throw.
        return report["tuning"];
    }
};

// Authored out of order on purpose: the range is found by its first level, not its place.
const std::vector<LevelTuningRange> Ranges = {
    {6, 0.5f, 6, 1.0f},
    {1, 0.2f, 2, 0.5f},
    {10, 0.6f, 7, 1.25f},
    {2, 0.3f, 3, 0.75f},
};

TEST_F(LevelTuningTest, EachLevelPlaysWithTheRangeItFallsInBeforeTheSpawnerStarts)
{
    struct Case {
        int level, fromLevel;
        float moveSpeed;
        int startBlocks;
        float healthScale;
    };
    // The range with the highest first level not above the current one applies: level 5 still uses
    // the one from 2, level 40 the one from 10. The range from 6 equals the spawner's authored
    // values, so for levels 6 and 9 it is the health scale's origin in fromLevel that shows which
    // range was chosen.
    const Case cases[] = {
        {1, 1, 0.2f, 2, 0.5f}, {2, 2, 0.3f, 3, 0.75f}, {5, 2, 0.3f, 3, 0.75f},
        {6, 6, 0.5f, 6, 1.0f}, {9, 6, 0.5f, 6, 1.0f},  {40, 10, 0.6f, 7, 1.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        LevelTuning* tuning = MakeTuning(c.level, Ranges);
        EXPECT_EQ(tuning->Level(), c.level);
        EXPECT_FLOAT_EQ(spawner->moveSpeed, c.moveSpeed);
        EXPECT_EQ(spawner->startBlocks, c.startBlocks);
        EXPECT_FLOAT_EQ(HealthScale(), c.healthScale);
        nlohmann::json report = Report();
        EXPECT_EQ(report["level"], c.level);
        EXPECT_EQ(report["fromLevel"], c.fromLevel);
        EXPECT_EQ(report["startBlocks"], c.startBlocks);
        // The report is read as double, where a float such as 0.2f is not exactly 0.2, hence the
        // tolerance.
        EXPECT_NEAR(report["moveSpeed"].get<double>(), c.moveSpeed, 1e-6);

        // The level closes: what comes next without a tuning plays the plain health rule.
        runtime().Destroy(&tuning->gameObject());
        StepFrames(1);
        EXPECT_FLOAT_EQ(HealthScale(), 1);
        EXPECT_TRUE(Report().is_null());
        EXPECT_EQ(log().Count(Engine::LogLevel::Warning), 0u);
    }
}

TEST_F(LevelTuningTest, ValuesOutOfRangeAndUncoveredLevelsKeepTheSpawnerAsAuthoredAndSayWhere)
{
    // The range covers level 3, but each of its numbers is refused on its own: the spawner keeps
    // 0.5 and 6, and the health scale stays 1. The range still counts as chosen, so the report
    // names level 1 as its start.
    MakeTuning(3, {{1, -0.1f, -2, 0}});
    EXPECT_FLOAT_EQ(spawner->moveSpeed, 0.5f);
    EXPECT_EQ(spawner->startBlocks, 6);
    EXPECT_FLOAT_EQ(HealthScale(), 1);
    for (const char* field : {"moveSpeed -0.1", "startBlocks -2", "healthScale 0"})
        EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning, field)) << field;
    EXPECT_TRUE(log().Contains("LevelTuning 'Level Tuning', the range from level 1"));
    EXPECT_EQ(Report()["fromLevel"], 1);

    log().Clear();
    runtime().Destroy(runtime().Find("Level Tuning"));
    StepFrames(1);
    // Level 1 lies before the first range, so nothing is applied. MakeTuning also builds a new
    // spawner, so the values checked below are freshly authored ones, not leftovers.
    MakeTuning(1, {{2, 0.3f, 3, 0.75f}});
    EXPECT_FLOAT_EQ(spawner->moveSpeed, 0.5f);
    EXPECT_EQ(spawner->startBlocks, 6);
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning, "no range covers level 1"));
    EXPECT_TRUE(Report()["fromLevel"].is_null());
}

} // namespace
} // namespace Korvend::World
