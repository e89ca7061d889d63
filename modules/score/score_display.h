#pragma once
// Shows the current or the best value of one score and follows its changes.

#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "modules/score/score_data.h"
#include "modules/shared/progress_display.h"

#include <memory>
#include <string>

namespace Loomwork::Modules::ScoreSystem {

class ScoreDisplay : public Shared::ProgressDisplay<ScoreData> {
    KORVEND_COMPONENT(ScoreDisplay)
public:
    std::shared_ptr<ScoreData> scoreData;
    Engine::Ref<Engine::Image> scoreImage;
    ScoreType scoreType = ScoreType::CurrentScore;

    ScoreDisplay() : ProgressDisplay("score") {}

    void Describe(Engine::FieldVisitor& v) override
    {
        BaseDisplay::Describe(v);
        v("scoreData", scoreData)("scoreImage", scoreImage);
        v.Enum("scoreType", scoreType, ScoreTypeNames);
    }

    // "ScoreDisplay => <score name> - <CurrentScore or BestScore>".
    std::string GetDisplayName() const override;

protected:
    void Start() override;
    const std::shared_ptr<ScoreData>& Shown() const override { return scoreData; }
    std::function<void()> Follow(ScoreData& shown) override;
};

} // namespace Loomwork::Modules::ScoreSystem
