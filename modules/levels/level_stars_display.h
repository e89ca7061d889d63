#pragma once
// Shows the stars of the level won last in this run: the first LevelStars graphics in `wonColor`,
// each popping in turn, the rest in `emptyColor`. Read when it is enabled, as a win screen opens.

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/ui/graphic.h"

#include <vector>

namespace Loomwork::Modules::LevelsSystem {

class LevelStarsDisplay : public Engine::Component {
    KORVEND_COMPONENT(LevelStarsDisplay)
public:
    std::vector<Engine::Ref<Engine::Graphic>> stars;
    Engine::Color wonColor{1, 0.8f, 0.2f, 1};
    Engine::Color emptyColor{1, 1, 1, 0.15f};
    float popDelay = 0.15f; // between the pops of two won stars, real seconds

    void Describe(Engine::FieldVisitor& v) override
    {
        v("stars", stars)("wonColor", wonColor)("emptyColor", emptyColor)("popDelay", popDelay);
    }

    void OnEnable() override;
};

} // namespace Loomwork::Modules::LevelsSystem
