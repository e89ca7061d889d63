/*
 * Pins down how the colour manager chooses, announces, saves and restores the index of its current
 * palette, and how coloured objects follow it. Managers are made by hand and set up directly, so a
 * test that needs a saved index writes it before set-up. Each test then drives the manager through
 * its own calls and reads the outcome from the index, the change event, the stored key, the log or
 * the report. Palettes are compared by pointer, so equal colours do not make two palettes the
 * same.
 */
#include "modules/color/color_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/report_sections.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "modules/color/palette_colored.h"
#include "support/framework_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace Loomwork::Modules::ColorSystem {
namespace {

class ColorManagerTest : public Testing::FrameworkTest {
protected:
    // A manager with `count` palettes whose player colours tell them apart, set up by hand.
    ColorManager* SetUpColors(int count)
    {
        auto* colors = Create("Colors")->AddComponent<ColorManager>();
        for (int i = 0; i < count; ++i) {
            auto palette = std::make_shared<ColorPalette>();
            // The red part is the index over ten: 0, 0.1, 0.2 and so on.
            palette->playerColor = {float(i) / 10, 0, 0, 1};
            colors->palettes.push_back(palette);
        }
        // The list must be complete before this call, because set-up drops null entries and adds a
        // default palette to an empty list.
        colors->Setup(InactiveRoot());
        return colors;
    }
    // Gives -1 for a palette that is not in the list, so announcing a foreign one would show up as
    // a wrong index.
    static int IndexOf(const ColorManager& colors, const std::shared_ptr<ColorPalette>& palette)
    {
        for (std::size_t i = 0; i < colors.palettes.size(); ++i)
            if (colors.palettes[i] == palette) return int(i);
        return -1;
    }
};

TEST_F(ColorManagerTest, APaletteStartsGreenOnWhite)
{
    ColorPalette palette;
    EXPECT_EQ(palette.PlayerColor(), (Engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(palette.BackgroundColor(), (Engine::Color{1, 1, 1, 1}));
}

TEST_F(ColorManagerTest, NextPaletteMovesOnWrapsAndAnnouncesOnce)
{
    // Index 2 is the last of three, so the next step has to wrap: 2 to 0.
    Save().SetInt("CurrentPaletteIndexKey", 2);
    ColorManager* colors = SetUpColors(3);
    EXPECT_EQ(ColorManager::Instance, colors);
    EXPECT_EQ(colors->CurrentPaletteIndex(), 2);
    std::vector<int> announced;
    // Added after set-up, so only changes made from here on are recorded.
    colors->OnPaletteChanged.Add(
        [&](const std::shared_ptr<ColorPalette>& p) { announced.push_back(IndexOf(*colors, p)); });

    EXPECT_EQ(colors->NextPalette(), colors->palettes[0]);
    EXPECT_EQ(colors->CurrentPaletteIndex(), 0);
    EXPECT_EQ(colors->GetCurrentPalette(), colors->palettes[0]);
    EXPECT_EQ(announced, (std::vector<int>{0}));
}

TEST_F(ColorManagerTest, ARandomPaletteIsNeverTheCurrentOneAndIsNotAnnounced)
{
    ColorManager* colors = SetUpColors(4);
    int announced = 0;
    colors->OnPaletteChanged.Add([&](const std::shared_ptr<ColorPalette>&) { ++announced; });
    std::set<int> seen;
    // Each draw is compared with the index just before it, and forty draws give all four indices
    // ample chance to turn up. The returned palette must also be the one the new index points to.
    for (int i = 0; i < 40; ++i) {
        int before = colors->CurrentPaletteIndex();
        auto palette = colors->GenerateRandomPalette();
        ASSERT_NE(colors->CurrentPaletteIndex(), before);
        ASSERT_EQ(palette, colors->palettes[std::size_t(colors->CurrentPaletteIndex())]);
        seen.insert(colors->CurrentPaletteIndex());
    }
    EXPECT_EQ(seen.size(), 4u) << "every other palette can be drawn";
    EXPECT_EQ(announced, 0);
}

TEST_F(ColorManagerTest, WithFewerThanThreePalettesARandomPaletteIsTheNextOne)
{
    for (int count : {1, 2}) {
        ColorManager* colors = SetUpColors(count);
        int announced = 0;
        colors->OnPaletteChanged.Add([&](const std::shared_ptr<ColorPalette>&) { ++announced; });
        colors->GenerateRandomPalette();
        // With one palette the step wraps from 0 back to 0 and is still announced; with two it
        // goes from 0 to 1. Neither round saves, so the second manager starts at 0 as well.
        EXPECT_EQ(colors->CurrentPaletteIndex(), count == 2 ? 1 : 0) << count;
        EXPECT_EQ(announced, 1) << count;
    }
}

TEST_F(ColorManagerTest, TheIndexIsSavedOnlyOnceChangedAndThenAtEverySave)
{
    ColorManager* colors = SetUpColors(3);
    // `colors->Save()` is the manager writing its state, while the bare `Save()` is the fixture's
    // store that it writes to.
    colors->Save();
    EXPECT_FALSE(Save().HasKey("CurrentPaletteIndexKey"));

    colors->NextPalette();
    colors->Save();
    EXPECT_EQ(Save().GetInt("CurrentPaletteIndexKey", -1), 1);
    // Deleting the key makes the next write visible; otherwise the 1 from the earlier save would
    // pass the check even if nothing were written.
    Save().DeleteKey("CurrentPaletteIndexKey");
    colors->Save();
    EXPECT_EQ(Save().GetInt("CurrentPaletteIndexKey", -1), 1);

    ColorManager* nextRun = SetUpColors(3);
    EXPECT_EQ(nextRun->CurrentPaletteIndex(), 1);
}

TEST_F(ColorManagerTest, ASavedIndexBeyondThePalettesFallsBackToTheFirst)
{
    // With three palettes the valid indices are 0 to 2, so 3 is the first one past the end and -1
    // lies below the start.
    for (int stored : {3, 7, -1}) {
        Save().SetInt("CurrentPaletteIndexKey", stored);
        log().Clear();
        ColorManager* colors = SetUpColors(3);
        EXPECT_EQ(colors->CurrentPaletteIndex(), 0) << stored;
        EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning, "saved palette index " + std::to_string(stored)));
        colors->Save();
        // Falling back to 0 does not count as a change, so the stored value survives a save. The
        // default of 0 differs from all three stored values, so a deleted key would fail too.
        EXPECT_EQ(Save().GetInt("CurrentPaletteIndexKey", 0), stored) << "nothing is written until it changes";
    }
}

TEST_F(ColorManagerTest, AnEmptyListGetsADefaultPaletteAndMissingEntriesAreLeftOut)
{
    ColorManager* colors = SetUpColors(0);
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Error, "no colour palettes are listed"));
    ASSERT_EQ(colors->palettes.size(), 1u);
    // The step wraps from the only palette to itself, which has the default green.
    EXPECT_EQ(colors->NextPalette()->PlayerColor(), (Engine::Color{0, 1, 0, 1}));

    auto* holes = Create("Colors")->AddComponent<ColorManager>();
    holes->palettes = {nullptr, std::make_shared<ColorPalette>(), nullptr};
    holes->Setup(InactiveRoot());
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Error, "2 entries of palettes name no palette"));
    EXPECT_EQ(holes->palettes.size(), 1u);
}

