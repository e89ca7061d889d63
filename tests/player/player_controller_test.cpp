/*
 * Drives a PlayerController with simulated fingers and checks how it sorts touches into taps,
 * holds and drags. Down, Move and Up turn world positions into screen positions through the camera
 * and push input events that apply at the next frame, so a test pushes first and then steps. A
 * touch that rests for the hold time asks the IDraggable under it to start a drag. A shorter one
 * is a tap, which goes to the purchase button or raises the manager's OnButtonsPressed.
 * RecordingDraggable and the presses counter record the outcome.
 */
#include "player/player_controller.h"

#include "../world/world_fixture.h"
#include "engine/input/input.h"
#include "engine/input/touch.h"
#include "engine/render/camera.h"
#include "modules/wallet/wallet.h"
#include "player/player_types.h"
#include "world/purchase_button.h"

#include <gtest/gtest.h>

#include <memory>

namespace Korvend::Player {
namespace {

using Engine::Vec2;
using World::Testing::ButtonLayer;

constexpr int ClickLayer = 0; // the purchase button's layer here

// Counts what the controller asks of it.
class RecordingDraggable : public Engine::Component, public World::IDraggable {
    KORVEND_COMPONENT(RecordingDraggable)
public:
    bool StartDrag(Engine::Finger& finger) override
    {
        // Counted before the answer is given, so a refused start is counted too.
        ++starts;
        startFinger = finger.index();
        return acceptDrag;
    }
    void UpdateDrag(Engine::Finger&, Vec2 fingerDelta) override
    {
        ++updates;
        // Kept as received and not summed, so a test can tell a displacement since the touch began
        // from a step per frame.
        lastDelta = fingerDelta;
    }
    void EndDrag(Engine::Finger& finger) override
    {
        ++ends;
        endFinger = finger.index();
    }

    // Set to false to refuse the drag.
    bool acceptDrag = true;
    // The fingers start at -1, an index none of the tests use, so 0 is proof of a call.
    int starts = 0, updates = 0, ends = 0, startFinger = -1, endFinger = -1;
    Vec2 lastDelta;
};

class PlayerControllerTest : public World::Testing::WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        camera = Create("Main Camera")->AddComponent<Engine::Camera>();
        // Moved back along z so that the objects, placed at z 0, lie in front of the camera.
        camera->transform().SetPosition({0, 0, -10});
        manager = MakeManager();
        // Counts announcements, not buttons: one tap that presses the whole board adds one.
        manager->OnButtonsPressed.Add([this](const World::GameButtonList&) { ++presses; });
        controller = Create("Player")->AddComponent<PlayerController>();
        // Draggables are looked for on ButtonLayer alone, while clicks also take in ClickLayer,
        // where the purchase button sits.
        controller->buttonLayer = Engine::LayerMask::Only(ButtonLayer);
        controller->clickableLayer = {Engine::LayerMask::Only(ButtonLayer).bits |
                                      Engine::LayerMask::Only(ClickLayer).bits};
        StepFrames(1);
    }

    RecordingDraggable* Draggable(Vec2 at)
    {
        Engine::GameObject* object = Create("Draggable");
        // The layer and the collider are what let the controller find the object under a finger.
        object->SetLayer(ButtonLayer);
        object->transform().SetPosition(Engine::Vec3{at});
        object->AddComponent<Engine::BoxCollider2D>();
        return object->AddComponent<RecordingDraggable>();
    }

    Engine::Touch& touch() { return runtime().Service<Engine::Touch>(); }
    void Push(const Engine::InputEvent& e) { runtime().Service<Engine::Input>().Push(e); }
    // Going through the camera lets the tests speak in world units, whatever the size of the
    // screen.
    Vec2 Screen(Vec2 world) const { return camera->WorldToScreen(Engine::Vec3{world}); }
    // Each applies at the next frame.
    void Down(int finger, Vec2 world) { Push(Engine::InputEvent::PointerDown(finger, Screen(world))); }
    void Move(int finger, Vec2 world) { Push(Engine::InputEvent::PointerMove(finger, Screen(world))); }
    void Up(int finger, Vec2 world) { Push(Engine::InputEvent::PointerUp(finger, Screen(world))); }
    // Presses and releases in separate frames, well inside the 0.2 s tap time.
    void Tap(Vec2 world)
    {
        Down(0, world);
        StepFrames(1);
        Up(0, world);
        StepFrames(1);
    }

    // The default frame is 1/60 s, so the 0.2 s hold is 12 frames after the frame of the touch.
    static constexpr int HoldFrames = 12;

    Engine::Camera* camera = nullptr;
    World::ButtonsManager* manager = nullptr;
    PlayerController* controller = nullptr;
    int presses = 0;
};

