/*
 * Loads every asset whose name starts with "Palette" from the content folder and checks the set as
 * a player would see it. Each palette must load without a logged warning or error and keep its
 * player colour readable on its background. The palettes are then compared with one another for a
 * mix of dark and light and for distinct backgrounds.
 */
#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/core/content_root.h"
#include "engine/core/log.h"
#include "modules/color/color_palette.h"
#include "modules/color/color_types.h"
#include "support/framework_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace Loomwork::Modules::ColorSystem {
namespace {

// Relative luminance as WCAG defines it: each channel is made linear, then weighted. The weights
// add up to 1, so black gives 0 and white gives 1.
float Luminance(Engine::Color c)
{
    auto linear = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// The order of the arguments does not matter. The 0.05 keeps a black colour from dividing by zero;
// black on white gives 1.05 / 0.05 = 21, equal colours give 1.
float Contrast(Engine::Color a, Engine::Color b)
{
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

using ShippedPalettesTest = Testing::FrameworkTest;

// The palettes are content, but a typo in a field or a colour that vanishes into its background
// is a fault the player sees.
TEST_F(ShippedPalettesTest, EveryShippedPaletteLoadsAndItsPiecesStandOutFromItsBackground)
{
    RegisterColorTypes(runtime().Service<Engine::TypeRegistry>());
    auto assets = runtime().Service<Engine::ContentRoot>().path() / "assets";
    std::vector<std::shared_ptr<ColorPalette>> palettes;
    for (const auto& entry : std::filesystem::directory_iterator(assets)) {
        std::string name = entry.path().stem().string();
        // rfind from position 0 can match only at the start of the name, so this is a prefix test.
        if (name.rfind("Palette", 0) != 0) continue;
        auto palette = runtime().Service<Engine::AssetDatabase>().Load<ColorPalette>(name);
        ASSERT_TRUE(palette) << name;
        EXPECT_GE(Contrast(palette->PlayerColor(), palette->BackgroundColor()), 3.0f) << name;
        EXPECT_FALSE(palette->PlayerColor() == ColorPalette().PlayerColor()) << name << " keeps the default colour";
        palettes.push_back(palette);
    }
    EXPECT_EQ(log().Count(Engine::LogLevel::Error) + log().Count(Engine::LogLevel::Warning), 0u);
    EXPECT_GE(palettes.size(), 5u);
    int dark = int(std::count_if(palettes.begin(), palettes.end(),
                                 [](const auto& p) { return Luminance(p->BackgroundColor()) < 0.2f; }));
    EXPECT_GE(dark, 1);
    EXPECT_GE(int(palettes.size()) - dark, 1) << "light backgrounds too";
    for (std::size_t i = 0; i < palettes.size(); ++i)
        for (std::size_t j = i + 1; j < palettes.size(); ++j)
            EXPECT_FALSE(palettes[i]->BackgroundColor() == palettes[j]->BackgroundColor())
                << palettes[i]->name() << " and " << palettes[j]->name();
}

} // namespace
} // namespace Loomwork::Modules::ColorSystem
