#pragma once
// The game's own achievement kinds, each with the authored amount it needs and the key prefix of
// its progress:
//
//   MergeAchievement        mergeCount merges     (default 1)  "MergeCount" + name
//   LevelsWonAchievement    levelsCount wins      (default 1)  "LevelsWonCount" + name
//   ButtonLevelAchievement  a button of buttonLevel (default 5) "HighestButtonLevel" + name
//
// AchievementsFeed, in the level scene, hands them the game's events.

#include "world/achievements/progress_achievement.h"

#include <string_view>

namespace Korvend::World {

class MergeAchievement : public ProgressAchievement {
    KORVEND_ASSET(MergeAchievement)
public:
    static constexpr std::string_view MergeCountKey = "MergeCount";

    int mergeCount = 1;

    void Describe(Engine::FieldVisitor& v) override
    {
        Achievement::Describe(v);
        v("mergeCount", mergeCount);
    }

    void AddMerge() { CountOne(); }

protected:
    std::string_view ProgressKeyPrefix() const override { return MergeCountKey; }
    int Needed() const override { return mergeCount; }
};

class LevelsWonAchievement : public ProgressAchievement {
    KORVEND_ASSET(LevelsWonAchievement)
public:
    static constexpr std::string_view LevelsWonCountKey = "LevelsWonCount";

    int levelsCount = 1;

    void Describe(Engine::FieldVisitor& v) override
    {
        Achievement::Describe(v);
        v("levelsCount", levelsCount);
    }

    void AddLevelWon() { CountOne(); }

protected:
    std::string_view ProgressKeyPrefix() const override { return LevelsWonCountKey; }
    int Needed() const override { return levelsCount; }
};

class ButtonLevelAchievement : public ProgressAchievement {
    KORVEND_ASSET(ButtonLevelAchievement)
public:
    static constexpr std::string_view HighestButtonLevelKey = "HighestButtonLevel";

    int buttonLevel = 5;

    void Describe(Engine::FieldVisitor& v) override
    {
        Achievement::Describe(v);
        v("buttonLevel", buttonLevel);
    }

    // A button of `level` is in play.
    void ReachLevel(int level) { Advance(level); }

protected:
    std::string_view ProgressKeyPrefix() const override { return HighestButtonLevelKey; }
    int Needed() const override { return buttonLevel; }
};

} // namespace Korvend::World