TEST_F(PlayerControllerTest, AHoldOfTheFullDurationStartsTheDragAndNotAFrameBefore)
{
    RecordingDraggable* button = Draggable({0, 0});
    Down(0, {0, 0});
    // This frame applies the touch; the hold is counted from the next one.
    StepFrames(1);
    EXPECT_TRUE(controller->IsHolding());
    // Eleven of the twelve frames: one short of the hold, so nothing may have started.
    StepFrames(HoldFrames - 1);
    EXPECT_EQ(button->starts, 0);
    StepFrames(1);
    EXPECT_EQ(button->starts, 1);
    EXPECT_TRUE(controller->IsDragging());
    StepFrames(5);
    EXPECT_EQ(button->starts, 1) << "the hold is judged once";
    EXPECT_GT(button->updates, 0);

    Up(0, {0, 0});
    StepFrames(1);
    EXPECT_EQ(button->ends, 1);
    EXPECT_FALSE(controller->IsDragging());
    // The release that ends a drag must not press the buttons as well.
    EXPECT_EQ(presses, 0);
}

TEST_F(PlayerControllerTest, AShortRestIsATapThatPressesEveryButtonAndNoDrag)
{
    RecordingDraggable* button = Draggable({0, 0});
    Down(0, {0, 0});
    StepFrames(HoldFrames - 1); // just inside the touch library's 0.2 s tap time
    Up(0, {0, 0});
    StepFrames(1);
    EXPECT_EQ(button->starts, 0);
    EXPECT_EQ(button->ends, 0);
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(controller->IsHolding());
}

