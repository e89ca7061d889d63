#pragma once
// Shows the current or next level number, or the count of levels passed, when it is enabled.
// It does not follow later changes until it is enabled again.

#include "modules/shared/base_display.h"

#include <optional>
#include <string>

namespace Loomwork::Modules::LevelsSystem {

class CurrentLevelDisplay : public Shared::BaseDisplay {
    KORVEND_COMPONENT(CurrentLevelDisplay)
public:
    // The values are stored in content; 2 is not used.
    enum class CurrentLevelType : int {
        CurrentLevel = 0,
        NextLevel = 1,
        CurrentContinuesLevel = 3,
        NextContinuesLevel = 4
    };
    static constexpr const char* CurrentLevelTypeNames[] = {"CurrentLevel", "NextLevel", "", "CurrentContinuesLevel",
                                                            "NextContinuesLevel"};

    CurrentLevelType type = CurrentLevelType::CurrentLevel;

    void Describe(Engine::FieldVisitor& v) override
    {
        BaseDisplay::Describe(v);
        v.Enum("type", type, CurrentLevelTypeNames);
    }

    // "LevelDisplay => " and the name of `type`.
    std::string GetDisplayName() const override;

protected:
    void OnEnable() override;

private:
    // The number `type` shows; none for a value outside the type's members.
    std::optional<int> Number() const;
};

} // namespace Loomwork::Modules::LevelsSystem
