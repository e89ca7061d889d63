// The five screens of the shipped game as a player sees them, against the committed pictures in
// tests/fixtures/screens/. After an intended change of the look, write new pictures with
// KORVEND_UPDATE_PICTURES=1 and look at them before committing them.

#include "screen_picture_fixture.h"

#include "core/game_manager.h"
#include "engine/core/game_object.h"
#include "engine/platform/report_sections.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "world/purchase_button.h"

#include <functional>
#include <string>

namespace Korvend::World {
namespace {

using Loomwork::Core::GameManager;
using Loomwork::Core::GameState;

using ScreensPictureTest = Testing::ScreenPictureTest;

struct Shot {
    const char* name;
    std::function<void()> reach;
};

TEST_F(ScreensPictureTest, EveryScreenLooksLikeItsCommittedPicture)
{
    // Each screen once its opening animation has ended; they follow one another in one level.
    const Shot shots[] = {
        {"start", [this] { StepSeconds(1); }},
        {"game", [&] { Tap(Field), StepSeconds(1); }},
        {"pause", [this] { TapUi("Pause Button"), StepSeconds(1); }},
        {"lose",
         [this] {
             TapUi("Resume Button");
             for (int i = 0; i < 60 * 60 && GameManager::Instance->CurrentState() != GameState::Lose; ++i)
                 StepFrames(1);
             StepSeconds(1);
         }},
        {"win",
         [&] {
             // The goal is far off in a picture test: the retried level is started and won at once.
             TapUi("Retry Button");
             StepSeconds(2.5f);
             Tap(Field);
             GameManager::Instance->WinGame();
             StepSeconds(1);
         }},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        shot.reach();
        ExpectPicture(shot.name);
    }
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
}

TEST_F(ScreensPictureTest, TheDragHintPointsFromTheBoughtButtonToTheCellUnderItsCannon)
{
    // The first button lands low on the board; the level starts; the hand rests at the end of its
    // drag, below the danger line's label and clear of the purchase button.
    auto* purchase = runtime().FindObjectOfType<PurchaseButtonButton>();
    Tap(purchase->transform().position());
    StepSeconds(0.5f);
    Tap(Field);
    StepSeconds(1.5f);
    nlohmann::json report;
    runtime().Service<Engine::ReportSections>().Fill(report);
    ASSERT_EQ(report["hints"]["drag"]["onScreen"], true) << report["buttons"].dump();
    ExpectPicture("drag_hint");

    // Over the whole drag, nothing of the hint reaches down to the purchase button or takes a touch.
    const float purchaseTop = Screen(purchase->transform().position() + Engine::Vec3{0, 0.45f, 0}).y;
    for (int frame = 0; frame < 120; ++frame, StepFrames(1))
        for (auto* image : FindShown("Hints/Drag Hint")->GetComponentsInChildren<Engine::Image>()) {
            ASSERT_GT(image->rectTransform()->ScreenRect().y, purchaseTop) << image->gameObject().Path();
            ASSERT_FALSE(image->raycastTarget) << image->gameObject().Path();
        }
}

} // namespace
} // namespace Korvend::World
