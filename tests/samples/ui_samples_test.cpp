// The shipped UI samples scene, rendered headless, against the committed picture
// tests/fixtures/samples/ui_samples.png. After an intended change of the look, write a new picture
// with KORVEND_UPDATE_PICTURES=1 and look at it before committing it.

#include "engine/ui/image_compare.h"

#include "engine/content/scene_manager.h"
#include "engine/content/type_registry.h"
#include "engine/input/input.h"
#include "engine/platform/engine_types.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_ui_types.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "samples/drag_strip.h"
#include "samples/samples_types.h"
#include "support/headless_fixture.h"

#include <cstdlib>
#include <filesystem>

namespace Samples {
namespace {

using namespace Engine;

using Testing::HeadlessTest;

const std::filesystem::path Expected = std::filesystem::path(KORVEND_FIXTURES) / "samples" / "ui_samples.png";

class UiSamplesTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_TRUE(runtime().Service<Renderer>().UseSoftwareTarget(540, 960));
        RegisterEngineTypes(runtime().Service<TypeRegistry>());
        RegisterUiTypes(runtime().Service<TypeRegistry>());
        RegisterSampleTypes(runtime().Service<TypeRegistry>());
        ASSERT_TRUE(runtime().Service<SceneManager>().LoadScene("UiSamples"));
        StepFrames(5);
    }
};

TEST_F(UiSamplesTest, LoadsWithoutProblemsAndWiresItsControls)
{
    for (const LogLine& line : log().Lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
    auto* slider = runtime().FindObjectOfType<Slider>();
    ASSERT_TRUE(slider);
    EXPECT_FLOAT_EQ(slider->Value(), 0.7f);
    EXPECT_EQ(runtime().FindObjectsOfType<Button>().size(), 2u);
    // The grid of the first page is laid out where the pointer finds it: its first tile sits at
    // canvas (-286, -157), the top left of a 3 x 2 block centred in the viewport.
    GameObject* tile = runtime().Find("Tile 2");
    ASSERT_TRUE(tile);
    EXPECT_EQ(runtime().Service<UiSystem>().Raycast({127, 401.5f}), tile);
}

TEST_F(UiSamplesTest, ThePagesFollowADragAndSettleOnTheNextPage)
{
    auto* strip = runtime().FindObjectOfType<DragStrip>();
    ASSERT_TRUE(strip);
    auto& input = runtime().Service<Input>();
    // From the middle tile of the first page, 300 px to the left over a few frames.
    Vec2 at{270, 401.5f};
    input.Push(InputEvent::PointerDown(0, at));
    StepFrames(1);
    for (int i = 1; i <= 6; ++i) {
        input.Push(InputEvent::PointerMove(0, at - Vec2{50.0f * float(i), 0}));
        StepFrames(1);
    }
    input.Push(InputEvent::PointerUp(0, at - Vec2{300, 0}));
    StepSeconds(0.5f);
    EXPECT_EQ(strip->currentPage(), 1);
    EXPECT_NEAR(strip->gameObject().GetComponent<RectTransform>()->anchoredPosition.x, -960, 0.01);
}

TEST_F(UiSamplesTest, LooksLikeTheCommittedPicture)
{
    SurfacePtr picture = runtime().Service<Renderer>().Capture();
    Testing::ExpectCommittedPicture(picture.get(), Expected);
}

} // namespace
} // namespace Samples
