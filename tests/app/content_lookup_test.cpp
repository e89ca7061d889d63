/*
 * Checks the content search against small folder trees built on disk, one table row per layout,
 * then the text shown when the search fails. In these rows only two places count, both beside the
 * program's own folder: share/korvend/content first, then content.
 */
#include "app/content_lookup.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Korvend::App {
namespace {

namespace fs = std::filesystem;

// A program folder with content folders around it; "+" marks one that holds a build list.
struct Layout {
    const char* name;
    const char* programDir;
    // The "+" is only a mark for the test and is cut off before the folder is created.
    std::vector<std::string> contentFolders;
    // Relative to the temporary root, like the other paths.
    const char* found; // nullptr: nothing found
};

TEST(ContentLookup, FindsTheInstalledContentThenTheBuildTreesAndNeverAFolderWithoutABuildList)
{
    const Layout layouts[] = {
        {"installed", "usr/bin", {"+usr/share/korvend/content"}, "usr/share/korvend/content"},
        {"build tree", "build/app", {"+build/content"}, "build/content"},
        {"both: the installed layout wins",
         "p/bin",
         {"+p/content", "+p/share/korvend/content"},
         "p/share/korvend/content"},
        {"installed folder without a build list", "p/bin", {"p/share/korvend/content", "+p/content"}, "p/content"},
        {"content elsewhere up the tree", "a/b/bin", {"+content", "+a/content"}, nullptr},
        {"nothing", "usr/bin", {}, nullptr},
    };
    for (const auto& layout : layouts) {
        // A fresh root for each row, so folders of an earlier layout cannot be found by a later
        // one.
        Engine::Testing::TempDir root;
        fs::create_directories(root / layout.programDir);
        // Taken by value, since the mark is erased from it and the table is const.
        for (std::string folder : layout.contentFolders) {
            bool withList = folder[0] == '+';
            if (withList) folder.erase(0, 1);
            fs::create_directories(root / folder);
            if (withList) Engine::Testing::WriteFileBytes(root / folder / "build.json", R"({ "scenes": [] })");
        }
        auto found = FindContent(root / layout.programDir);
        // Paths compare by spelling, so a result with a leftover ".." would fail even if it led to
        // the same folder.
        if (layout.found) EXPECT_EQ(found, root / layout.found) << layout.name;
        else EXPECT_EQ(found, std::nullopt) << layout.name;
    }
}

TEST(ContentLookup, TheMessageForNoContentNamesEveryPlaceLookedAtAndTheWayOut)
{
    auto message = NoContentMessage("/opt/korvend/bin");
    for (const char* part : {"/opt/korvend/share/korvend/content", "/opt/korvend/content", "--content"})
        EXPECT_NE(message.find(part), std::string::npos) << message;
    // An empty program folder must give an empty result too.
    EXPECT_EQ(FindContent({}), std::nullopt);
}

} // namespace
} // namespace Korvend::App
