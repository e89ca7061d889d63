/*
 * Decides frame by frame which hint the player needs and keeps that one on screen. Update first
 * compares the live buttons with those of the last frame to notice merges, then marks learnt
 * steps, asks Wanted for the hint to show, and either switches to it or replays its hand once the
 * cycle is over. The manager's press and purchase events feed the same state between frames.
 * Button positions come from the board's holders, so nothing runs until Start has found a board.
 */
#include "world/play_hints.h"

#include "core/game_manager.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/report_sections.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "world/board.h"
#include "world/board_tile.h"
#include "world/buttons_manager.h"
#include "world/cannon.h"
#include "world/combat_stats.h"
#include "world/game_button.h"
#include "world/safe_area.h"
#include "world/settled_button.h"

#include <cmath>
#include <string>

namespace Korvend::World {
namespace {

constexpr const char* ReportSection = "hints";

// Outlives level reloads, so the report counts the showings of the whole run.
struct HintTally {
    explicit HintTally(Engine::Runtime&) {}
    // Indexed by Kind, so None, which is 3, must not be used as an index here.
    std::array<int, 3> shown{};
};

} // namespace

void PlayHints::Awake()
{
    for (Kind kind : {Drag, Tap, Merge}) {
        PlayHint& hint = HintOf(kind);
        if (!hint.done)
            Engine::Log::Error("PlayHints '" + gameObject().Path() + "': the " + KindNames[kind] +
                               " hint has no saved value; it is shown every time");
        // Hidden whatever the scene authored, to agree with `_shown` starting at None.
        if (hint.root) hint.root->SetActive(false);
    }
    runtime().Service<Engine::ReportSections>().Add(ReportSection, [self = Engine::Ref<PlayHints>(this)] {
        if (!self) return nlohmann::json(nullptr);
        nlohmann::json out = nlohmann::json::object();
        const auto& tally = self->runtime().Service<HintTally>();
        for (Kind kind : {Drag, Tap, Merge})
            out[KindNames[kind]] = {
                {"onScreen", self->_shown == kind}, {"shown", tally.shown[kind]}, {"done", self->IsDone(kind)}};
        return out;
    });
}

void PlayHints::Start()
{
    _board = Engine::Ref<Board>(runtime().FindObjectOfType<Board>());
    if (!_board) Engine::Log::Error("PlayHints '" + gameObject().Path() + "': no Board; no hint is shown");
    // The cell a cannon's column starts from: one unit below the cannon.
    if (_board)
        for (Cannon* cannon : runtime().FindObjectsOfType<Cannon>()) {
            // A cannon at (2, 5) looks for a tile around (2, 4). One at (2.3, 3.8) is off by 0.3
            // and 0.2 and is taken; one at (3, 4) is a whole unit off and is not.
            Engine::Vec3 top = cannon->transform().position() - Engine::Vec3{0, 1, 0};
            for (BoardTile* tile : _board->BoardTiles()) {
                Engine::Vec3 d = tile->transform().position() - top;
                if (std::abs(d.x) < 0.5f && std::abs(d.y) < 0.5f) _cannonTiles.emplace_back(tile);
            }
        }
    // The tap hint waits for a shot beyond this count, so shots already in the tally do not bring
    // it up.
    _firedAtStart = runtime().Service<CombatStats>().fired;
}

void PlayHints::OnEnable()
{
    // Kept so that OnDisable removes the listeners from the manager they were added to, even if
    // Instance has changed by then.
    _buttons = Engine::Ref<ButtonsManager>(ButtonsManager::Instance);
    if (ButtonsManager* buttons = _buttons.Get()) {
        _pressSubscription = buttons->OnButtonsPressed.Add([this](const GameButtonList&) {
            // A press made while the hint is down teaches nothing and leaves it due.
            if (_shown == Tap) MarkDone(Tap);
        });
        _boughtSubscription = buttons->OnNewButtonAdded.Add([this](GameButton* b) {
            // Noted so that FollowButtons does not take this new button for the result of a merge.
            _bought.insert(b);
            _newest = b;
        });
    }
}

void PlayHints::OnDisable()
{
    if (ButtonsManager* buttons = _buttons.Get()) {
        buttons->OnButtonsPressed.Remove(_pressSubscription);
        buttons->OnNewButtonAdded.Remove(_boughtSubscription);
    }
    _pressSubscription = _boughtSubscription = 0;
    Show(None);
}

void PlayHints::OnDestroy() { runtime().Service<Engine::ReportSections>().Remove(ReportSection); }

// None falls through to `merge`, so callers rule it out first.
PlayHint& PlayHints::HintOf(Kind kind) { return kind == Drag ? drag : kind == Tap ? tap : merge; }

bool PlayHints::IsDone(Kind kind)
{
    const PlayHint& hint = HintOf(kind);
    return hint.done && hint.done->CurrentValue();
}

void PlayHints::MarkDone(Kind kind)
{
    // The saved value is written only when it changes, so callers may repeat the call freely. A
    // hint without a saved value stays undone.
    if (PlayHint& hint = HintOf(kind); hint.done && !hint.done->CurrentValue()) hint.done->SetValue(true);
}

void PlayHints::Update()
{
    if (!_board) return;
    // Runs first because it sets `_merged` and refreshes `_known`, which the lines below and
    // Wanted read. Steps are marked done before Wanted is asked, so a learnt hint goes away in the
    // same frame.
    FollowButtons();
    // A step done while its hint is up is learnt; a merge is learnt whenever it is made.
    if (_shown == Drag && AnyCannonHasButton()) MarkDone(Drag);
    if (_merged) MarkDone(Merge);
    _merged = false;
    Kind wanted = Wanted();
    if (wanted != _shown) Show(wanted);
    else if (_shown != None && runtime().time().unscaledTime - _cycleStart >= cycleSeconds) PlayMove();
}

PlayHints::Kind PlayHints::Wanted()
{
    auto* game = Loomwork::Core::GameManager::Instance.Get();
    // A pause or the end of play yields None, which takes the hint down; it comes back when play
    // resumes if its step is still due.
    if (!game || game->IsPaused() || game->CurrentState() != Loomwork::Core::GameState::InGame) return None;
    Engine::Vec3 from, to;
    // Once up, the drag hint stays while the button is carried: it rests nowhere until the drop.
    if (!IsDone(Drag) && !AnyCannonHasButton() && (FindDragPath(from, to) || (_shown == Drag && !_known.empty())))
        return Drag;
    if (!IsDone(Tap) && AnyCannonHasButton() && runtime().Service<CombatStats>().fired > _firedAtStart) return Tap;
    GameButton *dragged = nullptr, *onto = nullptr;
    if (!IsDone(Merge) && FindMergePair(dragged, onto)) return Merge;
    return None;
}

void PlayHints::Show(Kind kind)
{
    if (_shown != None)
        if (PlayHint& old = HintOf(_shown); old.root) old.root->SetActive(false);
    _shown = kind;
    if (kind == None) return;
    // A hint can go down and up many times in a level, around a pause for example, but adds 1 to
    // the run's tally only the first time.
    if (!_shownThisLevel[kind]) {
        _shownThisLevel[kind] = true;
        ++runtime().Service<HintTally>().shown[kind];
    }
    if (PlayHint& hint = HintOf(kind); hint.root) hint.root->SetActive(true);
    PlayMove();
}

void PlayHints::PlayMove()
{
    // Restarted before the path is looked up, so when no path is found the next try comes a full
    // cycle later and not on the next frame.
    _cycleStart = runtime().time().unscaledTime;
    PlayHint& hint = HintOf(_shown);
    auto* move = hint.move.Get();
    if (!move) return;
    Engine::Vec3 from, to;
    GameButton *dragged = nullptr, *onto = nullptr;
    // The path is found anew at each replay, so the hand follows buttons that have moved since.
    // The tap hint has no path and leaves through the last branch.
    if (_shown == Drag) {
        if (!FindDragPath(from, to)) return;
    } else if (_shown == Merge && FindMergePair(dragged, onto)) {
        from = dragged->transform().position();
        to = onto->transform().position();
    } else {
        return;
    }
    // Unless both ends convert, the move is not replayed, since it would run between mismatched
    // points.
    if (!ToHintSpace(hint, from, move->from) || !ToHintSpace(hint, to, move->to)) return;
    move->Animate();
}

// Goes from world to screen through the main camera, then from screen into the rectangle of the
// hand's parent. False means a piece of that chain is absent or the point could not be converted,
// and `anchored` is then left untouched.
bool PlayHints::ToHintSpace(const PlayHint& hint, Engine::Vec3 world, Engine::Vec3& anchored)
{
    // The hand is anchored at the middle of its parent, whose pivot is its middle too.
    auto* move = hint.move.Get();
    Engine::RectTransform* hand = move ? move->target.Get() : nullptr;
    Engine::Transform* parent = hand ? hand->transform().parent() : nullptr;
    auto* space = parent ? parent->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
    Engine::Camera* camera = Engine::Camera::Main(runtime());
    Engine::Vec2 local;
    if (!space || !camera || !space->ScreenToLocal(camera->WorldToScreen(world), local)) return false;
    anchored = {local.x, local.y, 0};
    return true;
}

bool PlayHints::AnyCannonHasButton() const
{
    // A cell held for a merge's result counts as filled: the result is on its way.
    for (const auto& tile : _cannonTiles)
        if (tile && (tile->CurrentGameButton() || tile->IsReserved())) return true;
    return false;
}

// Needs `_board`, which Update checks before any path leads here. Tiles come before safe areas,
// and that order decides which button or pair the searches below find first.
std::vector<GameButton*> PlayHints::RestingButtons() const
{
    std::vector<GameButton*> resting;
    for (BoardTile* tile : _board->BoardTiles())
        if (GameButton* b = SettledButton(*tile)) resting.push_back(b);
    for (SafeArea* area : _board->SafeAreas())
        if (GameButton* b = SettledButton(*area)) resting.push_back(b);
    return resting;
}

bool PlayHints::FindDragPath(Engine::Vec3& from, Engine::Vec3& to) const
{
    // The newest bought button that rests, else any; to the top cell of the nearest column.
    std::vector<GameButton*> resting = RestingButtons();
    if (resting.empty() || _cannonTiles.empty()) return false;
    GameButton* button = resting.front();
    for (GameButton* b : resting)
        if (b == _newest) button = b;
    from = button->transform().position();
    const BoardTile* nearest = nullptr;
    // From x = 1.2 with columns at 0, 1 and 2, the distances are 1.2, 0.2 and 0.8, so the column
    // at 1 is taken. On a tie the earlier tile stays, as the comparison is strict.
    for (const auto& tile : _cannonTiles)
        if (tile && (!nearest || std::abs(tile->transform().position().x - from.x) <
                                     std::abs(nearest->transform().position().x - from.x)))
            nearest = tile.Get();
    if (!nearest) return false;
    to = nearest->transform().position();
    return true;
}

bool PlayHints::FindMergePair(GameButton*& dragged, GameButton*& onto) const
{
    ButtonsManager* buttons = ButtonsManager::Instance;
    if (!buttons) return false;
    std::vector<GameButton*> resting = RestingButtons();
    // Starting `j` after `i` tries each pair once and keeps a button from being matched with
    // itself. The first pair that fits ends the search.
    for (std::size_t i = 0; i < resting.size(); ++i)
        for (std::size_t j = i + 1; j < resting.size(); ++j) {
            GameButton *a = resting[i], *b = resting[j];
            if (a->Level() != b->Level() || a->buttonTypeIndex != b->buttonTypeIndex || !buttons->CanMerge(a, b))
                continue;
            // The lower one goes onto the higher, nearer the cannons, where the result stays.
            bool aLower = a->transform().position().y < b->transform().position().y;
            dragged = aLower ? a : b;
            onto = aLower ? b : a;
            return true;
        }
    return false;
}

// Compares this frame's buttons with the last frame's. The first pass only records what is there,
// since `_seeded` is still false, so buttons the level opened with do not count as merges.
void PlayHints::FollowButtons()
{
    ButtonsManager* buttons = ButtonsManager::Instance;
    if (!buttons) return;
    std::set<const GameButton*> live;
    for (const auto& ref : buttons->AllGameButtons())
        if (const GameButton* b = ref.Get()) {
            live.insert(b);
            // A button that came into play unbought is a merge's result.
            if (_seeded && !_known.count(b) && !_bought.count(b)) _merged = true;
        }
    _known = live;
    // The sets hold bare addresses, used for comparison alone. Dropping those no longer live keeps
    // a later button that reuses an address from passing as bought or as the newest.
    std::erase_if(_bought, [&](const GameButton* b) { return !live.count(b); });
    if (!live.count(_newest)) _newest = nullptr;
    _seeded = true;
}

} // namespace Korvend::World
