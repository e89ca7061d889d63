/*
 * Checks how a ScoreData moves its current and best score, which announcements each operation
 * raises and in what order, and when the best reaches the store. Setup loads the best from a key
 * made of "BestScoreKey" and the scoreID, while the current score begins at startAmount. Each
 * operation marks the score; Save(false) writes a marked score only, and Save(true) writes
 * regardless. Journal merges the three events into one list so that their relative order can be
 * compared.
 */
#include "modules/score/score_data.h"

#include "engine/core/log.h"
#include "support/framework_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Loomwork::Modules::ScoreSystem {
namespace {

using Shared::ModifyOperation;

// Every announcement of a score, in the order it was raised.
struct Journal {
    std::vector<std::string> lines;
    // The listeners capture this and are not removed, so a Journal must stay where it was built
    // and outlive the last operation on its score.
    explicit Journal(ScoreData& score)
    {
        score.OnScoreChanged.Add([this](int v) { lines.push_back("score " + std::to_string(v)); });
        score.OnScoreModified.Add([this](const ScoreModifyData& d) {
            // The fields are current score, best score, amount and operation, as in "modified 3 5
            // 2 Remove".
            lines.push_back("modified " + std::to_string(d.CurrentScore) + " " + std::to_string(d.BestScore) + " " +
                            std::to_string(d.ModifiedAmount) + " " + Shared::ToString(d.Operation));
        });
        score.OnBestScoreChanged.Add([this](int v) { lines.push_back("best " + std::to_string(v)); });
    }
};

class ScoreDataTest : public Testing::FrameworkTest {
protected:
    std::shared_ptr<ScoreData> SetUpScore(bool allowBelow0 = false)
    {
        auto score = std::make_shared<ScoreData>();
        score->scoreID = "Main";
        score->allowBelow0 = allowBelow0;
        score->Setup(Save());
        return score;
    }
};

TEST_F(ScoreDataTest, ANewBestIsAnnouncedAfterTheChangeAndFlaggedUntilTheNextOperation)
{
    auto score = SetUpScore();
    Journal journal(*score);
    score->Add(5);
    // The modified line still carries the old best, 0, because the best is raised only after that
    // announcement.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"score 5", "modified 5 0 5 Add", "best 5"}));
    EXPECT_TRUE(score->HasBestScore());

    journal.lines.clear();
    score->Remove(2);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"score 3", "modified 3 5 2 Remove"}));
    EXPECT_EQ(score->BestScore(), 5);
    EXPECT_FALSE(score->HasBestScore());

    score->Add(4); // 7 beats 5 again
    EXPECT_TRUE(score->HasBestScore());
    journal.lines.clear();
    score->Add(0);
    // Adding 0 leaves the score at 7, so no score line appears, but it still counts as an
    // operation: it is announced and clears the new-best flag.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"modified 7 7 0 Add"}));
    EXPECT_FALSE(score->HasBestScore());
}

struct FloorCase {
    const char* name;
    bool allowBelow0;
    bool set; // SetScore(amount) instead of Remove(amount)
    int amount;
    std::string reported;
};

class ScoreFloorTest : public ScoreDataTest, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(ScoreFloorTest, TheScoreStopsAtZeroUnlessAllowedBelow)
{
    const FloorCase& c = GetParam();
    auto score = SetUpScore(c.allowBelow0);
    // Done before the Journal exists, so the best is 3 and the first lines come from the operation
    // under test.
    score->Add(3);
    Journal journal(*score);
    if (c.set) score->SetScore(c.amount);
    else score->Remove(c.amount);
    // Stops the test before lines[1] is read from a list that is too short. The score line comes
    // first and the modified line second.
    ASSERT_GE(journal.lines.size(), 2u);
    EXPECT_EQ(journal.lines[1], c.reported);
    EXPECT_EQ(score->BestScore(), 3);
}

INSTANTIATE_TEST_SUITE_P(Floors, ScoreFloorTest,
                         ::testing::Values(FloorCase{"RemoveFloored", false, false, 10, "modified 0 3 10 Remove"},
                                           FloorCase{"RemoveBelow", true, false, 10, "modified -7 3 10 Remove"},
                                           FloorCase{"SetFloored", false, true, -4, "modified 0 3 0 Reset"},
                                           FloorCase{"SetBelow", true, true, -4, "modified -4 3 0 Reset"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ScoreDataTest, ResetsKeepWhatTheyDoNotNameAndStillMarkTheScore)
{
    auto score = std::make_shared<ScoreData>();
    score->scoreID = "Main";
    // Must be set before Setup, so SetUpScore cannot be used here.
    score->startAmount = 2;
    score->Setup(Save());
    score->Add(8);
    score->Save(false);
    ASSERT_FALSE(score->HasChanged());

    Journal journal(*score);
    score->ResetScore();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"score 2", "modified 2 10 0 Reset"}));
    EXPECT_EQ(score->BestScore(), 10);
    // The flag was raised by Add(8), and ResetScore leaves it alone, unlike Add and Remove.
    EXPECT_TRUE(score->HasBestScore());
    EXPECT_TRUE(score->HasChanged());

    journal.lines.clear();
    score->Add(20);
    score->ResetCompletely();
    // ResetCompletely lowers the best to the start amount before it touches the score, so its
    // modified line already reports 2 for both.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"score 22", "modified 22 10 20 Add", "best 22", "best 2",
                                                       "score 2", "modified 2 2 0 Reset"}));
    EXPECT_FALSE(score->HasBestScore());
}

TEST_F(ScoreDataTest, TheBestIsKeptUnderItsKeyAndWrittenOnlyAfterAnOperation)
{
    Save().SetInt("BestScoreKeyMain", 40);
    auto score = SetUpScore();
    EXPECT_EQ(score->BestScore(), 40);
    EXPECT_EQ(score->CurrentScore(), 0);

    Save().SetInt("BestScoreKeyMain", 41); // stands for "not written" below
    score->Save(false);
    EXPECT_EQ(Save().GetInt("BestScoreKeyMain", -1), 41);

    score->ResetScore(); // any operation marks the score, even one that keeps the best
    score->Save(false);
    EXPECT_EQ(Save().GetInt("BestScoreKeyMain", -1), 40);

    Save().SetInt("BestScoreKeyMain", 41);
    // The previous Save cleared the mark, so 41 survives this call and is replaced by the forced
    // one that follows.
    score->Save(false);
    EXPECT_EQ(Save().GetInt("BestScoreKeyMain", -1), 41);
    score->Save(true);
    EXPECT_EQ(Save().GetInt("BestScoreKeyMain", -1), 40);
}

TEST_F(ScoreDataTest, ADamagedBestLoadsTheStartAmountWithAWarning)
{
    // A boolean sits where an int is expected, so it is not converted to 1; the best falls back to
    // startAmount, 0.
    Save().SetBool("BestScoreKeyMain", true);
    auto score = SetUpScore();
    EXPECT_EQ(score->BestScore(), 0);
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning,
                               "ScoreData 'Main': the save store holds \"BestScoreKeyMain\" as a boolean, not a "
                               "32-bit int; 0 is used until a new value is saved"));
}

} // namespace
} // namespace Loomwork::Modules::ScoreSystem
