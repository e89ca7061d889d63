/*
 * Shows the current or the best score as text, and the score's sprite once at start. Follow picks
 * the event by scoreType, fills in the present value and returns what Listen gave it.
 */
#include "modules/score/score_display.h"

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

std::function<void()> ScoreDisplay::Follow(ScoreData& shown)
{
    // The callbacks test this reference, so an event raised after the display is destroyed does
    // nothing.
    Engine::Ref<ScoreDisplay> self(this);
    if (scoreType == ScoreType::BestScore) {
        auto stop = Listen(shown.OnBestScoreChanged, [self](int best) {
            if (self) self->UpdateText(FormatNumber(best));
        });
        UpdateText(FormatNumber(shown.BestScore()));
        return stop;
    }
    auto stop = Listen(shown.OnScoreModified, [self](const ScoreModifyData& data) {
        if (self) self->UpdateText(FormatNumber(data.CurrentScore));
    });
    UpdateText(FormatNumber(shown.CurrentScore()));
    return stop;
}

} // namespace Loomwork::Modules::ScoreSystem
