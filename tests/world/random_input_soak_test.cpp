// Ten simulated minutes of the shipped game played by the bot under seeded random input: taps,
// drags, several fingers at once, keys and focus changes, with the game's invariants checked
// every second.

#include "shipped_game_fixture.h"

#include "engine/physics/collider2d.h"
#include "engine/tween/tweens.h"
#include "modules/wallet/wallet.h"
#include "player/auto_player.h"
#include "player/player_controller.h"
#include "world/board_tile.h"
#include "world/button_tile.h"
#include "world/buttons_manager.h"
#include "world/game_button.h"
#include "world/level_manager.h"
#include "world/pool_manager.h"
#include "world/purchase_button.h"
#include "world/safe_area.h"

#include <algorithm>
#include <map>
#include <random>

namespace Korvend::World {
namespace {

class RandomInputSoakTest : public Testing::ShippedGameTest {
protected:
    // A failed ASSERT leaves just this helper, not the test, so the caller has to look at the
    // failure state after each call.
    void CheckInvariants(int second)
    {
        SCOPED_TRACE("second " + std::to_string(second));
        ASSERT_EQ(log().Count(Engine::LogLevel::Error), 0u);
        ASSERT_NE(PoolManager::Instance, nullptr);
        for (Engine::ObjectPool* pool : {&PoolManager::Instance->ProjectilePool(), &PoolManager::Instance->BlockPool(),
                                         &PoolManager::Instance->ProjectileDieEffectPool()}) {
            Engine::PoolCounts counts = pool->Counts();
            // A pool may be used up to its full capacity; going beyond it fails, and so does a
            // single recycled object.
            EXPECT_LE(counts.inUse, std::size_t(counts.capacity));
            EXPECT_EQ(counts.recycled, 0u);
        }
        ASSERT_NE(LevelManager::Instance, nullptr);
        EXPECT_GE(LevelManager::Instance->moneyWallet->CurrentAmount(), 0);
        // Each button in play belongs to the holder that holds it: its side holder, or the board
        // cells under each of its cells. The one being carried and the partners of a merge (out of
        // physics while they slide together) hold no cell.
        auto* controller = runtime().FindObjectOfType<Player::PlayerController>();
        ASSERT_NE(controller, nullptr);
        // During a drag the holder check is skipped for all buttons, not just the carried one, and
        // picks up again at a later second.
        if (!controller->IsDragging()) {
            // Maps a holder to the name of the button that claimed it first. Side holders and
            // board cells share the map, as both are components.
            std::map<const Engine::Component*, std::string> holders;
            for (GameButton* button : runtime().FindObjectsOfType<GameButton>()) {
                auto colliders = button->gameObject().GetComponents<Engine::Collider2D>();
                // Also true for a button without any colliders, which is skipped as well.
                if (std::none_of(colliders.begin(), colliders.end(), [](auto* c) { return c->enabled(); })) continue;
                const std::string name =
                    button->gameObject().name() + " (level " + std::to_string(button->Level()) + ")";
                auto hold = [&](const Engine::Component* holder) {
                    // emplace keeps the earlier entry when the key exists, so the message can name
                    // both buttons that claim the holder.
                    auto [it, fresh] = holders.emplace(holder, name);
                    EXPECT_TRUE(fresh) << name << " and " << it->second << " on one cell";
                };
                if (SafeArea* safeArea = button->CurrentSafeArea()) {
                    hold(safeArea);
                    continue;
                }
                // A button claims one cell per tile, so one with two tiles must rest on two
                // different cells. A null tile or one with no board tile beneath it is a failure.
                for (auto& tile : button->tiles) {
                    BoardTile* cell = nullptr;
                    if (tile && button->TryGetBoardTileAt(tile->transform().position().XY(), cell)) hold(cell);
                    else ADD_FAILURE() << name << " rests on no holder";
                }
            }
        }
        EXPECT_LT(runtime().Service<Engine::Tweens>().ActiveCount(), MaxTweens);
    }

