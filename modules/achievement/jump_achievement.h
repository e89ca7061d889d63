#pragma once
// Completes after a number of jumps. The count is one number for the whole game, kept under
// "JumpCount": several jump achievements read and write the same count, so the one saved last
// decides what the next run starts from (an achieved one stops counting, but goes on writing the
// count it stopped at whenever the framework saves during the run it completed in).

#include "modules/achievement/achievement.h"

#include <string_view>

namespace Loomwork::Modules::AchievementSystem {

class JumpAchievement : public Achievement {
    KORVEND_ASSET(JumpAchievement)
public:
    static constexpr std::string_view JumpCountKey = "JumpCount";

    int jumpCount = 20; // the jumps needed

    void Describe(Engine::FieldVisitor& v) override
    {
        Achievement::Describe(v);
        v("jumpCount", jumpCount);
    }

    int JumpedCount() const { return _jumpedCount; }

    // The base set-up; then, when not achieved, loads the count (a missing key reads as 0).
    void Setup(AchievementManager& achievementManager) override;
    // Counts one jump and completes at jumpCount; nothing once achieved.
    void AddJump();
    // The base save; then the count, once anything changed in this run.
    void Save() override;

private:
    int _jumpedCount = 0;
};

} // namespace Loomwork::Modules::AchievementSystem
