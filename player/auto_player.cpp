/*
 * Plays the game by queueing timed finger events and pushing them into Input. Feed, run as an
 * Input poller, sends the steps that are due and calls Decide only when the queue is empty and the
 * settling time is over, so one gesture ends before the next is chosen. Decide tries the screen
 * handlers first, then the board moves, and stops at the first that returns true. Gestures end in
 * TapScreen or Gesture, which append steps with absolute times, and the random choices share
 * `_random`.
 */
#include "player/auto_player.h"

#include "core/game_manager.h"
#include "core/game_state.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "modules/levels/ui/levels_menu.h"
#include "modules/shop/shop_manager.h"
#include "modules/shop/shop_ui.h"
#include "modules/wallet/wallet.h"
#include "modules/wallet/wallets_manager.h"
#include "world/board.h"
#include "world/board_tile.h"
#include "world/game_button.h"
#include "world/purchase_button.h"
#include "world/safe_area.h"
#include "world/settled_button.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace Korvend::Player {
namespace {

using Engine::InputEvent;
using Engine::InputEventType;
using Engine::Vec3;
using World::BoardTile;
using World::GameButton;
using World::SafeArea;
using World::SettledButton;

constexpr int Finger = 0;
constexpr int MoveSteps = 6;

// The board's cells by column (left to right), each column from the cannon's end down.
std::vector<std::vector<BoardTile*>> Columns(const World::Board& board)
{
    // The key is x in hundredths, rounded, so cells with tiny float differences share a column:
    // 1.2 and 1.2004 both give 120. The ordered map then yields the columns from left to right.
    std::map<int, std::vector<BoardTile*>> byColumn;
    for (BoardTile* tile : board.BoardTiles())
        byColumn[int(std::lround(tile->transform().position().x * 100))].push_back(tile);
    std::vector<std::vector<BoardTile*>> columns;
    for (auto& [x, tiles] : byColumn) {
        std::sort(tiles.begin(), tiles.end(),
                  [](BoardTile* a, BoardTile* b) { return a->transform().position().y > b->transform().position().y; });
        columns.push_back(std::move(tiles));
    }
    return columns;
}

World::Board* FindBoard(Engine::Runtime& runtime)
{
    auto boards = runtime.FindObjectsOfType<World::Board>();
    return boards.empty() ? nullptr : boards.front();
}

// Any holder of the board is mid-change (a merge holds its cell): wait for it to settle.
bool BoardBusy(const World::Board& board)
{
    for (BoardTile* tile : board.BoardTiles()) {
        if (tile->IsReserved()) return true;
        if (tile->CurrentGameButton() && !SettledButton(*tile)) return true;
    }
    for (SafeArea* area : board.SafeAreas())
        if (area->IsMerging() || (area->CurrentGameButton() && !SettledButton(*area))) return true;
    return false;
}

using Loomwork::Modules::ShopSystem::Item;
using Loomwork::Modules::ShopSystem::Shop;

// The closed item of the shop the diamonds (its wallet) can pay for, cheapest first; null if none.
std::shared_ptr<Item> AffordableItem(const Shop& shop)
{
    auto* wallets = Loomwork::Modules::WalletSystem::WalletsManager::Instance.Get();
    std::shared_ptr<Item> best;
    for (const auto& item : shop.AllItems()) {
        std::shared_ptr<Loomwork::Modules::WalletSystem::Wallet> wallet;
        // An item is passed over when it is already open, when there is no wallets manager, or
        // when its wallet name finds no wallet.
        if (item->IsOpen() || !wallets || !wallets->TryGetWallet(item->WalletName(), wallet)) continue;
        // The comparison of costs is strict, so of two items at the same price the one listed
        // first stays chosen.
        if (wallet->CurrentAmount() >= item->Cost() && (!best || item->Cost() < best->Cost())) best = item;
    }
    return best;
}

} // namespace

