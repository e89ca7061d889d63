#pragma once
// Shows the current or the best value of one score and follows its changes.

#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "modules/score/score_data.h"
#include "modules/shared/base_display.h"

#include <memory>
#include <string>

namespace Loomwork::Modules::ScoreSystem {

class ScoreDisplay : public Shared::BaseDisplay {
    KORVEND_COMPONENT(ScoreDisplay)
public:
    std::shared_ptr<ScoreData> scoreData;
    Engine::Ref<Engine::Image> scoreImage;
    ScoreType scoreType = ScoreType::CurrentScore;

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
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<ScoreData> _listened; // the score whose callback holds _listener
    ScoreType _listenedType = ScoreType::CurrentScore;
    int _listener = 0;
    bool _reportedMissing = false;
};

} // namespace Loomwork::Modules::ScoreSystem
