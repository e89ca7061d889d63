/*
 * Loads six sound assets by name from the asset database and checks that each is active, has a
 * clip the audio service can find, keeps its volume between 0.1 and 1.5 and shares its sound name
 * with none of the others.
 */
#include "engine/audio/audio.h"
#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/core/log.h"
#include "modules/sound/sound_data.h"
#include "modules/sound/sound_types.h"
#include "support/framework_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Loomwork::Modules::SoundSystem {
namespace {

using ShippedSoundsTest = Testing::FrameworkTest;

TEST_F(ShippedSoundsTest, TheGameFlowAndButtonSoundsAreShippedWithTheirClips)
{
    RegisterSoundTypes(runtime().Service<Engine::TypeRegistry>());
    std::set<std::string> names;
    for (const char* asset : {"SoundClick", "SoundWin", "SoundLose", "SoundMerge", "SoundShoot", "SoundHit"}) {
        auto sound = runtime().Service<Engine::AssetDatabase>().Load<SoundData>(asset);
        // The lines below dereference the sound, so an asset that fails to load ends the test
        // here.
        ASSERT_TRUE(sound) << asset;
        EXPECT_TRUE(sound->isActive) << asset;
        EXPECT_TRUE(runtime().Service<Engine::Audio>().Clip(sound->clip)) << asset << ": clip " << sound->clip;
        EXPECT_GE(sound->volume, 0.1f) << asset;
        EXPECT_LE(sound->volume, 1.5f) << asset;
        // The second part of insert's result is false for a name already in the set.
        EXPECT_TRUE(names.insert(sound->SoundName()).second) << asset << " repeats the name " << sound->SoundName();
    }
    // The game manager plays these two by name.
    EXPECT_TRUE(names.count("Win") && names.count("Lose"));
    EXPECT_EQ(log().Count(Engine::LogLevel::Error) + log().Count(Engine::LogLevel::Warning), 0u);
}

} // namespace
} // namespace Loomwork::Modules::SoundSystem