AutoPlayer::AutoPlayer(Engine::Runtime& runtime, std::uint64_t seed) : _runtime(runtime), _random(seed)
{
    // The poller captures `this`, so its id is kept for the destructor, which must remove it
    // before the object goes.
    _poller = runtime.Service<Engine::Input>().AddPoller([this](Engine::Input& input) { Feed(input); });
    Engine::Log::Info("Autoplay on");
}

AutoPlayer::~AutoPlayer()
{
    // The service is looked up again and may be absent by now, in which case there is no poller
    // left to remove.
    if (auto* input = _runtime.FindService<Engine::Input>()) input->RemovePoller(_poller);
}

void AutoPlayer::Feed(Engine::Input& input)
{
    // Unscaled time keeps the bot's clock independent of the game's time scale.
    double now = _runtime.time().unscaledTime;
    if (_steps.empty() && now >= _idleUntil) Decide(now);
    // One call can send several steps: after a slow frame, all that have come due go out in their
    // queued order. The settling time starts when the last one is actually sent, not when it was
    // planned.
    while (!_steps.empty() && _steps.front().at <= now) {
        const Step& step = _steps.front();
        InputEvent event{InputEventType(step.kind), Engine::Key::None, Finger, step.screen};
        input.Push(event);
        _steps.pop_front();
        if (_steps.empty()) _idleUntil = now + SettleSeconds;
    }
}

void AutoPlayer::Decide(double now)
{
    // Screen dereferences the main camera without a test, so no decision may be made while there
    // is none.
    if (!Engine::Camera::Main(_runtime)) return;
    // The order matters: a handler that returns true holds back everything after it, even when it
    // made no gesture and is only waiting for a screen.
    if (LeaveEndedLevel(now) || PauseNow(now) || VisitLevels(now) || VisitShop(now)) return;
    auto* game = Loomwork::Core::GameManager::Instance.Get();
    if (!game || game->IsPaused()) return;
    auto state = game->CurrentState();
    if (state != Loomwork::Core::GameState::PreGame && state != Loomwork::Core::GameState::InGame) return;
    World::Board* board = FindBoard(_runtime);
    if (!board) return;
    if (CloseGap(now, *board) || Buy(now, *board) || Merge(now, *board)) return;
    TapField(now, *board);
}

bool AutoPlayer::LeaveEndedLevel(double now)
{
    using Loomwork::Core::GameState;
    auto* game = Loomwork::Core::GameManager::Instance.Get();
    GameState state = game ? game->CurrentState() : GameState::None;
    if (state != GameState::Win && state != GameState::Lose) {
        // -1 means no ended level is being timed; clearing it here lets the next win or loss be
        // counted afresh.
        _endedSince = -1;
        return false;
    }
    // The same game object is still there after its button was pressed, so the bot holds still
    // instead of tapping or counting again. A new game object no longer matches.
    if (_leftGame.Get() == game) return true;
    bool won = state == GameState::Win;
    // Only the first decision that sees the end gets in here, so each win or loss is counted once
    // although this method runs again during the wait.
    if (_endedSince < 0) {
        _endedSince = now;
        ++(won ? _counts.wins : _counts.losses);
    }
    if (now - _endedSince < LeaveAfterSeconds) return true;
    const char* button = won ? NextLevelButton : RetryButton;
    if (!TapButton(now, button)) {
        // A scene without screens would hold the bot for good: warn once and leave as its button would.
        Engine::Log::Warning(std::string("Autoplay: no \"") + button + "\" on screen, restarting the level");
        game->RestartGame();
    }
    ++(won ? _counts.nextLevels : _counts.retries);
    _leftGame = Engine::Ref<Loomwork::Core::GameManager>(game);
    _endedSince = -1;
    _idleUntil = now + 1;
    return true;
}

