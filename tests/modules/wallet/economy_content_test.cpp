/*
 * Loads the game's own wallet, score and sound-setting assets by name and checks that each reports
 * that same name as its ID and loads without a warning or an error. The fixture registers the
 * three modules' types with the TypeRegistry after the base set-up, and Load then goes through the
 * AssetDatabase, so the registration has to come before the first Load.
 */
#include "modules/save_value/save_value_bool.h"
#include "modules/save_value/save_value_types.h"
#include "modules/score/score_data.h"
#include "modules/score/score_types.h"
#include "modules/wallet/wallet.h"
#include "modules/wallet/wallet_types.h"

#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "support/framework_fixture.h"

#include <gtest/gtest.h>

namespace Loomwork::Modules {
namespace {

// The game's own economy assets, read from content/assets through the registered types: the IDs
// are what other modules look up and what the store keys are made of.
class EconomyContentTest : public Testing::FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        auto& registry = runtime().Service<Engine::TypeRegistry>();
        WalletSystem::RegisterWalletTypes(registry);
        ScoreSystem::RegisterScoreTypes(registry);
        SaveValueSystem::RegisterSaveValueTypes(registry);
    }
    template <class T>
    std::shared_ptr<T> Load(std::string_view name)
    {
        return runtime().Service<Engine::AssetDatabase>().Load<T>(name);
    }
};

TEST_F(EconomyContentTest, TheGamesWalletsScoreAndSoundSettingsLoadUnderTheirIds)
{
    auto money = Load<WalletSystem::Wallet>("Money");
    auto diamond = Load<WalletSystem::Wallet>("Diamond");
    auto score = Load<ScoreSystem::ScoreData>("MainScore");
    auto effects = Load<SaveValueSystem::SaveValueBool>("SoundEffects");
    auto ambient = Load<SaveValueSystem::SaveValueBool>("AmbientSound");
    // Stops here when a pointer is null, because the checks below dereference them.
    ASSERT_TRUE(money && diamond && score && effects && ambient);
    // An asset that loads but logs a complaint fails too, so both counts must be zero.
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(log().Count(Engine::LogLevel::Warning), 0u);

    // A wallet's ID is part of its store key ("CurrentWalletValueMoney" for Money), so changing
    // one would leave a player's saved amount behind under the old key.
    EXPECT_EQ(money->WalletID(), "Money");
    EXPECT_EQ(diamond->WalletID(), "Diamond");
    EXPECT_EQ(score->ScoreID(), "MainScore");
    EXPECT_EQ(effects->ItemID(), "SoundEffects");
    EXPECT_EQ(ambient->ItemID(), "AmbientSound");
    // Sound is on for a new player.
    EXPECT_TRUE(effects->initValue);
    EXPECT_TRUE(ambient->initValue);
}

} // namespace
} // namespace Loomwork::Modules
