/*
 * Fills in what the shared progress manager leaves open for scores: the wording, the report entry
 * and the save and reset walks. Setup publishes the instance and then loads the scores into the
 * index from which TryGetScoreData answers.
 */
#include "modules/score/score_manager.h"

#include "engine/core/runtime.h"
#include "engine/platform/report_sections.h"

namespace Loomwork::Modules::ScoreSystem {
namespace {

constexpr const char* ReportSection = "scores";

nlohmann::json Report(const ScoreData& score)
{
    return {{"current", score.CurrentScore()}, {"best", score.BestScore()}};
}

} // namespace

ScoreManager::ScoreManager()
    : ProgressManager({&ScoreData::scoreID, "scores", "score", "no main score is set; MainScore is empty",
                       ReportSection, Report, true})
{
}

void ScoreManager::Setup(Core::LoomworkManager&)
{
    Instance = this;
    SetupAssets();
}

void ScoreManager::Save()
{
    ForEachAsset([](ScoreData& score) { score.Save(false); });
}

bool ScoreManager::TryGetScoreData(std::string_view scoreID, std::shared_ptr<ScoreData>& scoreData) const
{
    return Find(_scoreDic, scoreID, scoreData);
}

void ScoreManager::ResetAllScores()
{
    ForEachAsset([](ScoreData& score) { score.ResetScore(); });
}

void ScoreManager::OnDestroy()
{
    // A manager set up later takes over Instance, so an earlier one destroyed after it must leave
    // both the reference and the report section alone.
    if (Instance != this) return;
    Instance = nullptr;
    runtime().Service<Engine::ReportSections>().Remove(ReportSection);
}

} // namespace Loomwork::Modules::ScoreSystem