bool AutoPlayer::PauseNow(double now)
{
    auto* game = Loomwork::Core::GameManager::Instance.Get();
    if (!game) return false;
    if (game->IsPaused()) {
        // The moment the pause was first seen is kept, and resume is tapped once PausedSeconds
        // have gone by. While no resume button is found, the method goes on returning true and
        // tries again at the next decision.
        if (_pausedSince < 0) _pausedSince = now;
        if (now - _pausedSince >= PausedSeconds && TapButton(now, ResumeButton)) _pausedSince = -1;
        return true;
    }
    _pausedSince = -1;
    if (game->CurrentState() != Loomwork::Core::GameState::InGame) return false;
    // The interval is 75 s times a factor between 2/3 and 4/3, so 50 to 100 s. It is drawn once
    // and kept until a pause button has been tapped.
    if (_nextPauseAt < 0) _nextPauseAt = now + PauseEverySeconds * (1 + Jitter(1.0f / 3));
    // When the pause is due but its button is missing, the due time stays in the past, so later
    // decisions retry while play goes on.
    if (now < _nextPauseAt || !TapButton(now, PauseButton)) return false;
    ++_counts.pauses;
    _nextPauseAt = -1;
    return true;
}

bool AutoPlayer::VisitLevels(double now)
{
    using Loomwork::Modules::LevelsSystem::UI::LevelsMenu;
    // These values are what `_levelsStep` stores between decisions; each decision advances the
    // visit by at most one step.
    enum { Idle, Opening, Away, Back };
    auto* game = Loomwork::Core::GameManager::Instance.Get();
    // Leaving the pre-game state drops a visit under way but keeps `_nextLevelsAt`, so a visit
    // that came due during play happens before the next level.
    if (!game || game->IsPaused() || game->CurrentState() != Loomwork::Core::GameState::PreGame) {
        _levelsStep = Idle;
        return false;
    }
    auto schedule = [&] {
        _levelsStep = Idle;
        _nextLevelsAt = now + LevelsEverySeconds * (1 + Jitter(1.0f / 3));
    };
    if (_nextLevelsAt < 0) schedule();
    if (_levelsStep == Idle) {
        // Reachable is asked first because TapButton doesn't check whether something covers the
        // button. A covered button isn't waited for: the visit stays due and the other choices go
        // on.
        if (now < _nextLevelsAt || !Reachable(LevelsButton) || !TapButton(now, LevelsButton)) return false;
        ++_counts.levelsVisits;
        _levelsStep = Opening;
        _levelsStepAt = now;
        return true;
    }

    auto* menu = _runtime.FindObjectOfType<LevelsMenu>();
    auto* layout = menu ? menu->pagesLayoutGroup.Get() : nullptr;
    auto* strip = layout ? layout->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
    Engine::Transform* parent = strip ? strip->transform().parent() : nullptr;
    auto* viewport = parent ? parent->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
    if (!viewport) {
        // The screen never came up (or has no pages): give up this visit rather than hold the level.
        if (now - _levelsStepAt > 3) schedule();
        return now - _levelsStepAt <= 3;
    }
    if (now - _levelsStepAt < LevelsOpenSeconds) return true;
    // Each swipe waits for the pages to come to rest.
    if (std::abs(strip->anchoredPosition.x - layout->TargetPosition().x) > 2) return true;

    Engine::Rect view = viewport->ScreenRect();
    Engine::Vec2 centre = view.Center();
    int pages = int(layout->AllPages().size());
    if (_levelsStep == Opening && pages >= 2) {
        // Towards a page that exists: left while there is one to the right, else right.
        float away = view.width * 0.7f;
        // Pages count from 1. With 3 pages and a view 1000 pixels wide, page 1 gives -700, a swipe
        // from 350 right of the centre to 350 left of it; page 3 gives +700, the reverse.
        _levelsAwayPixels = layout->TargetPage() < pages ? -away : away;
        Swipe(now, centre - Engine::Vec2{_levelsAwayPixels / 2, 0}, centre + Engine::Vec2{_levelsAwayPixels / 2, 0});
        ++_counts.levelsSwipes;
        _levelsStep = Away;
        return true;
    }
    // The return swipe retraces the first one with its ends exchanged, so it needs the sign saved
    // in `_levelsAwayPixels`. With fewer than two pages both swipes are skipped and the visit goes
    // straight to its end.
    if (_levelsStep == Away) {
        Swipe(now, centre + Engine::Vec2{_levelsAwayPixels / 2, 0}, centre - Engine::Vec2{_levelsAwayPixels / 2, 0});
        ++_counts.levelsSwipes;
        _levelsStep = Back;
        return true;
    }
    // Every other visit plays the marked level, when its slot is on the page in view.
    if (_counts.levelsVisits % 2 == 0) {
        if (auto* slot = menu->CurrentSlot()) {
            Engine::Vec2 at = slot->gameObject().GetComponent<Engine::RectTransform>()->ScreenRect().Center();
            if (view.Contains(at)) {
                TapScreen(now, at);
                ++_counts.levelsPlays;
                schedule();
                return true;
            }
        }
    }
    // The next visit is scheduled whether or not a close button was found, so a missing one ends
    // the visit and returns false instead of repeating it.
    bool closed = TapButton(now, LevelsCloseButton);
    schedule();
    return closed;
}

