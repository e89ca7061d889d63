/*
 * Checks that a LevelStarsDisplay lights as many star images as the best result of the level last
 * won, and none before a win. MakeDisplay builds the display on an inactive holder and Show
 * activates it, which is when the stars are coloured. To show a new result the holder must be
 * deactivated first.
 */
#include "modules/levels/level_stars_display.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/image.h"
#include "modules/levels/levels_manager.h"
#include "support/framework_fixture.h"

#include <gtest/gtest.h>

namespace Loomwork::Modules::LevelsSystem {
namespace {

class LevelStarsDisplayTest : public Testing::FrameworkTest {
protected:
    // A display of three star images on an inactive object, shown with `Show`.
    LevelStarsDisplay* MakeDisplay()
    {
        _holder = Create("Stars");
        _holder->SetActive(false);
        auto* display = _holder->AddComponent<LevelStarsDisplay>();
        for (int i = 0; i < 3; ++i) {
            auto* star = Create("Star", _holder)->AddComponent<Engine::Image>();
            display->stars.emplace_back(star);
            _stars.push_back(star);
        }
        return display;
    }
    void Show() { _holder->SetActive(true); }
    int Lit(const LevelStarsDisplay& display) const
    {
        // Each comparison adds 0 or 1, so the sum is the number of images in the won colour.
        int lit = 0;
        for (auto* star : _stars) lit += star->color == display.wonColor;
        return lit;
    }

    Engine::GameObject* _holder = nullptr;
    std::vector<Engine::Image*> _stars;
};

TEST_F(LevelStarsDisplayTest, ShowsTheBestStarsOfTheLevelJustWonAndNoneBeforeAWin)
{
    // Level 1 starts with a best of 2, stored before the manager reads it.
    Ints().SetInt("StarsLevel 1", 2);
    auto* levels = Create("Levels")->AddComponent<LevelsManager>();
    levels->Setup(InactiveRoot());

    auto* display = MakeDisplay();
    Show();
    EXPECT_EQ(Lit(*display), 0) << "no level was won in this run";
    EXPECT_EQ(levels->LastWonLevel(), nullptr);

    // Hidden first, so that the next Show enables the display anew.
    _holder->SetActive(false);
    levels->WinCurrentLevel(1);
    ASSERT_NE(levels->LastWonLevel(), nullptr);
    EXPECT_EQ(levels->LastWonLevel()->LevelName(), "Level 1") << "the won level, not the next one";
    EXPECT_EQ(levels->CurrentLevelIndex(), 2);
    Show();
    EXPECT_EQ(Lit(*display), 2) << "a one-star win keeps the level's best of two";
    // With 2 of 3 lit, the last image must have the empty colour.
    EXPECT_EQ(_stars[2]->color, display->emptyColor);

    StepSeconds(2); // the pops run their course and leave each star at its own scale
    for (auto* star : _stars) EXPECT_EQ(star->transform().localScale(), (Engine::Vec3{1, 1, 1}));
}

} // namespace
} // namespace Loomwork::Modules::LevelsSystem
