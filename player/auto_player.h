#pragma once
// AutoPlayer: a bot that plays the level through the same touch path as a player, for soak runs
// and demos (`korvend --autoplay`). It reads the board and pushes synthesised finger events into
// Input; it never calls the game's buttons, drags or purchases directly.
//
// Each time it is idle it picks the first of these that applies:
//   1. after a loss or a win, tap the screen's retry or next-level button (2 s later, once the
//      menu has opened); while paused, tap resume; about every PauseEverySeconds of play, pause;
//      before a level starts, about every LevelsEverySeconds, visit the levels screen: open it,
//      swipe to a neighbouring page and back, then close it or play the level it marks (the
//      current one, so the wins still move the level on);
//      before a level starts, visit the shop from the start screen when a skin is affordable or
//      ShopEveryGames levels have passed without a visit: turn to the cheapest affordable skin's
//      page, tap it, and go back;
//   2. close a gap: drag a button up into the first empty cell of its column (a cannon's column
//      ends at its first empty cell), or from a side holder into such a cell; give a column
//      without buttons one from the longest column, so that every cannon fires;
//   3. buy, when the money is there and the board has room;
//   4. merge: drag a button onto another of the same level, once every cannon has a button or
//      the board is full;
//   5. tap the play field: the first tap starts the game, later ones fire every column at once.
// Choices among equal candidates and tap positions are drawn from its own seeded generator, so a
// seed and a frame time give the same game every time.

#include "engine/core/handle.h"
#include "engine/math/vec.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <random>

namespace Engine {
class Input;
class RectTransform;
class Runtime;
} // namespace Engine

namespace Korvend::World {
class Board;
}

namespace Loomwork::Core {
class GameManager;
}

namespace Loomwork::Modules::ShopSystem {
class Item;
}

namespace Korvend::Player {

class AutoPlayer {
public:
    static constexpr float HoldSeconds = 0.3f; // longer than the controller's hold of 0.2 s
    static constexpr float MoveSeconds = 0.25f;
    static constexpr float SettleSeconds = 0.35f; // after a gesture, before the next decision
    static constexpr float TapEverySeconds = 0.6f;
    static constexpr float LeaveAfterSeconds = 2;  // a won or lost level, before its button
    static constexpr float PauseEverySeconds = 75; // of play, give or take a third
    static constexpr float PausedSeconds = 1.5f;
    // The screens' buttons it presses, by their authored object names.
    static constexpr const char* RetryButton = "Retry Button";
    static constexpr const char* NextLevelButton = "Next Level Button";
    static constexpr const char* PauseButton = "Pause Button";
    static constexpr const char* ResumeButton = "Resume Button";
    static constexpr const char* LevelsButton = "Levels Button";
    static constexpr const char* LevelsCloseButton = "Levels Close Button";
    static constexpr float LevelsEverySeconds = 90;  // give or take a third
    static constexpr float LevelsOpenSeconds = 0.8f; // the screen's opening, before the first swipe
    static constexpr const char* ShopButton = "Shop Button";
    static constexpr const char* ShopBackButton = "Shop Back Button";
    static constexpr const char* SkinsShop = "Skins";
    static constexpr int ShopEveryGames = 3;
    static constexpr float ShopScreenSeconds = 0.8f; // for the shop screen to open or its pages to turn
    static constexpr float ShopWaitSeconds = 3;      // for the start screen to come out from under a cover
    // One button for each cannon before merges begin, unless the board is full.
    static constexpr std::size_t MinButtonsBeforeMerging = 5;

    AutoPlayer(Engine::Runtime& runtime, std::uint64_t seed);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Gestures made so far, by kind.
    struct Counts {
        int taps = 0, purchases = 0, merges = 0, moves = 0;
        int wins = 0, losses = 0, retries = 0, nextLevels = 0, pauses = 0;
        int levelsVisits = 0, levelsSwipes = 0, levelsPlays = 0;
        int shopVisits = 0, skinsBought = 0;
    };
    const Counts& counts() const { return _counts; }

private:
    struct Step {
        double at; // unscaled seconds
        int kind;  // an Engine::InputEventType
        Engine::Vec2 screen;
    };

    void Feed(Engine::Input& input);
    void Decide(double now);
    // Each screen gesture: whether the bot is busy with the screens this decision.
    bool LeaveEndedLevel(double now);
    bool PauseNow(double now);
    bool VisitLevels(double now);
    // The active object of that name when a finger on its middle would reach it (no cover, no
    // other screen over it); null otherwise.
    Engine::RectTransform* Reachable(const char* name);
    bool VisitShop(double now);
    // Taps the centre of an active button of that name; false when none is on screen.
    bool TapButton(double now, const char* name);
    // Each gesture: whether it was made (CloseGap also holds back while the board settles).
    bool CloseGap(double now, World::Board& board);
    bool Buy(double now, World::Board& board);
    bool Merge(double now, World::Board& board);
    void TapField(double now, World::Board& board);

    void Tap(double now, Engine::Vec3 world);
    void TapScreen(double now, Engine::Vec2 at);
    // A finger pressed at `from`, carried to `to` without a hold, and lifted (screen pixels).
    void Swipe(double now, Engine::Vec2 from, Engine::Vec2 to);
    void Drag(double now, Engine::Vec3 from, Engine::Vec3 to);
    // Pressed at `from`, held for `hold`, carried to `to` and lifted (screen pixels).
    void Gesture(double now, Engine::Vec2 from, Engine::Vec2 to, double hold);
    Engine::Vec2 Screen(Engine::Vec3 world) const;
    float Jitter(float range);

    Engine::Runtime& _runtime;
    int _poller = 0;
    std::mt19937_64 _random;
    std::deque<Step> _steps;
    double _idleUntil = 0;
    double _lastTap = -1e9;
    double _endedSince = -1; // the current level's win or loss, in unscaled seconds
    // The game whose end was left through its button: it waits for the reload, counted once.
    Engine::Ref<Loomwork::Core::GameManager> _leftGame;
    double _pausedSince = -1;
    double _nextPauseAt = -1;
    // The levels screen visit under way: 0 none, 1 opening, 2 swiped away, 3 swiped back.
    int _levelsStep = 0;
    double _levelsStepAt = 0;
    double _nextLevelsAt = -1;
    float _levelsAwayPixels = 0; // the first swipe's direction and length
    // A visit to the shop screen, one step per decision.
    struct ShopVisit {
        enum class Phase { None, Choosing, Leaving } phase = Phase::None;
        Engine::Ref<Loomwork::Core::GameManager> lastGame; // the game last seen before its start
        int gamesWithoutVisit = 0;
        bool wanted = false; // this level visits
        double waitingSince = 0;
        double notBefore = 0;
        int swipes = 0;
        std::shared_ptr<Loomwork::Modules::ShopSystem::Item> target;
    } _shop;
    Counts _counts;
};

} // namespace Korvend::Player