Engine::RectTransform* AutoPlayer::Reachable(const char* name)
{
    Engine::GameObject* object = _runtime.Find(name);
    auto* rect = object ? object->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect) return nullptr;
    // The ray may hit a child of the object, such as a label on a button, and that still counts. A
    // hit on anything else means the object is covered.
    Engine::GameObject* hit = _runtime.Service<Engine::UiSystem>().Raycast(rect->ScreenRect().Center());
    return hit && (hit == object || hit->transform().IsChildOf(object->transform())) ? rect : nullptr;
}

bool AutoPlayer::VisitShop(double now)
{
    using Phase = ShopVisit::Phase;
    auto* game = Loomwork::Core::GameManager::Instance.Get();
    auto* shops = Loomwork::Modules::ShopSystem::ShopManager::Instance.Get();
    std::shared_ptr<Shop> shop;
    if (!game || game->CurrentState() != Loomwork::Core::GameState::PreGame || !shops ||
        !shops->TryGetShop(SkinsShop, shop)) {
        _shop.phase = Phase::None;
        return false;
    }
    switch (_shop.phase) {
    case Phase::None: {
        // A new game object marks a new level. After that `wanted` is only ever cleared, so a
        // level gets at most one visit, even if an item becomes affordable later.
        if (_shop.lastGame.Get() != game) {
            // Decided once per level, before it starts.
            _shop.lastGame = Engine::Ref<Loomwork::Core::GameManager>(game);
            // The counter goes up only when nothing is affordable, since `||` stops at the first
            // true side. From 0, three such levels in a row make it 3 and bring a visit without a
            // purchase in view.
            _shop.wanted = AffordableItem(*shop) || ++_shop.gamesWithoutVisit >= ShopEveryGames;
            _shop.waitingSince = now;
        }
        if (!_shop.wanted) return false;
        // The scene loader's cover may still lie over the new level: wait for it, a while.
        Engine::RectTransform* rect = Reachable(ShopButton);
        // Returning true holds the game back for up to ShopWaitSeconds. Giving up leaves
        // `gamesWithoutVisit` as it is, so a visit that was due by count is due again at the next
        // level.
        if (!rect) {
            if (now - _shop.waitingSince < ShopWaitSeconds) return true;
            _shop.wanted = false;
            return false;
        }
        // Its taps draw nothing from the bot's generator, so a visit leaves the play that follows as it was.
        TapScreen(now, rect->ScreenRect().Center());
        ++_counts.shopVisits;
        _shop.wanted = false;
        _shop.phase = Phase::Choosing;
        _shop.gamesWithoutVisit = 0;
        _shop.notBefore = now + ShopScreenSeconds;
        _shop.swipes = 0;
        // The target is fixed as the visit begins and may be null; then the bot only opens the
        // screen and goes back.
        _shop.target = AffordableItem(*shop);
        return true;
    }
    case Phase::Choosing: {
        if (now < _shop.notBefore) return true;
        // Leaving is set up front as the outcome of the early returns below; only a page swipe
        // puts the phase back to Choosing.
        _shop.phase = Phase::Leaving;
        _shop.notBefore = now + SettleSeconds;
        auto* ui = _runtime.FindObjectOfType<Loomwork::Modules::ShopSystem::ShopUI>();
        auto* layout = ui ? ui->pagesLayoutGroup.Get() : nullptr;
        if (!_shop.target || !layout) return true;
        const auto& slots = ui->Slots();
        auto slot = std::find_if(slots.begin(), slots.end(),
                                 [&](const auto& s) { return s && s->ShownItem() == _shop.target; });
        if (slot == slots.end()) return true;
        // The slot's index gives a page counted from 1: index 7 with 6 items a page gives 7 / 6 +
        // 1 = 2. The max keeps a page size of 0 from dividing by zero.
        int page = int(slot - slots.begin()) / std::max(layout->maxItemsInPage, 1) + 1;
        auto* viewport = layout->transform().parent();
        auto* rect = viewport ? viewport->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
        // The limit of four swipes keeps a strip that never reaches the page from holding the bot
        // in this phase.
        if (page != layout->TargetPage() && rect && _shop.swipes < 4) {
            // Across most of the viewport: past half a page, so the strip snaps one page on.
            Engine::Rect r = rect->ScreenRect();
            // For a view 1000 pixels wide and a page further on, reach is -400: the finger goes
            // from 400 right of the middle to 400 left of it.
            float reach = r.width * 0.4f * (page > layout->TargetPage() ? -1.0f : 1.0f);
            Engine::Vec2 middle = r.Center();
            Swipe(now, middle - Engine::Vec2{reach, 0}, middle + Engine::Vec2{reach, 0});
            ++_shop.swipes;
            _shop.phase = Phase::Choosing;
            _shop.notBefore = now + ShopScreenSeconds + 0.5;
            return true;
        }
        if (auto* slotRect = (*slot)->gameObject().GetComponent<Engine::RectTransform>())
            TapScreen(now, slotRect->ScreenRect().Center());
        return true;
    }
    case Phase::Leaving: {
        if (now < _shop.notBefore) return true;
        // AffordableItem picks only closed items, so a target that is open now was opened during
        // the visit.
        if (_shop.target && _shop.target->IsOpen()) ++_counts.skinsBought;
        // The visit is closed before the back button is looked for, so the phase is cleared even
        // when that button is missing.
        _shop.target.reset();
        _shop.phase = Phase::None;
        // A screen without its back button would hold the bot for good: it goes on as it can.
        Engine::GameObject* back = _runtime.Find(ShopBackButton);
        if (auto* backRect = back ? back->GetComponent<Engine::RectTransform>() : nullptr)
            TapScreen(now, backRect->ScreenRect().Center());
        else Engine::Log::Warning("Autoplay: no \"Shop Back Button\" on screen");
        return true;
    }
    }
    return false;
}

