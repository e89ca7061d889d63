#pragma once

// The shipped game drawn, and its screens compared with the committed pictures in
// tests/fixtures/screens/. After an intended change of the look, write new pictures with
// KORVEND_UPDATE_PICTURES=1 and look at them before committing them.

#include "shipped_game_fixture.h"

#include "../engine/ui/image_compare.h"

#include <filesystem>
#include <string>

namespace Korvend::World::Testing {

class ScreenPictureTest : public ShippedGameTest {
protected:
    bool DrawsFrames() const override { return true; }

    void ExpectPicture(const std::string& name)
    {
        Engine::SurfacePtr picture = runtime().Service<Engine::Renderer>().Capture();
        Engine::Testing::ExpectCommittedPicture(picture.get(),
                                                std::filesystem::path(KORVEND_FIXTURES) / "screens" / (name + ".png"));
    }
};

} // namespace Korvend::World::Testing
