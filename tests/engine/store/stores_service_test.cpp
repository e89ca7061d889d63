#include "engine/store/stores.h"

#include "support/headless_fixture.h"
#include "support/temp_dir.h"

namespace Engine {
namespace {

using StoresServiceTest = Testing::HeadlessTest;

TEST_F(StoresServiceTest, AFrameThatWroteFlushesAndQuitFlushesToo)
{
    Testing::TempDir dir;
    auto& stores = runtime().Service<Stores>();
    stores.Open(dir.Path());
    stores.save().SetInt("CurrentLevelKey", 4);
    EXPECT_TRUE(stores.save().IsDirty());
    StepFrames(1);
    EXPECT_FALSE(stores.save().IsDirty());
    EXPECT_EQ(SaveStore::Open(dir.Path() / SaveStore::DefaultFileName).GetInt("CurrentLevelKey"), 4);

    stores.ints().SetInt("StarsLevel 1", 3);
    runtime().NotifyQuit();
    EXPECT_EQ(IntStore::Open(dir.Path() / IntStore::DefaultFileName).GetInt("StarsLevel 1"), 3);
}

} // namespace
} // namespace Engine
