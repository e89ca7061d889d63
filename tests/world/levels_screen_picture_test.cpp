// The levels screen of the shipped game as a player reaches it, against committed pictures in
// tests/fixtures/screens/: on a fresh store in the first palette (level 1 marked, the rest locked),
// and after a win in the next palette (level 1 with its star, level 2 marked). After an intended
// change of the look, write new pictures with KORVEND_UPDATE_PICTURES=1 and look at them first.

#include "screen_picture_fixture.h"

#include "core/game_manager.h"

#include <string>

namespace Korvend::World {
namespace {

using LevelsScreenPictureTest = Testing::ScreenPictureTest;

TEST_F(LevelsScreenPictureTest, TheLevelsScreenLooksLikeItsCommittedPictureOnTwoPalettes)
{
    StepSeconds(1);
    TapUi("Levels Button");
    StepSeconds(1.5f);
    ExpectPicture("levels");

    // The win itself is not what is pictured: it is reached at once, and the next level through
    // its button; the palette has moved on.
    TapUi("Levels Close Button");
    StepSeconds(1);
    Tap(Field);
    Loomwork::Core::GameManager::Instance->WinGame();
    StepSeconds(1.5f);
    TapUi("Next Level Button");
    StepSeconds(2.5f);
    TapUi("Levels Button");
    StepSeconds(1.5f);
    ExpectPicture("levels_after_a_win");
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
}

} // namespace
} // namespace Korvend::World