bool AutoPlayer::TapButton(double now, const char* name)
{
    Engine::GameObject* object = _runtime.Find(name);
    auto* rect = object ? object->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect || !object->GetComponent<Engine::Button>()) return false;
    Engine::Rect r = rect->ScreenRect();
    // The tap lands between 30% and 70% of each side: 60 to 140 pixels into a button 200 wide. The
    // braces fix the order of the two draws, x before y, which keeps a seed repeatable.
    Engine::Vec2 at{r.x + r.width * (0.5f + Jitter(0.2f)), r.y + r.height * (0.5f + Jitter(0.2f))};
    TapScreen(now, at);
    return true;
}

// Looks at the columns from left to right and makes at most one move. A busy board also returns
// true, which keeps Buy, Merge and TapField from acting on buttons that are still changing place.
bool AutoPlayer::CloseGap(double now, World::Board& board)
{
    // Wait for the board to settle before deciding anything.
    if (BoardBusy(board)) return true;
    auto columns = Columns(board);
    std::vector<BoardTile*> openings; // where each unfilled column's run of buttons ends
    std::vector<BoardTile*> silent;   // the top cells of columns without a button: their cannons idle
    BoardTile* spare = nullptr;       // the end of the longest run, when it has buttons to spare
    // Starting at 1 means only a run of two or more can lend a button, so no column is emptied to
    // fill another. On a tie the leftmost run is kept.
    std::size_t longest = 1;
    for (auto& column : columns) {
        // The run is the number of filled cells before the first empty one. A column of button,
        // empty, empty, button has a run of 1, and its last button is then dragged to the second
        // cell.
        auto gap = std::find_if(column.begin(), column.end(), [](BoardTile* t) { return !t->CurrentGameButton(); });
        std::size_t run = std::size_t(gap - column.begin());
        if (run > longest && SettledButton(*column[run - 1])) {
            longest = run;
            spare = column[run - 1];
        }
        if (gap == column.end()) continue;
        // A button below the opening is idle ammunition: lift the nearest one into it.
        for (auto below = gap + 1; below != column.end(); ++below) {
            if (GameButton* button = SettledButton(**below)) {
                ++_counts.moves;
                Drag(now, button->transform().position(), (*gap)->transform().position());
                return true;
            }
        }
        // This point is reached only when no settled button lies below the opening, so the column
        // needs one from elsewhere.
        openings.push_back(*gap);
        if (run == 0) silent.push_back(*gap);
    }
    // The list must not be empty. Each pick draws from the shared generator, so it is called only
    // once a move is certain.
    auto pick = [this](const std::vector<BoardTile*>& tiles) {
        return tiles[std::size_t(Engine::UniformBelow(_random, tiles.size()))];
    };
    if (!openings.empty()) {
        // A button from a holder goes to a silent column if there is one, and otherwise to any
        // opening.
        for (SafeArea* area : board.SafeAreas()) {
            if (GameButton* button = SettledButton(*area)) {
                ++_counts.moves;
                Drag(now, button->transform().position(),
                     pick(silent.empty() ? openings : silent)->transform().position());
                return true;
            }
        }
    }
    // Every cannon should fire: a column with buttons to spare gives one to a silent column.
    if (!silent.empty() && spare) {
        ++_counts.moves;
        // With runs of 3, 0 and 2, the third button of the first column goes to the top of the
        // second, leaving 2, 1 and 2.
        Drag(now, spare->transform().position(), pick(silent)->transform().position());
        return true;
    }
    return false;
}

