// The Samples scene, run headless the way the program runs it, against the committed picture
// tests/fixtures/samples/samples.png. Glyph edges may differ a little between machines, so a pixel
// counts as different only past a per-channel threshold, and a few percent of them may be.
//
// To take a new picture after changing the scene on purpose:
//   korvend --headless --scene Samples --frames 120 --screenshot tests/fixtures/samples/samples.png

#include "engine/content/content_settings.h"
#include "engine/content/scene_manager.h"
#include "engine/content/type_registry.h"
#include "engine/core/content_root.h"
#include "engine/core/runtime.h"
#include "engine/platform/engine_types.h"
#include "engine/render/renderer.h"
#include "samples/samples_types.h"
#include "support/headless_fixture.h"

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace Samples {
namespace {

using namespace Engine;

constexpr int Frames = 120;
constexpr std::uint64_t Seed = 1; // the program's default
constexpr int ChannelThreshold = 40;
constexpr double AllowedFraction = 0.02;

SurfacePtr LoadRgba(const std::filesystem::path& file)
{
    SurfacePtr loaded(IMG_Load(file.c_str()));
    if (!loaded) return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// The share of pixels with a colour channel further apart than the threshold.
double DifferingFraction(const SDL_Surface& a, const SDL_Surface& b)
{
    long differing = 0;
    for (int y = 0; y < a.h; ++y) {
        const auto* pa = static_cast<const Uint8*>(a.pixels) + std::ptrdiff_t(y) * a.pitch;
        const auto* pb = static_cast<const Uint8*>(b.pixels) + std::ptrdiff_t(y) * b.pitch;
        for (int x = 0; x < a.w * 4; x += 4)
            for (int ch = 0; ch < 3; ++ch)
                if (std::abs(int(pa[x + ch]) - int(pb[x + ch])) > ChannelThreshold) {
                    ++differing;
                    break;
                }
    }
    return double(differing) / (double(a.w) * a.h);
}

TEST(SamplesScreenshot, TheSamplesSceneLooksLikeItsCommittedPicture)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Testing::QuietLog quiet;
    LogCapture log;
    Runtime runtime(RuntimeOptions{true, 1.0f / 60.0f, Seed});
    runtime.Service<ContentRoot>().SetPath(Testing::ShippedContent);
    SetupEngine(runtime);
    RegisterSampleTypes(runtime.Service<TypeRegistry>());
    runtime.Service<ContentSettings>().EnsureLoaded();
    auto& renderer = runtime.Service<Renderer>();
    ASSERT_TRUE(renderer.UseSoftwareTarget(540, 960));
    ASSERT_NE(runtime.Service<SceneManager>().LoadScene("Samples"), nullptr);
    runtime.StepFrames(Frames);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

    SurfacePtr actual = renderer.Capture();
    ASSERT_TRUE(actual);
    auto saved = std::filesystem::temp_directory_path() / "korvend-samples-actual.png";
    auto expectedFile = std::filesystem::path(KORVEND_FIXTURES) / "samples" / "samples.png";
    SurfacePtr expected = LoadRgba(expectedFile);
    if (!expected || expected->w != actual->w || expected->h != actual->h) {
        IMG_SavePNG(actual.get(), saved.c_str());
        FAIL() << "no usable picture at " << expectedFile << " (" << IMG_GetError() << "); this run's is at " << saved;
    }
    double fraction = DifferingFraction(*actual, *expected);
    if (fraction > AllowedFraction) IMG_SavePNG(actual.get(), saved.c_str());
    EXPECT_LE(fraction, AllowedFraction) << fraction * 100 << "% of the pixels differ (at most "
                                         << AllowedFraction * 100 << "% may); this run's picture is at " << saved;
}

} // namespace
} // namespace Samples
