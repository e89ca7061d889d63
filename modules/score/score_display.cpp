#include "modules/score/score_display.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace Loomwork::Modules::ScoreSystem {

std::string ScoreDisplay::GetDisplayName() const
{
    return "ScoreDisplay => " + (scoreData ? scoreData->ScoreName() : std::string("(no score)")) + " - " +
           ToString(scoreType);
}

void ScoreDisplay::Start()
{
    if (scoreImage && scoreData) scoreImage->sprite = scoreData->ScoreSprite();
}

void ScoreDisplay::OnEnable()
{
    if (!scoreData) {
        // Once per display: it is enabled again with every menu that shows it.
        if (!_reportedMissing)
            Engine::Log::Error("ScoreDisplay '" + gameObject().Path() + "': no score is set; it shows nothing");
        _reportedMissing = true;
        return;
    }
    _listened = scoreData;
    _listenedType = scoreType;
    Engine::Ref<ScoreDisplay> self(this);
    if (scoreType == ScoreType::BestScore) {
        _listener = _listened->OnBestScoreChanged.Add([self](int best) {
            if (self) self->UpdateText(FormatNumber(best));
        });
        UpdateText(FormatNumber(_listened->BestScore()));
    } else {
        _listener = _listened->OnScoreModified.Add([self](const ScoreModifyData& data) {
            if (self) self->UpdateText(FormatNumber(data.CurrentScore));
        });
        UpdateText(FormatNumber(_listened->CurrentScore()));
    }
}

void ScoreDisplay::OnDisable()
{
    if (!_listened) return;
    if (_listenedType == ScoreType::BestScore)
        _listened->OnBestScoreChanged.Remove(_listener);
    else
        _listened->OnScoreModified.Remove(_listener);
    _listened.reset();
    _listener = 0;
}

} // namespace Loomwork::Modules::ScoreSystem