    // A ceiling against tweens piling up over the run; the check is strict, so 1999 passes and
    // 2000 fails.
    static constexpr std::size_t MaxTweens = 2000;
};

TEST_F(RandomInputSoakTest, TenMinutesOfRandomTouchesKeysAndFocusKeepEveryInvariant)
{
    // The fixed seed makes a failure repeatable with the same standard library. All choices below
    // draw from this one generator, so adding, removing or reordering a draw changes the input
    // that follows it.
    std::mt19937 random(20240611);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
    // Anywhere on the screen, or on what the player would touch: the purchase button and the buttons.
    auto point = [&] {
        // One draw splits the targets: below 0.2 the purchase button, from 0.2 to 0.5 a random
        // button in play, otherwise a point on the 540 by 960 screen. If the wanted target does
        // not exist, the choice falls through to the next.
        double aim = std::uniform_real_distribution<double>(0, 1)(random);
        std::vector<GameButton*> buttons = runtime().FindObjectsOfType<GameButton>();
        if (aim < 0.2)
            if (auto* purchase = runtime().FindObjectOfType<PurchaseButtonButton>())
                return Screen(purchase->transform().position());
        if (aim < 0.5 && !buttons.empty()) {
            GameButton* button = buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(random)];
            return Screen(button->MiddlePoint() ? button->MiddlePoint()->position() : button->transform().position());
        }
        return Engine::Vec2{std::uniform_real_distribution<float>(0, 540)(random),
                            std::uniform_real_distribution<float>(0, 960)(random)};
    };
    constexpr Engine::Key Keys[] = {Engine::Key::Escape, Engine::Key::Space, Engine::Key::LeftShift,
                                    Engine::Key::R,      Engine::Key::S,     Engine::Key::W,
                                    Engine::Key::L,      Engine::Key::Return};
    // State kept between frames so that a press, its moves and its release form one consistent
    // touch; at is the last position sent.
    struct Finger {
        bool down = false;
        int framesLeft = 0;
        Engine::Vec2 at;
    };
    // The bot plays with finger 0 so that the game gets going; the random fingers come on top.
    Player::AutoPlayer bot(runtime(), 11);
    Finger fingers[3];
    bool focused = true;
    // 600 seconds of 60 frames, so 36000 steps and up to 600 invariant checks.
    for (int frame = 1; frame <= 600 * 60; ++frame) {
        // Pointer ids 1 to 3 leave id 0 to the bot. The else-if chain sends at most one event per
        // finger and frame.
        for (int f = 1; f <= 3; ++f) {
            Finger& finger = fingers[f - 1];
            // A raised first finger goes down about once in 20 frames, the other two about once in
            // 100, so overlapping touches occur but stay rarer.
            if (!finger.down && chance(f == 1 ? 0.05 : 0.01)) {
                // Held for 1 to 40 frames: the count drops once per later frame, so a value of 1
                // releases on the very next one.
                finger = {true, std::uniform_int_distribution<int>(1, 40)(random), point()};
                input().Push(Engine::InputEvent::PointerDown(f, finger.at));
            } else if (finger.down && --finger.framesLeft <= 0) {
                finger.down = false;
                input().Push(Engine::InputEvent::PointerUp(f, finger.at));
            } else if (finger.down && chance(0.3)) {
                // Shifts add up and are not clamped, so a drag can leave the screen: x = 5 moved
                // by -30 is sent as -25.
                finger.at += Engine::Vec2{std::uniform_real_distribution<float>(-30, 30)(random),
                                          std::uniform_real_distribution<float>(-30, 30)(random)};
                input().Push(Engine::InputEvent::PointerMove(f, finger.at));
            }
        }
        if (chance(0.005)) {
            Engine::Key key = Keys[std::uniform_int_distribution<std::size_t>(0, std::size(Keys) - 1)(random)];
            // Down and up are drawn independently, so the game also gets releases without a press
            // and repeated presses.
            input().Push(chance(0.5) ? Engine::InputEvent::KeyDown(key) : Engine::InputEvent::KeyUp(key));
        }
        // Focus lasts about 2000 frames on average and its loss about 100, so most of the run is
        // played with focus.
        if (chance(focused ? 0.0005 : 0.01)) {
            focused = !focused;
            input().Push(focused ? Engine::InputEvent::FocusGained() : Engine::InputEvent::FocusLost());
        }
        StepFrames(1);
        if (frame % 60 == 0) {
            CheckInvariants(frame / 60);
            // Stops at the first bad second, since a broken state would likely fail the later
            // checks too and bury the first report.
            if (HasFatalFailure() || HasFailure()) return;
        }
    }
}

} // namespace
} // namespace Korvend::World
