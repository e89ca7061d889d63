#pragma once
// The first lessons of the game, shown over the play field while a level is in play: a hand that
// drags a bought button up under a cannon, while no cannon has a button; a hand that drags one of
// two equal buttons onto the other; and a call to tap once a column has fired. One shows at a
// time, the most needed first (drag, tap, merge). Each stays until its step is done — a cannon
// gets a button, a press fires, a merge is made — and a step done is kept in its saved value, so a
// returning player is not taught again.
//
// The hints take no touches; their hands point down at the buttons from above, so they never
// cover the purchase button below the board. They follow the board through its holders, which the
// board updates after every move, so a button still under the finger counts where it rested.
//
// The report's "hints": for "drag", "tap" and "merge", whether it is "onScreen" now, in how many
// level plays of the run it was "shown", and whether it is "done".

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/vec.h"
#include "modules/animation/move_animation_item.h"
#include "modules/save_value/save_value_bool.h"

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace Korvend::World {

class Board;
class BoardTile;
class ButtonsManager;
class GameButton;

struct PlayHint {
    std::shared_ptr<Loomwork::Modules::SaveValueSystem::SaveValueBool> done; // true once learnt
    Engine::Ref<Engine::GameObject> root;                                    // active while shown
    // The hand's move along the drag it shows, between anchored positions set at each showing;
    // none for a hint that does not move.
    Engine::Ref<Loomwork::Modules::AnimationSystem::MoveAnimationItem> move;

    void Describe(Engine::FieldVisitor& v) { v("done", done)("root", root)("move", move); }
};

class PlayHints : public Engine::Component {
    KORVEND_COMPONENT(PlayHints)
public:
    enum Kind { Drag = 0, Tap = 1, Merge = 2, None = 3 };
    static constexpr std::array<const char*, 3> KindNames{"drag", "tap", "merge"};

    PlayHint drag;
    PlayHint tap;
    PlayHint merge;
    float cycleSeconds = 1.8f; // one drag by the hand, its rests included; real time

    void Describe(Engine::FieldVisitor& v) override
    {
        v("drag", drag)("tap", tap)("merge", merge)("cycleSeconds", cycleSeconds);
    }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    Kind Shown() const { return _shown; }

private:
    PlayHint& HintOf(Kind kind);
    bool IsDone(Kind kind);
    void MarkDone(Kind kind);
    Kind Wanted();
    void Show(Kind kind);
    // Sets the hand's path for the hint shown and plays it from its start.
    void PlayMove();
    bool AnyCannonHasButton() const;
    std::vector<GameButton*> RestingButtons() const;
    bool FindDragPath(Engine::Vec3& from, Engine::Vec3& to) const;
    bool FindMergePair(GameButton*& dragged, GameButton*& onto) const;
    void FollowButtons();
    bool ToHintSpace(const PlayHint& hint, Engine::Vec3 world, Engine::Vec3& anchored);

    Kind _shown = None;
    std::array<bool, 3> _shownThisLevel{};
    double _cycleStart = 0;
    Engine::Ref<Board> _board;
    Engine::Ref<ButtonsManager> _buttons;             // the manager the listeners were added to
    std::vector<Engine::Ref<BoardTile>> _cannonTiles; // the top cell under each cannon
    std::set<const GameButton*> _known;               // buttons seen; a new one not bought is a merge
    std::set<const GameButton*> _bought;
    const GameButton* _newest = nullptr;
    bool _seeded = false;
    bool _merged = false;
    std::uint64_t _firedAtStart = 0;
    int _pressSubscription = 0;
    int _boughtSubscription = 0;
};

} // namespace Korvend::World
