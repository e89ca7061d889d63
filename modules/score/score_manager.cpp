#include "modules/score/score_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/report_sections.h"
#include "engine/store/stores.h"

#include <algorithm>

namespace Loomwork::Modules::ScoreSystem {
namespace {

constexpr const char* ReportSection = "scores";

} // namespace

template <class F>
void ScoreManager::ForEachScore(F&& f)
{
    if (mainScore) f(*mainScore);
    for (auto& score : scores)
        if (score && score != mainScore) f(*score);
}

void ScoreManager::Setup(Core::LoomworkManager&)
{
    Instance = this;
    _scoreDic.clear();
    auto& store = runtime().Service<Engine::Stores>().save();

    std::size_t before = scores.size();
    std::erase(scores, nullptr);
    if (scores.size() != before)
        Engine::Log::Error("ScoreManager '" + gameObject().Path() + "': " + std::to_string(before - scores.size()) +
                           " entries of scores name no score; they are left out");
    for (auto& score : scores) {
        _scoreDic.try_emplace(score->scoreID, score);
        score->Setup(store);
    }
    if (mainScore) {
        mainScore->Setup(store);
        _scoreDic.try_emplace(mainScore->scoreID, mainScore);
    } else {
        Engine::Log::Error("ScoreManager '" + gameObject().Path() + "': no main score is set; MainScore is empty");
    }

    runtime().Service<Engine::ReportSections>().Add(ReportSection, [self = Engine::Ref<ScoreManager>(this)] {
        if (!self) return nlohmann::json();
        nlohmann::json section = nlohmann::json::object();
        for (const auto& [id, score] : self->_scoreDic)
            section[id] = {{"current", score->CurrentScore()}, {"best", score->BestScore()}};
        return section;
    });
}

void ScoreManager::Save()
{
    ForEachScore([](ScoreData& score) { score.Save(false); });
}

bool ScoreManager::TryGetScoreData(std::string_view scoreID, std::shared_ptr<ScoreData>& scoreData) const
{
    auto it = _scoreDic.find(scoreID);
    if (it == _scoreDic.end()) return false;
    scoreData = it->second;
    return true;
}

void ScoreManager::ResetAllScores()
{
    ForEachScore([](ScoreData& score) { score.ResetScore(); });
}

ScoreManager::~ScoreManager()
{
    if (Instance == this) Instance = nullptr;
}

void ScoreManager::OnDestroy()
{
    if (Instance != this) return;
    Instance = nullptr;
    runtime().Service<Engine::ReportSections>().Remove(ReportSection);
}

} // namespace Loomwork::Modules::ScoreSystem
