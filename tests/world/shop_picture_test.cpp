// The shop screen of the shipped game as a player reaches it from the start screen, against the
// committed pictures in tests/fixtures/screens/ (written anew with KORVEND_UPDATE_PICTURES=1, to
// be looked at before committing them).

#include "screen_picture_fixture.h"

#include "engine/core/game_object.h"
#include "ui/menu_system/menu_manager.h"

#include <string>

namespace Korvend::World {
namespace {

class ShopPictureTest : public Testing::ScreenPictureTest {
protected:
    bool Open(const char* menu)
    {
        Loomwork::UI::MenuSystem::Menu* found = nullptr;
        return Loomwork::UI::MenuSystem::MenuManager::Instance->TryGetMenu(menu, found) && found->IsOpen();
    }
};

TEST_F(ShopPictureTest, TheShopLooksLikeItsPicturesOnBothPagesAndLeadsBackToTheStart)
{
    StepSeconds(1);
    TapUi("Shop Button");
    StepSeconds(1);
    EXPECT_TRUE(Open("Shop"));
    EXPECT_FALSE(Open("Start"));
    ExpectPicture("shop");

    // A swipe to the left turns to the second page.
    Engine::Vec2 from{420, 480}, to{120, 480};
    input().Push(Engine::InputEvent::PointerDown(0, from));
    StepFrames(1);
    for (int i = 1; i <= 6; ++i) {
        input().Push(Engine::InputEvent::PointerMove(0, from + (to - from) * (float(i) / 6)));
        StepFrames(1);
    }
    input().Push(Engine::InputEvent::PointerUp(0, to));
    StepSeconds(2);
    ExpectPicture("shop_page_2");

    TapUi("Shop Back Button");
    StepSeconds(1);
    EXPECT_TRUE(Open("Start"));
    EXPECT_FALSE(Open("Shop"));
    EXPECT_EQ(State(), Loomwork::Core::GameState::PreGame) << "no touch on the shop reached the field";
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
}

} // namespace
} // namespace Korvend::World