TEST_F(ColorManagerTest, PaletteColoredObjectsFollowThePalette)
{
    ColorManager* colors = SetUpColors(2);
    colors->palettes[1]->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    Engine::GameObject* cameraObject = Create("Camera");
    // Both objects stay inactive until their components and role are in place, so PaletteColored
    // is first enabled with its target already there.
    cameraObject->SetActive(false);
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    cameraObject->AddComponent<PaletteColored>()->role = PaletteColorRole::Background;
    Engine::GameObject* player = Create("Player");
    player->SetActive(false);
    auto* sprite = player->AddComponent<Engine::SpriteRenderer>();
    player->AddComponent<PaletteColored>();
    cameraObject->SetActive(true);
    player->SetActive(true);
    EXPECT_EQ(camera->backgroundColor, colors->palettes[0]->BackgroundColor());
    EXPECT_EQ(sprite->color, colors->palettes[0]->PlayerColor());

    colors->NextPalette();
    // No frame is stepped after NextPalette, so the new colours must arrive within the call
    // itself.
    EXPECT_EQ(camera->backgroundColor, (Engine::Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(sprite->color, colors->palettes[1]->PlayerColor());

    player->SetActive(false);
    sprite->color = Engine::Color::Black();
    colors->NextPalette();
    EXPECT_EQ(sprite->color, Engine::Color::Black()) << "a disabled one stops following";
}

TEST_F(ColorManagerTest, TheReportShowsTheCurrentIndex)
{
    ColorManager* colors = SetUpColors(5);
    colors->NextPalette();
    nlohmann::json report;
    runtime().Service<Engine::ReportSections>().Fill(report);
    // Nothing has been saved, so the report reads the live index, one step on from 0.
    EXPECT_EQ(report["palette"]["current"], 1);
}

} // namespace
} // namespace Loomwork::Modules::ColorSystem
