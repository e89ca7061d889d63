/*
 * Tests ScoreManager and ScoreDisplay on top of ScoreData assets. The manager sets up the listed
 * scores and the main score, finds them by ID, resets and saves them together, and contributes a
 * report section for as long as it exists. A display writes one asset's current or best score into
 * the Text on its own object, following the score's events while that object is active. Both need
 * their fields filled in before they start working, and the helpers here keep that order.
 */
#include "modules/score/score_display.h"
#include "modules/score/score_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/report_sections.h"
#include "engine/ui/text.h"
#include "support/framework_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Loomwork::Modules::ScoreSystem {
namespace {

class ScoreManagerTest : public Testing::FrameworkTest {
protected:
    // The score is returned without Setup, which the manager does; tests that use no manager must
    // call it themselves.
    static std::shared_ptr<ScoreData> MakeScore(std::string id, int startAmount = 0)
    {
        auto score = std::make_shared<ScoreData>();
        score->scoreID = std::move(id);
        score->scoreName = "Kills";
        score->startAmount = startAmount;
        return score;
    }

    // The author function fills in the manager's fields between adding the component and Setup,
    // since Setup reads the lists.
    template <class F>
    ScoreManager* SetUpManager(F&& author)
    {
        auto* manager = Create("Scores")->AddComponent<ScoreManager>();
        author(*manager);
        manager->Setup(InactiveRoot());
        return manager;
    }
};

TEST_F(ScoreManagerTest, TheMainScoreKeepsItsBestFromRunToRunWhetherOrNotItIsListed)
{
    for (bool listed : {false, true}) {
        SCOPED_TRACE(listed ? "listed" : "not listed");
        // Without this the second pass would start with the best of 7 saved by the first.
        Save().DeleteAll();
        int resets = 0;
        for (int run = 0; run < 2; ++run) {
            // Each run loads fresh assets from the same store.
            auto main = MakeScore("MainScore");
            auto other = MakeScore("Coins");
            main->OnScoreModified.Add([&](const ScoreModifyData&) { ++resets; });
            ScoreManager* manager = SetUpManager([&](ScoreManager& m) {
                m.mainScore = main;
                // When listed, the main score is reachable both through mainScore and through the
                // list, yet it must be reset only once.
                m.scores = listed ? std::vector{other, main} : std::vector{other};
            });
            // The loop does not destroy earlier managers, so each Setup has to take Instance over
            // from the one before.
            EXPECT_EQ(ScoreManager::Instance, manager);
            if (run == 0) {
                main->Add(7);
                manager->Save();
            } else {
                EXPECT_EQ(main->BestScore(), 7);
                // The counter rises on any modification of the main score, so it is cleared to
                // count the reset alone.
                resets = 0;
                manager->ResetAllScores(); // each score once, listed or not
                EXPECT_EQ(resets, 1);
            }
            // Coins is set up but gets no operation before the save, so no key is written for it.
            EXPECT_FALSE(Save().HasKey("BestScoreKeyCoins"));
        }
    }
}

TEST_F(ScoreManagerTest, LookupsAreExactAndTheFirstListedWins)
{
    auto first = MakeScore("Kills", 1);
    auto second = MakeScore("Kills", 2);
    auto main = MakeScore("MainScore");
    ScoreManager* manager = SetUpManager([&](ScoreManager& m) {
        m.mainScore = main;
        m.scores = {first, second};
    });
    std::shared_ptr<ScoreData> found;
    ASSERT_TRUE(manager->TryGetScoreData("Kills", found));
    EXPECT_EQ(found, first);
    ASSERT_TRUE(manager->TryGetScoreData("MainScore", found));
    EXPECT_EQ(found, main);
    EXPECT_FALSE(manager->TryGetScoreData("kills", found));
    EXPECT_EQ(manager->MainScore(), main);
    // The main score is found by TryGetScoreData but does not count here, as it is not in the
    // list.
    EXPECT_EQ(manager->GetAllScores().size(), 2u);
    // The second "Kills" cannot be reached by ID but is still set up: it holds its own
    // startAmount.
    EXPECT_EQ(second->CurrentScore(), 2);
}

TEST_F(ScoreManagerTest, MissingScoresAreReportedAndTheRestStillWork)
{
    auto kills = MakeScore("Kills");
    ScoreManager* manager = SetUpManager([&](ScoreManager& m) { m.scores = {kills, nullptr}; });
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Error,
                               "ScoreManager 'Scores': 1 entries of scores name no score; they are left out"));
    EXPECT_TRUE(
        log().Contains(Engine::LogLevel::Error, "ScoreManager 'Scores': no main score is set; MainScore is empty"));
    kills->Add(3);
    manager->ResetAllScores();
    manager->Save();
    EXPECT_EQ(kills->CurrentScore(), 0);
    // The reset returned the current score to 0 but kept the best, so 3 is what gets saved.
    EXPECT_EQ(Save().GetInt("BestScoreKeyKills", -1), 3);
}

