/*
 * Steps a headless runtime to see when the Stores service writes its save and int stores to disk:
 * at the end of a frame that changed them, and on quit. The first test reopens the files through
 * separate store objects, so it reads what was written rather than what memory holds.
 */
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

    // No frame runs between this set and the quit, so only the quit can have written the value.
    stores.ints().SetInt("StarsLevel 1", 3);
    runtime().NotifyQuit();
    EXPECT_EQ(IntStore::Open(dir.Path() / IntStore::DefaultFileName).GetInt("StarsLevel 1"), 3);
}

// The platform hears of every flush that wrote a file, and of nothing else.
TEST_F(StoresServiceTest, TheHookAfterAFlushHearsOfWrittenFilesOnly)
{
    auto& stores = runtime().Service<Stores>();
    int told = 0;
    stores.SetAfterFlush([&told] { ++told; });
    stores.save().SetInt("CurrentLevelKey", 2);
    StepFrames(1);
    EXPECT_EQ(told, 0) << "a store kept in memory writes no file";

    Testing::TempDir dir;
    stores.Open(dir.Path());
    StepFrames(1);
    EXPECT_EQ(told, 0) << "nothing written, nothing to carry on";
    // Both stores are dirty in the same frame, yet the count goes from 0 to 1.
    stores.save().SetInt("CurrentLevelKey", 3);
    stores.ints().SetInt("StarsLevel 1", 2);
    StepFrames(1);
    EXPECT_EQ(told, 1) << "one frame's flush of both stores is one call";
    stores.ints().SetInt("StarsLevel 1", 3);
    runtime().NotifyQuit();
    EXPECT_EQ(told, 2);
}

} // namespace
} // namespace Engine
