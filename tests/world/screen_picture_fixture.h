#pragma once

// The shipped game drawn, and its screens compared with the committed pictures in
// tests/fixtures/screens/. After an intended change of the look, write new pictures with
// KORVEND_UPDATE_PICTURES=1 and look at them before committing them.

#include "shipped_game_fixture.h"

#include "../engine/ui/image_compare.h"

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace Korvend::World::Testing {

class ScreenPictureTest : public ShippedGameTest {
protected:
    bool DrawsFrames() const override { return true; }

    void ExpectPicture(const std::string& name)
    {
        const std::filesystem::path pictures = std::filesystem::path(KORVEND_FIXTURES) / "screens";
        Engine::SurfacePtr picture = runtime().Service<Engine::Renderer>().Capture();
        ASSERT_TRUE(picture);
        const auto expected = pictures / (name + ".png");
        if (const char* update = std::getenv("KORVEND_UPDATE_PICTURES"); update && *update == '1') {
            std::filesystem::create_directories(pictures);
            ASSERT_EQ(IMG_SavePNG(picture.get(), expected.c_str()), 0) << IMG_GetError();
        }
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

} // namespace Korvend::World::Testing
