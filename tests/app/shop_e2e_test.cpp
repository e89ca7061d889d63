// The shop on the shipped content, headless and through touches: diamonds earned by a win and
// kept, a skin bought on the shop screen, still selected in the next run and worn by the buttons
// bought in play.

#include "program_runner.h"
#include "support/temp_dir.h"

#include "engine/store/save_store.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace Korvend::App {
namespace {

using Testing::ReadJson;
using Testing::RunProgram;

// Screen pixels of the shipped layout at 540 x 960 (origin bottom left).
constexpr const char* ShopButton = "477 827";
constexpr const char* BubbleSlot = "387 592"; // page 1, top right
constexpr const char* EmberSlot = "387 357";  // page 1, bottom right
constexpr const char* BackButton = "270 158";
constexpr const char* Field = "270 660";
constexpr const char* BuyButton = "270 39";

// A save folder holding what earlier runs left: diamonds, in the program's own store file.
void SeedDiamonds(const std::filesystem::path& saves, int diamonds)
{
    // Uses the default file name, so the program finds this store when it is given the same folder
    // with --save-dir.
    auto store = Engine::SaveStore::Open(saves / std::string(Engine::SaveStore::DefaultFileName));
    store.SetInt("CurrentWalletValueDiamond", diamonds);
    // Flushed before the child process starts, since that reads the amount from disk. A failed
    // assertion leaves only this helper, not the calling test.
    ASSERT_TRUE(store.Flush());
}

// Plays one input script and returns the report. Every call on the same dir shares its saves
// folder, so two calls act as two runs by one player, while the script and report files are kept
// apart by name. A bad exit code does not stop the test, so callers check that they got an object
// before reading fields.
nlohmann::json RunScript(const Engine::Testing::TempDir& dir, const std::string& name, const std::string& script,
                         std::vector<std::string> extra = {})
{
    auto input = dir / (name + ".txt");
    std::ofstream(input) << "# korvend input v1\n" << script;
    auto report = dir / (name + ".json");
    std::vector<std::string> args{"--headless",   "--save-dir", (dir / "saves").string(), "--replay",
                                  input.string(), "--report",   report.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    auto run = RunProgram(args);
    EXPECT_EQ(run.exitCode, 0) << run.output.substr(0, 4000);
    return ReadJson(report);
}

TEST(ShopEndToEnd, ASkinBoughtWithTapsStaysSelectedInTheNextRunAndDressesTheButtonsBoughtInPlay)
{
    Engine::Testing::TempDir dir;
    SeedDiamonds(dir / "saves", 25);

    // The order matters: Ember is tapped first with 25 diamonds, which do not cover its 40, and
    // the refusal must take nothing. Bubble then costs 20 and leaves 5. Tapping Bubble first would
    // also leave too little for Ember, but would not show that a purchase works after a refusal.
    auto first = RunScript(dir, "buy",
                           std::string("60 tap ") + ShopButton + "\n100 tap " + EmberSlot + "\n130 tap " + BubbleSlot +
                               "\n170 tap " + BackButton + "\n230 quit\n");
    ASSERT_TRUE(first.is_object());
    EXPECT_EQ(first["errors"], 0) << first["log"].dump(1);
    EXPECT_EQ(first["state"], "PreGame") << "no touch reached the field";
    EXPECT_EQ(first["menus"], nlohmann::json::array({"Start"}));
    // Ember costs 40: refused with the notice; Bubble costs 20.
    EXPECT_NE(first["log"].dump().find("No Money"), std::string::npos);
    EXPECT_EQ(first["wallets"]["Diamond"]["amount"], 5);
    EXPECT_EQ(first["shop"]["Skins"]["selected"], "SkinBubble");
    EXPECT_EQ(first["shop"]["Skins"]["open"], nlohmann::json::array({"SkinClassic", "SkinBubble"}));

    // No seeding here: the 5 diamonds and the selected skin can come only from the first run's
    // saves. The first tap starts play and the second buys a button.
    auto second = RunScript(dir, "play", std::string("60 tap ") + Field + "\n100 tap " + BuyButton + "\n140 quit\n");
    ASSERT_TRUE(second.is_object());
    EXPECT_EQ(second["errors"], 0) << second["log"].dump(1);
    EXPECT_EQ(second["state"], "InGame");
    EXPECT_EQ(second["wallets"]["Diamond"]["amount"], 5);
    EXPECT_EQ(second["shop"]["Skins"]["selected"], "SkinBubble");
    EXPECT_EQ(second["shop"]["Skins"]["open"], nlohmann::json::array({"SkinClassic", "SkinBubble"}));
    EXPECT_EQ(second["skin"]["template"], "GameButtonBubble");
    ASSERT_EQ(second["buttons"].size(), 1u) << second["buttons"].dump();
    EXPECT_EQ(second["skin"]["buttons"], 1) << "the bought button is a bubble";
}

TEST(ShopEndToEnd, AWonLevelPaysTenDiamondsThatTheNextRunStillHas)
{
    Engine::Testing::TempDir dir;
    // Left Shift is held from frame 20 to 32; S in between starts the game and W wins it. These
    // shortcuts are why the run gets --debug.
    auto won = RunScript(dir, "win",
                         "20 key down LeftShift\n21 key down S\n22 key up S\n30 key down W\n31 key up W\n"
                         "32 key up LeftShift\n90 quit\n",
                         {"--debug"});
    ASSERT_TRUE(won.is_object());
    EXPECT_EQ(won["state"], "Win");
    EXPECT_EQ(won["wallets"]["Diamond"]["amount"], 10);
    EXPECT_EQ(won["wallets"]["Diamond"]["game"], 10) << "what the win screen shows";

    auto next =
        RunScript(dir, "next", std::string("60 tap ") + ShopButton + "\n100 tap " + BubbleSlot + "\n140 quit\n");
    ASSERT_TRUE(next.is_object());
    EXPECT_EQ(next["wallets"]["Diamond"]["amount"], 10);
    // The amount earned in the current game starts again at 0 in a new run, while the wallet's
    // total of 10 is kept.
    EXPECT_EQ(next["wallets"]["Diamond"]["game"], 0);
    EXPECT_EQ(next["shop"]["Skins"]["selected"], "SkinClassic") << "10 diamonds do not buy a skin of 20";
    EXPECT_EQ(next["popups"]["notification"], "No Money");
}

} // namespace
} // namespace Korvend::App