TEST_F(ScoreManagerTest, TheReportListsEveryScoreAndGoesWithTheManager)
{
    auto main = MakeScore("MainScore");
    ScoreManager* manager = SetUpManager([&](ScoreManager& m) { m.mainScore = main; });
    main->Add(9);
    main->Remove(4);
    nlohmann::json report;
    runtime().Service<Engine::ReportSections>().Fill(report);
    // 9 minus 4 leaves 5 as current while the best stays 9. The main score appears under its ID
    // although it is not listed.
    EXPECT_EQ(report["scores"], (nlohmann::json{{"MainScore", {{"current", 5}, {"best", 9}}}}));

    runtime().Destroy(&manager->gameObject());
    // A frame passes before the checks, so they do not depend on Destroy taking effect at once.
    StepFrames(1);
    EXPECT_EQ(ScoreManager::Instance, nullptr);
    nlohmann::json after;
    runtime().Service<Engine::ReportSections>().Fill(after);
    EXPECT_FALSE(after.contains("scores"));
}

class ScoreDisplayTest : public ScoreManagerTest {
protected:
    // The object stays inactive while its fields are filled in, so the display first wakes with
    // its score, type and prefix in place and writes its text then.
    Engine::Text* Show(const std::shared_ptr<ScoreData>& score, ScoreType type)
    {
        Engine::GameObject* object = Create("Score Display");
        object->SetActive(false);
        auto* text = object->AddComponent<Engine::Text>();
        display = object->AddComponent<ScoreDisplay>();
        display->scoreData = score;
        display->scoreType = type;
        display->prefix = "Best: ";
        object->SetActive(true);
        return text;
    }
    ScoreDisplay* display = nullptr;
};

TEST_F(ScoreDisplayTest, ABestDisplayChangesOnlyWithTheBest)
{
    auto score = MakeScore("MainScore");
    score->Setup(Save());
    score->Add(6);
    Engine::Text* text = Show(score, ScoreType::BestScore);
    EXPECT_EQ(text->text, "Best: 6");
    EXPECT_EQ(display->GetDisplayName(), "ScoreDisplay => Kills - BestScore");

    // A marker text: if it survives, the display wrote nothing.
    text->text = "untouched";
    score->Remove(4);
    score->Add(3); // 5: below the best
    EXPECT_EQ(text->text, "untouched");
    // 6 - 4 + 3 + 2 gives 7, the first total above the old best of 6.
    score->Add(2);
    EXPECT_EQ(text->text, "Best: 7");
}

TEST_F(ScoreDisplayTest, ACurrentDisplayFollowsEveryOperationUntilDisabled)
{
    auto score = MakeScore("MainScore");
    score->Setup(Save());
    Engine::Text* text = Show(score, ScoreType::CurrentScore);
    EXPECT_EQ(text->text, "Best: 0");
    EXPECT_EQ(display->GetDisplayName(), "ScoreDisplay => Kills - CurrentScore");
    score->Add(12);
    EXPECT_EQ(text->text, "Best: 12");
    // Below zero is not allowed by default, so -3 becomes 0 and the display shows the kept score,
    // not the requested one.
    score->SetScore(-3);
    EXPECT_EQ(text->text, "Best: 0");

    display->gameObject().SetActive(false);
    // The score moves on to 1, but an inactive display no longer listens and keeps its last text.
    score->Add(1);
    EXPECT_EQ(text->text, "Best: 0");
}

} // namespace
} // namespace Loomwork::Modules::ScoreSystem