TEST_F(PlayerControllerTest, AHoldIsJudgedByWhatLiesUnderTheFingerAtTheEnd)
{
    // Where the finger goes during the hold, and whether the draggable under its starting point
    // would accept.
    struct Case {
        const char* name;
        Vec2 slideTo;
        bool accept;
    };
    const Case cases[] = {
        {"slid off onto empty space", {0, -3}, true},
        {"slid onto another draggable", {2, 0}, true},
        {"stayed, but the drag is refused", {0, 0.2f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New objects for each case keep the counters at zero.
        RecordingDraggable* held = Draggable({0, 0});
        RecordingDraggable* other = Draggable({2, 0});
        held->acceptDrag = c.accept;
        Down(0, {0, 0});
        StepFrames(4);
        Move(0, c.slideTo);
        // Together with the four frames above this goes well past the hold, so the decision has
        // been made by now.
        StepFrames(HoldFrames + 4);
        EXPECT_FALSE(controller->IsHolding());
        EXPECT_FALSE(controller->IsDragging());
        EXPECT_EQ(other->starts, 0);
        // Sliding off means the first object is never asked, even though it would accept. In the
        // last case it is asked once and refuses.
        EXPECT_EQ(held->starts, c.accept ? 0 : 1);
        Up(0, c.slideTo);
        StepFrames(1);
        // A drag that never began must not be ended either.
        EXPECT_EQ(held->ends + other->ends, 0);
        runtime().Destroy(&held->gameObject());
        runtime().Destroy(&other->gameObject());
        // Lets the destruction take effect before the next case puts new objects in the same
        // places.
        StepFrames(1);
    }
}

TEST_F(PlayerControllerTest, TheDragFollowsTheWholeDisplacementSinceTheTouchBegan)
{
    RecordingDraggable* button = Draggable({0, 0});
    // Starts off the object's centre, so that a delta measured from the centre would show up as
    // wrong.
    Down(0, {0.1f, 0});
    StepFrames(3);
    Move(0, {0.4f, 0.2f}); // still on the button, before the hold is over
    // Three frames and these ten make thirteen: one for the touch and twelve for the hold. The
    // drag starts in the last of them and gets its first update in that same frame.
    StepFrames(HoldFrames - 2);
    ASSERT_EQ(button->starts, 1);
    ASSERT_EQ(button->updates, 1);
    // Measured from the touch and not from the start of the drag: 0.4 - 0.1 = 0.3.
    EXPECT_NEAR(button->lastDelta.x, 0.3f, 1e-3f);
    EXPECT_NEAR(button->lastDelta.y, 0.2f, 1e-3f);

    Move(0, {2.1f, -1.5f});
    StepFrames(1);
    // Still measured from the touch, 2.1 - 0.1 = 2.0; a step since the last frame would be 1.7.
    EXPECT_NEAR(button->lastDelta.x, 2.0f, 1e-3f);
    EXPECT_NEAR(button->lastDelta.y, -1.5f, 1e-3f);
}

TEST_F(PlayerControllerTest, AHeldGameButtonIsCarriedToTheCellUnderTheFinger)
{
    // One row of three cells; the button is carried from the first to the last.
    MakeBoard(Grid(3, 1));
    World::GameButton* button = MakeButton({0, 0});
    Settle();
    Down(0, {0, 0});
    StepFrames(HoldFrames + 1);
    Move(0, {2, 0});
    // Gives the carried button time to reach the finger before the release.
    StepSeconds(0.5f);
    Up(0, {2, 0});
    StepFrames(1);
    EXPECT_NEAR(button->transform().position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(button->transform().position().y, 0.0f, 1e-4f);
}

TEST_F(PlayerControllerTest, TouchesThatBeginOrEndOverTheUiAreIgnored)
{
    // The top of the screen is UI; world y 3.4 is just inside it.
    touch().SetOverUiTest([this](Vec2 screen) { return screen.y > Screen({0, 3.35f}).y; });
    // The three cases lie on either side of the edge at y 3.35: y 4 and 3.5 are over the UI, y 3.1
    // is still on the board.
    struct Case {
        const char* name;
        Vec2 from, to;
        int frames;
    };
    const Case cases[] = {
        {"begins over the UI, held and ends on the board", {0, 4}, {0, 0}, HoldFrames + 5},
        {"begins over the UI, tapped there", {0, 4}, {0, 4}, 1},
        {"begins on the board, released over the UI as a tap", {1, 3.1f}, {1, 3.5f}, 1},
    };
    RecordingDraggable* onBoard = Draggable({0, 0});
    // Lies under the UI, so a touch that got through there would find something to drag.
    RecordingDraggable* underUi = Draggable({0, 4});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Down(0, c.from);
        StepFrames(1);
        Move(0, c.to);
        StepFrames(c.frames);
        Up(0, c.to);
        StepFrames(1);
        EXPECT_EQ(onBoard->starts + underUi->starts, 0);
        EXPECT_EQ(presses, 0);
    }
}

TEST_F(PlayerControllerTest, ATapBuysOnThePurchaseButtonAndPressesEverythingElsewhere)
{
    // Two cells with one button leave room for the one that the first case buys.
    World::Board* board = MakeBoard(Grid(2, 1));
    MakeButton({0, 0});
    Settle();
    auto wallet = std::make_shared<Loomwork::Modules::WalletSystem::Wallet>();
    // The wallet is not set up on a store; the money for the purchase is added in memory.
    wallet->Add(100);
    Engine::GameObject* object = Create("Purchase Button");
    // Inactive until its wallet and board are set, so that it is not enabled half filled in.
    object->SetActive(false);
    object->SetLayer(ClickLayer);
    object->transform().SetPosition({-2, -3, 0});
    object->AddComponent<Engine::BoxCollider2D>();
    auto* purchase = object->AddComponent<World::PurchaseButtonButton>();
    purchase->moneyWallet = wallet;
    purchase->board = board;
    object->SetActive(true);

    // What a tap must do: the buttons it adds, which also tells whether money is spent, and the
    // announcements it raises.
    struct Case {
        const char* name;
        Vec2 at;
        bool canClick;
        int bought, pressed;
    };
    const Case cases[] = {
        {"purchase button", {-2, -3}, true, 1, 0},
        {"purchase button that cannot be clicked", {-2, -3}, false, 0, 0},
        {"a game button", {0, 0}, true, 0, 1},
        {"empty space", {3, 3}, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        purchase->canClick = c.canClick;
        // Taken afresh in each case, since the purchase in the first one changes both the money
        // and the number of buttons.
        const int money = wallet->CurrentAmount();
        const std::size_t buttons = manager->AllGameButtons().size();
        presses = 0;
        Tap(c.at);
        EXPECT_EQ(manager->AllGameButtons().size(), buttons + std::size_t(c.bought));
        EXPECT_EQ(wallet->CurrentAmount() < money, c.bought == 1);
        EXPECT_EQ(presses, c.pressed);
        Settle();
    }
}

TEST_F(PlayerControllerTest, WhileTimeStandsStillTouchesNeitherPressNorDragButADragUnderWayEnds)
{
    RecordingDraggable* button = Draggable({0, 0});
    // Frames still step while the game's time is stopped.
    runtime().time().timeScale = 0;
    // The same tap presses once at the end of the test, when time runs again.
    Tap({3, 3});
    Down(0, {0, 0});
    // Longer than a hold in frames, yet no drag may start.
    StepFrames(HoldFrames + 2);
    Up(0, {0, 0});
    StepFrames(1);
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(button->starts, 0);

    runtime().time().timeScale = 1;
    Down(0, {0, 0});
    StepFrames(HoldFrames + 1);
    ASSERT_TRUE(controller->IsDragging());
    runtime().time().timeScale = 0;
    // Letting go has to work while time is stopped, or the object would stay held by a finger that
    // is gone.
    Up(0, {0, 0});
    StepFrames(1);
    EXPECT_EQ(button->ends, 1);

    runtime().time().timeScale = 1;
    Tap({3, 3});
    EXPECT_EQ(presses, 1) << "taps press again once time runs";
}

TEST_F(PlayerControllerTest, ADragKeepsItsFingerWhileOtherFingersComeAndGo)
{
    RecordingDraggable* first = Draggable({0, 0});
    RecordingDraggable* second = Draggable({2, 0});
    Down(0, {0, 0});
    StepFrames(HoldFrames + 1);
    ASSERT_TRUE(controller->IsDragging());

    Down(1, {2, 0});
    // Twice the hold, so the second finger would have started its own drag if it were allowed to.
    StepFrames(HoldFrames * 2);
    EXPECT_EQ(second->starts, 0) << "a second finger cannot start a drag under way";
    Move(1, {3, 1});
    // Both fingers move before the same frame by different amounts, 0.5 and 1 in x, so the delta
    // shows which one is followed.
    Move(0, {0.5f, 0});
    StepFrames(1);
    EXPECT_NEAR(first->lastDelta.x, 0.5f, 1e-3f) << "the drag still follows its own finger";
    Up(1, {3, 1});
    StepFrames(1);
    EXPECT_EQ(first->ends, 0) << "another finger's release does not drop it";
    EXPECT_TRUE(controller->IsDragging());

    Up(0, {0.5f, 0});
    StepFrames(1);
    EXPECT_EQ(first->ends, 1);
    // The drag is ended with the finger that began it.
    EXPECT_EQ(first->endFinger, 0);
    EXPECT_EQ(second->ends, 0);
}

TEST_F(PlayerControllerTest, ANewFingerTakesOverAHoldThatHasNotStartedADrag)
{
    RecordingDraggable* first = Draggable({0, 0});
    RecordingDraggable* second = Draggable({2, 0});
    Down(0, {0, 0});
    StepFrames(5);
    // Comes down after five frames, before the first finger's hold is over.
    Down(1, {2, 0});
    // A full hold counted from the second touch; the time the first finger had gathered is not
    // carried over.
    StepFrames(HoldFrames + 1);
    EXPECT_EQ(first->starts, 0);
    EXPECT_EQ(second->starts, 1);
    EXPECT_EQ(second->startFinger, 1);

    // The first finger lost its claim when the second came down, so lifting it must not end the
    // drag.
    Up(0, {0, 0});
    StepFrames(1);
    EXPECT_EQ(second->ends, 0);
    Up(1, {2, 0});
    StepFrames(1);
    EXPECT_EQ(second->ends, 1);
}

TEST_F(PlayerControllerTest, DisablingTheControllerDropsTheDragOnce)
{
    RecordingDraggable* button = Draggable({0, 0});
    Down(0, {0, 0});
    StepFrames(HoldFrames + 1);
    ASSERT_TRUE(controller->IsDragging());
    controller->SetEnabled(false);
    // No frame is stepped in between: the drag ends within the call that disables the controller.
    EXPECT_EQ(button->ends, 1);
    Up(0, {0, 0});
    StepFrames(1);
    // The finger was lifted while the controller was off, so turning it on again must neither end
    // the drag a second time nor make a press of the old touch.
    controller->SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(button->ends, 1);
    EXPECT_EQ(presses, 0);
}

TEST_F(PlayerControllerTest, AReleaseThatEndsADragIsNoPressEvenWhenItCountsAsATap)
{
    // With a tap time of a full second the release below, about 0.25 s after the touch, counts as
    // a tap although a drag has begun.
    touch().settings().tapThreshold = 1.0f;
    RecordingDraggable* button = Draggable({0, 0});
    Down(0, {0, 0});
    StepFrames(HoldFrames + 2);
    Up(0, {0, 0});
    StepFrames(1);
    EXPECT_EQ(button->ends, 1);
    EXPECT_EQ(presses, 0);

    // Shows that the press was held back for that one touch and not for good.
    Tap({3, 3});
    EXPECT_EQ(presses, 1) << "the next tap presses as usual";
}

TEST_F(PlayerControllerTest, RegistersForContent)
{
    auto& registry = runtime().Service<Engine::TypeRegistry>();
    RegisterPlayerTypes(registry);
    // Scene content refers to a component by this name, so it must match exactly.
    EXPECT_TRUE(registry.HasComponent("PlayerController"));
}

} // namespace
} // namespace Korvend::Player
