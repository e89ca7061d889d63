#pragma once
// A score of one game and the best value ever reached. Only the best is kept, in the save store
// under "BestScoreKey" + scoreID, written at the next save after any score operation.

#include "engine/content/asset.h"
#include "engine/core/event.h"
#include "modules/shared/modify_operation.h"

#include <string>
#include <string_view>

namespace Engine {
class SaveStore;
}

namespace Loomwork::Modules::ScoreSystem {

enum class ScoreType : int { CurrentScore = 0, BestScore = 1 };
inline constexpr const char* ScoreTypeNames[] = {"CurrentScore", "BestScore"};
inline const char* ToString(ScoreType type) { return type == ScoreType::BestScore ? "BestScore" : "CurrentScore"; }

class ScoreData : public Engine::Asset {
    KORVEND_ASSET(ScoreData)
public:
    static constexpr std::string_view StoreKeyPrefix = "BestScoreKey";

    struct ScoreModifyData {
        int CurrentScore = 0;   // after the operation
        int BestScore = 0;      // before the operation's own best update
        int ModifiedAmount = 0; // as asked for; 0 for set and reset
        Shared::ModifyOperation Operation = Shared::ModifyOperation::Add;
    };

    std::string scoreID = "ScoreID";
    std::string scoreName = "Score Name";
    std::string scoreSprite; // a PNG under content/
    int startAmount = 0;     // a fresh game's score and a fresh player's best
    bool allowBelow0 = false;

    void Describe(Engine::FieldVisitor& v) override
    {
        v("scoreID", scoreID)("scoreName", scoreName)("scoreSprite", scoreSprite)("startAmount", startAmount)(
            "allowBelow0", allowBelow0);
    }

    const std::string& ScoreID() const { return scoreID; }
    const std::string& ScoreName() const { return scoreName; }
    const std::string& ScoreSprite() const { return scoreSprite; }
    int CurrentScore() const { return _currentScore; }
    int BestScore() const { return _bestScore; }
    // The last Add, Remove or SetScore raised the best.
    bool HasBestScore() const { return _hasBestScore; }
    // A score operation ran since the last load or save.
    bool HasChanged() const { return _hasChanged; }
    std::string StoreKey() const { return std::string(StoreKeyPrefix) + scoreID; }

    Engine::Event<int> OnScoreChanged;
    Engine::Event<const ScoreModifyData&> OnScoreModified;
    Engine::Event<int> OnBestScoreChanged;

    // Loads the best from `store` (which must outlive the score's saves); the score starts over.
    void Setup(Engine::SaveStore& store);
    // Writes the best when `force` is set or a score operation ran since the last save.
    void Save(bool force);

    void Add(int amount);
    void Remove(int amount);
    // Reported as a Reset with a modified amount of 0.
    void SetScore(int newScore);
    void ResetScore();
    void ResetBestScore();
    void ResetCompletely();

private:
    // Both skip a value equal to the one held; otherwise store and announce.
    void SetCurrentScore(int value);
    void SetBestScore(int value);
    // Sets the current value, reports it, updates the best and marks the score.
    void Change(int value, int modifiedAmount, Shared::ModifyOperation operation);
    void UpdateBest();

    bool _hasChanged = false;
    int _currentScore = 0;
    int _bestScore = 0;
    bool _hasBestScore = false;
    Engine::SaveStore* _store = nullptr;
};

using ScoreModifyData = ScoreData::ScoreModifyData;

} // namespace Loomwork::Modules::ScoreSystem