bool AutoPlayer::Merge(double now, World::Board& board)
{
    // Settled buttons by level, the board's from the cannons' end down first, then the holders'.
    std::map<int, std::vector<GameButton*>> byLevel;
    for (auto& column : Columns(board))
        for (BoardTile* tile : column)
            if (GameButton* b = SettledButton(*tile)) byLevel[b->Level()].push_back(b);
    for (SafeArea* area : board.SafeAreas())
        if (GameButton* b = SettledButton(*area)) byLevel[b->Level()].push_back(b);
    // A merge empties a cell: while there is room and few buttons, it would only silence a cannon.
    std::size_t count = 0;
    for (auto& [level, buttons] : byLevel) count += buttons.size();
    // With a free slot, merging waits until there are more than MinButtonsBeforeMerging buttons,
    // so the sixth allows it. On a full board the count doesn't matter.
    if (board.HasFreeSlot() && count <= MinButtonsBeforeMerging) return false;
    for (auto& [level, buttons] : byLevel) {
        // The map is ordered by level, so the lowest level with a pair merges first. Buttons at
        // MaxLevel are left out, however many there are.
        if (buttons.size() < 2 || level >= GameButton::MaxLevel) continue;
        // The last one (lowest on the board, or in a holder) joins the first.
        ++_counts.merges;
        Drag(now, buttons.back()->transform().position(), buttons.front()->transform().position());
        return true;
    }
    return false;
}

