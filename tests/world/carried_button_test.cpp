// A button carried by one finger while another finger buys: the cells it passes over, the cell it
// was lifted from and the cell it lands on each keep one button, and no button is lost.

#include "world_fixture.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "modules/wallet/wallet.h"
#include "player/player_controller.h"
#include "world/purchase_button.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace Korvend::World::Testing {
namespace {

using Engine::Vec2;

constexpr int PurchaseLayer = 0;
constexpr Vec2 PurchaseAt{-2, -3};

class CarriedButtonTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        camera = Create("Main Camera")->AddComponent<Engine::Camera>();
        camera->transform().SetPosition({0, 0, -10});
        auto* controller = Create("Player")->AddComponent<Player::PlayerController>();
        controller->buttonLayer = Engine::LayerMask::Only(ButtonLayer);
        controller->clickableLayer = Engine::LayerMask::Only(PurchaseLayer);
    }

    // The board, the carried button (level 3, so that no bought button can merge with it) and a
    // purchase button with money for every purchase.
    void Ready(int cells)
    {
        board = MakeBoard(Grid(cells, 1));
        carried = MakeButton({0, 0});
        manager = MakeManager();
        carried->Setup(true, 3); // after the manager, which sets up the buttons it finds
        Engine::GameObject* object = Create("Purchase Button");
        object->SetActive(false);
        object->SetLayer(PurchaseLayer);
        object->transform().SetPosition(Engine::Vec3{PurchaseAt});
        object->AddComponent<Engine::BoxCollider2D>();
        auto* purchase = object->AddComponent<PurchaseButtonButton>();
        purchase->moneyWallet = std::make_shared<Loomwork::Modules::WalletSystem::Wallet>();
        purchase->moneyWallet->Add(1000);
        purchase->board = board;
        object->SetActive(true);
        Settle();
    }

    void Push(const Engine::InputEvent& e) { runtime().Service<Engine::Input>().Push(e); }
    Vec2 Screen(Vec2 world) const { return camera->WorldToScreen(Engine::Vec3{world}); }

    // Finger 0 lifts the button at (0, 0) and carries it to `to`, still held.
    void Carry(Vec2 to)
    {
        Push(Engine::InputEvent::PointerDown(0, Screen({0, 0})));
        StepSeconds(0.3f);
        Push(Engine::InputEvent::PointerMove(0, Screen(to)));
        StepSeconds(0.5f);
    }
    void Drop(Vec2 at)
    {
        Push(Engine::InputEvent::PointerUp(0, Screen(at)));
        StepFrames(1);
    }
    // Finger 1 taps the purchase button; the purchase happens as it lifts, a frame later.
    void Buy()
    {
        Push(Engine::InputEvent::PointerDown(1, Screen(PurchaseAt)));
        StepFrames(1);
        Push(Engine::InputEvent::PointerUp(1, Screen(PurchaseAt)));
        StepFrames(1);
    }

    // Every button in play rests on a cell of its own.
    void ExpectOneButtonPerCell()
    {
        std::set<BoardTile*> taken;
        for (auto& button : manager->AllGameButtons()) {
            ASSERT_TRUE(button && button->gameObject().activeInHierarchy());
            BoardTile* tile = nullptr;
            ASSERT_TRUE(button->TryGetBoardTileAt(button->transform().position().XY(), tile)) << "off the board";
            EXPECT_NEAR((button->transform().position() - tile->transform().position()).Length(), 0, 1e-4f);
            EXPECT_TRUE(taken.insert(tile).second)
                << "two buttons on the cell at x = " << tile->transform().position().x;
        }
    }

    Engine::Camera* camera = nullptr;
    ButtonsManager* manager = nullptr;
    Board* board = nullptr;
    GameButton* carried = nullptr;
};

TEST_F(CarriedButtonTest, APurchaseOntoTheCellUnderTheCarriedButtonSendsTheDropBack)
{
    Ready(2);
    Carry({1, 0});
    Buy();             // the only free cell is the one under the carried button
    StepSeconds(0.1f); // the board probes again while the button still hovers there
    ASSERT_EQ(manager->AllGameButtons().size(), 2u);
    EXPECT_NE(board->BoardTiles()[1]->CurrentGameButton(), carried) << "a carried button holds no cell it passes over";

    Drop({1, 0});
    Settle();
    EXPECT_EQ(carried->transform().position(), (Engine::Vec3{0, 0, 0})) << "the cell was taken: back to its own";
    EXPECT_EQ(manager->AllGameButtons().size(), 2u);
    ExpectOneButtonPerCell();
}

TEST_F(CarriedButtonTest, TheCellACarriedButtonLeftStaysItsUntilTheDrop)
{
    Ready(3);
    Carry({0, 4}); // off the board
    for (int i = 0; i < 3; ++i) {
        Buy();
        StepSeconds(0.1f);
    }
    EXPECT_EQ(manager->AllGameButtons().size(), 3u) << "two bought, the third finds no free cell";
    EXPECT_EQ(board->BoardTiles()[0]->CurrentGameButton(), carried);

    Drop({0, 4}); // a refused drop flies back to where the drag began
    Settle();
    EXPECT_EQ(carried->transform().position(), (Engine::Vec3{0, 0, 0}));
    EXPECT_EQ(manager->AllGameButtons().size(), 3u);
    ExpectOneButtonPerCell();
}

TEST_F(CarriedButtonTest, ThePurchaseRightAfterADropDoesNotLandOnTheCellJustTaken)
{
    Ready(2);
    Carry({1, 0});
    // The release and the next tap's touch come in one frame: the purchase is before the board's
    // next probe.
    Push(Engine::InputEvent::PointerDown(1, Screen(PurchaseAt)));
    Drop({1, 0});
    Push(Engine::InputEvent::PointerUp(1, Screen(PurchaseAt)));
    StepFrames(1);
    Settle();
    EXPECT_EQ(carried->transform().position(), (Engine::Vec3{1, 0, 0}));
    ExpectOneButtonPerCell();
}

} // namespace
} // namespace Korvend::World::Testing
