/*
 * Tracks a running score and its best. Add, Remove and SetScore go through Change, which sets the
 * score, reports it and then lets UpdateBest raise the best; the resets skip that last step. All
 * of them raise _hasChanged, which Save and Setup clear.
 */
#include "modules/score/score_data.h"

#include "engine/core/log.h"
#include "engine/store/save_store.h"
#include "modules/shared/checked_math.h"
#include "modules/shared/checked_store.h"

namespace Loomwork::Modules::ScoreSystem {

using Shared::ModifyOperation;

void ScoreData::SetCurrentScore(int value)
{
    if (value == _currentScore) return;
    _currentScore = value;
    OnScoreChanged.Invoke(_currentScore);
}

void ScoreData::SetBestScore(int value)
{
    if (value == _bestScore) return;
    _bestScore = value;
    OnBestScoreChanged.Invoke(_bestScore);
}

void ScoreData::UpdateBest()
{
    if (_bestScore < _currentScore) {
        // Set before the announcement, so best-score listeners already see HasBestScore as true. A
        // tie takes the other branch and counts as no new best.
        _hasBestScore = true;
        SetBestScore(_currentScore);
    } else {
        _hasBestScore = false;
    }
}

void ScoreData::Change(int value, int modifiedAmount, ModifyOperation operation)
{
    // With allowBelow0 off, 3 minus 5 is held as 0, while the report still carries the 5 asked
    // for.
    SetCurrentScore(allowBelow0 || value >= 0 ? value : 0);
    OnScoreModified.Invoke({_currentScore, _bestScore, modifiedAmount, operation});
    UpdateBest();
    _hasChanged = true;
}

void ScoreData::Add(int amount) { Change(Shared::SaturatingAdd(_currentScore, amount), amount, ModifyOperation::Add); }

void ScoreData::Remove(int amount)
{
    Change(Shared::SaturatingSubtract(_currentScore, amount), amount, ModifyOperation::Remove);
}

void ScoreData::SetScore(int newScore) { Change(newScore, 0, ModifyOperation::Reset); }

void ScoreData::ResetScore()
{
    // Bypasses Change, so startAmount is not floored at 0 and does not raise the best.
    SetCurrentScore(startAmount);
    OnScoreModified.Invoke({_currentScore, _bestScore, 0, ModifyOperation::Reset});
    _hasChanged = true;
}

void ScoreData::ResetBestScore()
{
    _hasBestScore = false;
    SetBestScore(startAmount);
    _hasChanged = true;
}

void ScoreData::ResetCompletely()
{
    // The best goes first, so the report sent by ResetScore carries the reset best.
    ResetBestScore();
    ResetScore();
}

void ScoreData::Setup(Engine::SaveStore& store)
{
    _store = &store;
    SetBestScore(Shared::ReadStoredInt(store, StoreKey(), startAmount, "ScoreData '" + scoreID + "'"));
    SetCurrentScore(startAmount);
    _hasChanged = false;
}

void ScoreData::Save(bool force)
{
    if (!force && !_hasChanged) return;
    if (!_store) {
        Engine::Log::Warning("ScoreData '" + scoreID + "' was never set up, so it has no store to be saved in");
        return;
    }
    _store->SetInt(StoreKey(), _bestScore);
    _hasChanged = false;
}

} // namespace Loomwork::Modules::ScoreSystem
