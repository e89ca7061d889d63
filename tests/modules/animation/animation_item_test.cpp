// The four animation items and their group: start values at the call, delays, real time during a
// pause, restarts, the shorter turn, the joined timeline, and playing when enabled.

#include "modules/animation/animation_item_group.h"
#include "modules/animation/fade_animation_item.h"
#include "modules/animation/move_animation_item.h"
#include "modules/animation/rotate_animation_item.h"
#include "modules/animation/scale_animation_item.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "support/headless_fixture.h"

#include <cmath>
#include <functional>
#include <string>

namespace Loomwork::Modules::AnimationSystem {
namespace {

using Engine::Vec3;

// One step at 60 frames per second. A change is seen only at a frame's end, so the timing
// tolerances below are built from it.
constexpr float Frame = 1.0f / 60;

class AnimationItemTest : public Engine::Testing::HeadlessTest {
public:
    Engine::GameObject* canvas = nullptr;
    void SetUp() override
    {
        canvas = Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
    }
    Engine::RectTransform* Element(const std::string& name)
    {
        return Create(name, canvas)->AddComponent<Engine::RectTransform>();
    }
    // An item of type T on a new element, targeting it, built inactive so `playAtStart` is decided
    // by the test.
    template <class T>
    T* Item(const std::string& name, float delay, float duration, bool playAtStart = false)
    {
        Engine::RectTransform* rect = Element(name);
        rect->gameObject().SetActive(false);
        auto* item = rect->gameObject().AddComponent<T>();
        item->target = rect;
        item->delay = delay;
        item->duration = duration;
        // With a linear ease, half of the time gives half of the change, which the midway checks
        // rely on.
        item->ease = Engine::Ease::Linear;
        item->playAtStart = playAtStart;
        rect->gameObject().SetActive(true);
        return item;
    }
    // Unscaled time keeps advancing at a time scale of zero, so it can measure plays during a
    // pause.
    double Now() const { return const_cast<AnimationItemTest*>(this)->runtime().time().unscaledTime; }
};

// The animated property of each kind of item as three numbers (the fade's alpha in x).
struct Kind {
    const char* name;
    // `make` builds and configures an item, and `read` casts it back to the same type, so the two
    // functions of one entry belong together.
    std::function<BaseAnimationItem*(AnimationItemTest&)> make;
    std::function<Vec3(BaseAnimationItem&)> read;
    // These repeat the values that `make` sets on the item, and nothing links the two: change one
    // and the other has to follow.
    Vec3 from, to;
};

// Gives the distance between two angles regardless of whole turns. For 350 and 10 the difference
// of 340 has the remainder -20, so the gap is 20 degrees.
float AngleGap(float a, float b) { return std::abs(std::remainder(a - b, 360.0f)); }

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, bool angles, const std::string& where)
{
    // Angles are compared around the circle, so a rotation read back as 359.99 still matches 0;
    // other values use the plain difference.
    auto gap = [angles](float a, float b) { return angles ? AngleGap(a, b) : std::abs(a - b); };
    EXPECT_LE(gap(actual.x, expected.x), tolerance) << where;
    EXPECT_LE(gap(actual.y, expected.y), tolerance) << where;
    EXPECT_LE(gap(actual.z, expected.z), tolerance) << where;
}

class AnimationItemKindsTest : public AnimationItemTest {
protected:
    std::vector<Kind> Kinds()
    {
        // Each entry uses a delay and a duration of half a second, and the steps of the test that
        // walks this list are cut to those numbers.
        return {
            {"fade",
             [](AnimationItemTest& t) {
                 auto* item = t.Item<FadeAnimationItem>("Fade", 0.5f, 0.5f);
                 item->from = 0.2f;
                 item->to = 0.9f;
                 return item;
             },
             [](BaseAnimationItem& i) {
                 return Vec3{static_cast<FadeAnimationItem&>(i).canvasGroup->alpha, 0, 0};
             },
             {0.2f, 0, 0},
             {0.9f, 0, 0}},
            {"move",
             [](AnimationItemTest& t) {
                 auto* item = t.Item<MoveAnimationItem>("Move", 0.5f, 0.5f);
                 item->from = {-200, 40, 0};
                 item->to = {100, -80, 12};
                 return item;
             },
             [](BaseAnimationItem& i) { return i.target->anchoredPosition3D(); },
             {-200, 40, 0},
             {100, -80, 12}},
            {"rotate",
             [](AnimationItemTest& t) {
                 auto* item = t.Item<RotateAnimationItem>("Rotate", 0.5f, 0.5f);
                 item->from = {0, 0, 10};
                 item->to = {0, 0, 90};
                 return item;
             },
             [](BaseAnimationItem& i) { return i.target->transform().rotation().EulerAngles(); },
             {0, 0, 10},
             {0, 0, 90}},
            {"scale",
             [](AnimationItemTest& t) {
                 auto* item = t.Item<ScaleAnimationItem>("Scale", 0.5f, 0.5f);
                 item->from = {0, 0, 0};
                 item->to = {1, 2, 1};
                 return item;
             },
             [](BaseAnimationItem& i) { return i.target->transform().localScale(); },
             {0, 0, 0},
             {1, 2, 1}},
        };
    }
};

TEST_F(AnimationItemKindsTest, ShowTheStartAtTheCallHoldItThroughTheDelayAndEndOnRealTimeWhilePaused)
{
    // Stops scaled time before anything plays, so an item that followed it would never leave its
    // start value.
    runtime().time().timeScale = 0;
    for (const Kind& kind : Kinds())
        for (bool reverse : {false, true}) {
            const std::string where = std::string(kind.name) + (reverse ? " reverse" : " forward");
            // Each direction gets a fresh item, so the end state left by the forward play cannot
            // pass for the start of the reverse one.
            BaseAnimationItem* item = kind.make(*this);
            Vec3 start = reverse ? kind.to : kind.from, end = reverse ? kind.from : kind.to;
            bool angles = std::string(kind.name) == "rotate";
            Engine::Tween tween = reverse ? item->AnimateReverse() : item->Animate();
            // Read before any frame is stepped: the call itself has to apply the start value, even
            // though the delay has yet to run.
            ExpectNear(kind.read(*item), start, 1e-4f, angles, where + " at the call");
            // Stays 0.05 s inside the half-second delay.
            StepSeconds(0.45f);
            ExpectNear(kind.read(*item), start, 1e-4f, angles, where + " in the delay");
            StepSeconds(0.3f); // 0.25 s into the half-second run: half way, give or take a frame
            Vec3 half = start + (end - start) * 0.5f;
            // The tolerance is the distance covered in one frame plus a small margin. For the
            // scale item the change has length 2.45, and one frame is a thirtieth of the run,
            // which allows about 0.08.
            ExpectNear(kind.read(*item), half, (end - start).Length() * Frame / 0.5f + 1e-3f, angles,
                       where + " midway");
            // Brings the total to 1.05 s, just past the one second that delay and duration add up
            // to.
            StepSeconds(0.3f);
            ExpectNear(kind.read(*item), end, 1e-4f, angles, where + " at the end");
            EXPECT_FALSE(tween.IsActive()) << where;
        }
}

TEST_F(AnimationItemTest, AnimatingAgainStopsTheRunningPlayAndStartsOverFromFrom)
{
    auto* item = Item<MoveAnimationItem>("Move", 0, 1);
    item->to = {300, 0, 0};
    bool firstCompleted = false;
    // Watches the first play: being replaced is not completing, so this callback must stay silent
    // to the end.
    item->Animate().OnComplete([&] { firstCompleted = true; });
    StepSeconds(0.5f);
    // The item covers 300 units in a second, or 5 per frame, so 6 allows for one frame either way.
    EXPECT_NEAR(item->target->anchoredPosition.x, 150, 6);

    Engine::Tween second = item->Animate();
    // The exact zero, with no frame stepped, shows that the new play puts the start value back
    // within the call.
    EXPECT_EQ(item->target->anchoredPosition.x, 0);
    StepSeconds(0.5f);
    EXPECT_NEAR(item->target->anchoredPosition.x, 150, 6); // only the new play drives it
    // Makes 1.1 s since the second call, enough for that play to finish and for the first one's
    // callback to have fired if it were still alive.
    StepSeconds(0.6f);
    EXPECT_EQ(item->target->anchoredPosition.x, 300);
    EXPECT_FALSE(firstCompleted);
    EXPECT_FALSE(second.IsActive());
}

TEST_F(AnimationItemTest, RotationTurnsEachAngleTheShorterWay)
{
    // `midway` is the start plus half of the shorter turn. From 10 to 200 that turn is -170, half
    // of it is -85, and 10 - 85 = -75 reads as 285.
    struct Case {
        float from, to, midway;
    } cases[] = {
        {350, 10, 0},   // through 0, not back through 180
        {0, 360, 0},    // a whole turn shows as none
        {10, 200, 285}, // 190 degrees forward is 170 back
        {0, 450, 45},   // reduced to 90
    };
    for (const Case& c : cases) {
        auto* item = Item<RotateAnimationItem>("Rotate", 0, 1);
        item->from = {0, 0, c.from};
        item->to = {0, 0, c.to};
        item->Animate();
        StepSeconds(0.5f);
        // The fastest case turns 170 degrees in a second, close to 3 per frame, so 4 degrees
        // covers a frame of error.
        EXPECT_LE(AngleGap(item->target->transform().rotation().EulerAngles().z, c.midway), 4)
            << c.from << " to " << c.to;
        StepSeconds(0.6f);
        // The target may lie beyond a full turn: 450 has to match a reading of 90, which AngleGap
        // treats as equal.
        EXPECT_LE(AngleGap(item->target->transform().rotation().EulerAngles().z, c.to), 1e-3f)
            << c.from << " to " << c.to;
    }
}

TEST_F(AnimationItemTest, TheFadeTakesTheGroupOfItsOwnObjectOrAddsOne)
{
    Engine::RectTransform* bare = Element("Bare");
    // The element is active, so the item wakes as it is added and its group can be checked
    // straight away.
    auto* added = bare->gameObject().AddComponent<FadeAnimationItem>();
    ASSERT_TRUE(added->canvasGroup);
    EXPECT_EQ(added->canvasGroup.Get(), bare->gameObject().GetComponent<Engine::CanvasGroup>());

    Engine::RectTransform* grouped = Element("Grouped");
    // Added before the fade item, so the item finds a group on its own object and must take it
    // instead of adding a second.
    auto* own = grouped->gameObject().AddComponent<Engine::CanvasGroup>();
    EXPECT_EQ(grouped->gameObject().AddComponent<FadeAnimationItem>()->canvasGroup.Get(), own);

    // An authored group elsewhere is kept.
    Engine::RectTransform* holder = Element("Holder");
    // Kept inactive until the group is assigned; otherwise the item would wake with an empty field
    // and add a group of its own.
    holder->gameObject().SetActive(false);
    auto* authored = holder->gameObject().AddComponent<FadeAnimationItem>();
    authored->canvasGroup = own;
    holder->gameObject().SetActive(true);
    EXPECT_EQ(authored->canvasGroup.Get(), own);
    EXPECT_EQ(holder->gameObject().GetComponent<Engine::CanvasGroup>(), nullptr);
}

TEST_F(AnimationItemTest, ItemsAndGroupsPlayForwardWhenEnabledOnlyIfTheyPlayAtStart)
{
    for (bool playAtStart : {true, false}) {
        auto* item = Item<ScaleAnimationItem>("Scale", 0, 0.5f, playAtStart);
        // An item that plays on enabling is already at its zero start scale, with no frame
        // stepped. One that does not keeps the untouched scale of 1.
        EXPECT_EQ(item->target->transform().localScale(), playAtStart ? Vec3{} : Vec3(1, 1, 1)) << playAtStart;

        // The member does not play by itself, so a change of its scale can come only from the
        // group.
        auto* member = Item<ScaleAnimationItem>("Member", 0, 0.5f);
        Engine::GameObject* holder = Create("Group", canvas);
        holder->SetActive(false);
        auto* group = holder->AddComponent<AnimationItemGroup>();
        group->items = {member};
        group->playAtStart = playAtStart;
        holder->SetActive(true);
        EXPECT_EQ(member->target->transform().localScale(), playAtStart ? Vec3{} : Vec3(1, 1, 1)) << playAtStart;
    }
}

TEST_F(AnimationItemTest, AGroupStartsEachItemAfterTheDelaysOfAllBeforeItBothWaysOnRealTime)
{
    runtime().time().timeScale = 0;
    // `starts` adds up the delays and ignores the durations: with 0.2 s each, the items begin at
    // 0.2, 0.4 and 0.6 s. With no delay all three begin together.
    struct Case {
        float delay;
        float starts[3];
    } cases[] = {{0.2f, {0.2f, 0.4f, 0.6f}}, {0, {0, 0, 0}}};
    for (const Case& c : cases)
        for (bool reverse : {false, true}) {
            Engine::GameObject* holder = Create("Group", canvas);
            auto* group = holder->AddComponent<AnimationItemGroup>();
            group->playAtStart = false;
            std::vector<ScaleAnimationItem*> items;
            for (int i = 0; i < 3; ++i) {
                items.push_back(Item<ScaleAnimationItem>("Item " + std::to_string(i), c.delay, 0.1f));
                group->items.emplace_back(items.back());
            }
            // Taken right before the play is called, as the zero point of the times measured
            // below.
            const double called = Now();
            double completedAt = -1;
            Engine::Tween sequence = reverse ? group->AnimateReverse() : group->Animate();
            sequence.OnComplete([&] { completedAt = Now() - called; });
            // A forward play grows from 0 and a reverse one shrinks from 1, so the first reading
            // that differs from this marks the moment an item moves.
            const float start = reverse ? 1.0f : 0.0f;
            double movedAt[3] = {-1, -1, -1};
            // One second outlasts the longest timeline, which ends at 0.7 s. An item that never
            // moves keeps -1 and fails the check.
            while (Now() - called < 1) {
                StepFrames(1);
                for (int i = 0; i < 3; ++i)
                    if (movedAt[i] < 0 && items[std::size_t(i)]->target->transform().localScale().x != start)
                        movedAt[i] = Now() - called;
            }
            // A start is noticed up to one frame late, so the accepted window runs from the exact
            // time to a frame after it; its centre is shifted by half a frame. The expected order
            // is the same in reverse: item 0 still goes first.
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(movedAt[i], c.starts[i] + Frame / 2, Frame / 2 + 1e-4)
                    << c.delay << " item " << i << reverse;
            // The joined tween completes with its last item: 0.6 s of delays and a run of 0.1 s
            // give 0.7 s.
            EXPECT_NEAR(completedAt, c.starts[2] + 0.1f, Frame + 1e-4) << c.delay << reverse;
            // Flips the start into the end value: 1 after a forward play, 0 after a reverse one.
            for (auto* item : items) EXPECT_EQ(item->target->transform().localScale().x, 1 - start);
        }
}

} // namespace
} // namespace Loomwork::Modules::AnimationSystem
