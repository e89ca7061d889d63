// The levels screen of the shipped game as a player reaches it, against committed pictures in
// tests/fixtures/screens/: on a fresh store in the first palette (level 1 marked, the rest locked),
// and after a win in the next palette (level 1 with its star, level 2 marked). After an intended
// change of the look, write new pictures with KORVEND_UPDATE_PICTURES=1 and look at them first.

#include "shipped_game_fixture.h"

#include "../engine/ui/image_compare.h"
#include "core/game_manager.h"

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace Korvend::World {
namespace {

const std::filesystem::path Pictures = std::filesystem::path(KORVEND_FIXTURES) / "screens";

class LevelsScreenPictureTest : public Testing::ShippedGameTest {
protected:
    bool DrawsFrames() const override { return true; }

    void ExpectPicture(const std::string& name)
    {
        Engine::SurfacePtr picture = runtime().Service<Engine::Renderer>().Capture();
        ASSERT_TRUE(picture);
        const auto expected = Pictures / (name + ".png");
        if (const char* update = std::getenv("KORVEND_UPDATE_PICTURES"); update && *update == '1')
            ASSERT_EQ(IMG_SavePNG(picture.get(), expected.c_str()), 0) << IMG_GetError();
        Engine::SurfacePtr committed = Engine::Testing::LoadPicture(expected);
        auto difference = Engine::Testing::ComparePictures(picture.get(), committed.get(), 24);
        if (!difference.comparable || difference.differingFraction > 0.02) {
            auto actual = std::filesystem::temp_directory_path() / (name + "_actual.png");
            IMG_SavePNG(picture.get(), actual.c_str());
            ADD_FAILURE() << "the " << name << " screen differs from " << expected << ": "
                          << (difference.comparable ? std::to_string(difference.differingFraction * 100) + "% of pixels"
                                                    : difference.problem)
                          << "; this run's picture is " << actual;
        }
    }
};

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