bool AutoPlayer::Buy(double now, World::Board& board)
{
    auto purchases = _runtime.FindObjectsOfType<World::PurchaseButtonButton>();
    if (purchases.empty()) return false;
    World::PurchaseButtonButton* purchase = purchases.front();
    // Without a free slot the bought button would have no place, so the bot doesn't tap even when
    // the money is there.
    if (!purchase->moneyWallet || !board.HasFreeSlot()) return false;
    if (purchase->moneyWallet->CurrentAmount() < purchase->GetCost()) return false;
    ++_counts.purchases;
    Tap(now, purchase->transform().position() + Vec3{Jitter(0.8f), Jitter(0.2f), 0});
    return true;
}

void AutoPlayer::TapField(double now, World::Board& board)
{
    // A tap and its settling take about 0.4 s, less than TapEverySeconds, so this test sets the
    // pace. `_lastTap` starts far in the past, which lets the first tap through at once.
    if (now - _lastTap < TapEverySeconds) return;
    auto* game = Loomwork::Core::GameManager::Instance.Get();
    bool started = game && game->CurrentState() == Loomwork::Core::GameState::InGame;
    bool anyButton = false;
    for (BoardTile* tile : board.BoardTiles()) anyButton |= tile->CurrentGameButton() != nullptr;
    // Start only with something to fire.
    if (!started && !anyButton) return;
    _lastTap = now;
    ++_counts.taps;
    // Between the danger line and the enemies, clear of the board, the buttons and the HUD.
    Tap(now, Vec3{Jitter(2.0f), 1.0f + Jitter(0.8f), 0});
}

void AutoPlayer::Tap(double now, Vec3 world) { TapScreen(now, Screen(world)); }

void AutoPlayer::TapScreen(double now, Engine::Vec2 at)
{
    // Step times are absolute and Feed looks only at the front of the queue, so steps must be
    // appended in time order.
    _steps.push_back({now, int(InputEventType::PointerDown), at});
    _steps.push_back({now + 0.05, int(InputEventType::PointerUp), at});
}

void AutoPlayer::Swipe(double now, Engine::Vec2 from, Engine::Vec2 to) { Gesture(now, from, to, 0); }

void AutoPlayer::Drag(double now, Vec3 from, Vec3 to) { Gesture(now, Screen(from), Screen(to), HoldSeconds); }

// A drag presses at 0 s, holds until 0.3, moves until 0.55 and lifts at 0.6; a swipe has no hold
// and lifts at 0.3. The pause before the lift leaves the finger at rest on its goal.
void AutoPlayer::Gesture(double now, Engine::Vec2 from, Engine::Vec2 to, double hold)
{
    _steps.push_back({now, int(InputEventType::PointerDown), from});
    double moveAt = now + hold;
    for (int i = 1; i <= MoveSteps; ++i) {
        float t = float(i) / MoveSteps;
        // The moves are evenly spaced in time and distance. The last has t = 1, so the finger is
        // already at `to` when it lifts.
        _steps.push_back({moveAt + MoveSeconds * t, int(InputEventType::PointerMove), from + (to - from) * t});
    }
    _steps.push_back({moveAt + MoveSeconds + 0.05, int(InputEventType::PointerUp), to});
}

// Needs a main camera, which Decide has checked before any gesture is made.
Engine::Vec2 AutoPlayer::Screen(Vec3 world) const { return Engine::Camera::Main(_runtime)->WorldToScreen(world); }

// Each call advances the shared generator, so adding or removing one changes the later choices for
// the same seed.
float AutoPlayer::Jitter(float range) { return Engine::UniformFloat(_random, -range, range); }

} // namespace Korvend::Player
