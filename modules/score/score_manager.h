#pragma once
// Sets the scores up once per run, finds them by ID, starts them over with every level scene
// and saves the best values. Each score is handled once, even when `mainScore` is also listed.

#include "modules/score/score_data.h"
#include "modules/shared/progress_manager.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Loomwork::Modules::ScoreSystem {

class ScoreManager : public Shared::ProgressManager<ScoreData> {
    KORVEND_COMPONENT(ScoreManager)
public:
    // Set when the root manager sets this up; cleared when it is destroyed.
    static inline Engine::InstanceRef<ScoreManager> Instance;

    std::shared_ptr<ScoreData> mainScore;
    std::vector<std::shared_ptr<ScoreData>> scores;

    ScoreManager();

    void Describe(Engine::FieldVisitor& v) override { v("mainScore", mainScore)("scores", scores); }

    const std::shared_ptr<ScoreData>& MainScore() const { return mainScore; }
    // The listed scores as authored (entries that name no score are dropped at set-up).
    const std::vector<std::shared_ptr<ScoreData>>& GetAllScores() const { return scores; }
    // Exact; the first score listed with an ID wins, then `mainScore`.
    bool TryGetScoreData(std::string_view scoreID, std::shared_ptr<ScoreData>& scoreData) const;

    void Setup(Core::LoomworkManager& manager) override;
    // Writes the best of every score that an operation touched since the last save.
    void Save() override;

    // The main score, then the listed ones.
    void ResetAllScores();

    void OnDestroy() override;

protected:
    Parts Assets() override { return {mainScore, scores, _scoreDic}; }

private:
    std::map<std::string, std::shared_ptr<ScoreData>, std::less<>> _scoreDic;
};

} // namespace Loomwork::Modules::ScoreSystem
