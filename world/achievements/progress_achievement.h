#pragma once
// The base of the game's own achievements: a goal reached once a progress number (a count, a
// level) reaches what the kind needs. The progress is kept like the jump count, but under a key
// of its own per achievement, ProgressKeyPrefix() + achievementName, so two goals of one kind
// (the first win and ten wins) never write over each other's progress. It is loaded at the set-up
// of an achievement that is not achieved, and written at a framework save once it changed.

#include "modules/achievement/achievement.h"

#include <string>
#include <string_view>

namespace Korvend::World {

class ProgressAchievement : public Loomwork::Modules::AchievementSystem::Achievement {
public:
    int Progress() const { return _progress; }
    std::string ProgressKey() const { return std::string(ProgressKeyPrefix()) + achievementName; }

    void Setup(Loomwork::Modules::AchievementSystem::AchievementManager& achievementManager) override;
    void Save() override;

protected:
    virtual std::string_view ProgressKeyPrefix() const = 0;
    virtual int Needed() const = 0;

    // Raises the progress to `progress` and completes once it is at least Needed(); a lower or
    // equal progress, and anything once achieved, changes nothing.
    void Advance(int progress);
    // One more of what the kind counts.
    void CountOne();

private:
    int _progress = 0;
};

} // namespace Korvend::World
