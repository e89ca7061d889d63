// The sway loops: the sine of their timer, where a re-enabled loop sways from, and which of them
// keep going while the game is paused.

#include "modules/animation/move_animation_loop.h"
#include "modules/animation/rotate_animation_loop.h"
#include "modules/animation/scale_animation_loop.h"

#include "engine/core/game_object.h"
#include "support/headless_fixture.h"

#include <cmath>

namespace Loomwork::Modules::AnimationSystem {
namespace {

using Engine::Quat;
using Engine::Vec3;

class AnimationLoopTest : public Engine::Testing::HeadlessTest {};

// Compares by the length of the difference, so the tolerance covers all three axes together.
void ExpectNear(Vec3 a, Vec3 b, const char* where)
{
    EXPECT_LT((a - b).Length(), 2e-3f) << where << ": (" << a.x << ", " << a.y << ", " << a.z << ") against (" << b.x
                                       << ", " << b.y << ", " << b.z << ")";
}

TEST_F(AnimationLoopTest, AMoveLoopReEnabledSwaysAboutWhereItStoppedWithOrWithoutItsOldPhase)
{
    // The axes have different magnitudes, so a loop that mixed them up would miss the expected
    // point.
    const Vec3 magnitude{1, 2, 0.5f};
    for (bool resetOnEnable : {true, false}) {
        Engine::GameObject* object = Create("Mover");
        object->transform().SetLocalPosition({10, 20, 0});
        // Inactive while the fields are set, so the first enabling already sees the chosen
        // magnitudes and reset option.
        object->SetActive(false);
        auto* loop = object->AddComponent<MoveAnimationLoop>();
        loop->magnitudeX = magnitude.x;
        loop->magnitudeY = magnitude.y;
        loop->magnitudeZ = magnitude.z;
        loop->resetOnEnable = resetOnEnable;
        object->SetActive(true);

        StepSeconds(0.3f);
        const Vec3 stopped = object->transform().localPosition();
        // The offset is the magnitude times the sine of five times the elapsed time. After 0.3 s
        // the sine of 1.5 is about 0.997, which puts x near 10.997.
        ExpectNear(stopped, Vec3{10, 20, 0} + magnitude * std::sin(0.3f * 5), "mid-swing");
        loop->SetEnabled(false);
        StepSeconds(0.2f);
        ExpectNear(object->transform().localPosition(), stopped, "while disabled");
        loop->SetEnabled(true);
        StepSeconds(0.1f);
        // A reset timer holds just the 0.1 s since enabling; a kept one resumes at 0.3 s and
        // reaches 0.4 s. The 0.2 s spent disabled counts in neither case.
        const float phase = resetOnEnable ? 0.1f : 0.4f;
        // Both cases sway about the point where the loop stopped, not the original position. With
        // the phase kept, the object therefore jumps by the sine of a timer already under way.
        ExpectNear(object->transform().localPosition(), stopped + magnitude * std::sin(phase * 5),
                   resetOnEnable ? "reset" : "phase kept");
        // The object goes before the next pass, so just one mover is running at a time.
        runtime().Destroy(object);
        StepFrames(1);
    }
}

TEST_F(AnimationLoopTest, ARotateLoopSwaysInTheObjectsOwnFrameAfterItsStartRotation)
{
    Engine::GameObject* object = Create("Rotor");
    // The tilt about x makes the order of rotations matter: a sway about the world's y axis would
    // end in a different pose.
    const Quat start = Quat::Euler(40, 0, 0);
    object->transform().SetRotation(start);
    object->SetActive(false);
    auto* loop = object->AddComponent<RotateAnimationLoop>();
    loop->magnitudeX = 0;
    loop->magnitudeY = 30;
    loop->magnitudeZ = 0;
    object->SetActive(true);
    StepSeconds(0.2f);
    // After 0.2 s the sway is 30 times the sine of 1, about 25 degrees, applied after the start
    // rotation in the object's own frame.
    const Quat expected = start * Quat::Euler(0, 30 * std::sin(0.2f * 5), 0);
    // Turning the three axes compares the poses themselves; a quaternion and its negative are the
    // same rotation but differ in their numbers.
    for (Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}})
        ExpectNear(object->transform().rotation() * axis, expected * axis, "swayed axis");
}

TEST_F(AnimationLoopTest, OnlyATimeIndependentScaleLoopGoesOnDuringAPause)
{
    // Both scale variants come last, so the `>= Scale` test below catches the two of them.
    enum Loop { Move, Rotate, Scale, ScaleTimeIndependent };
    struct Case {
        Loop loop;
        bool moves;
    } cases[] = {{Move, false}, {Rotate, false}, {Scale, false}, {ScaleTimeIndependent, true}};
    runtime().time().timeScale = 0;
    for (const Case& c : cases) {
        Engine::GameObject* object = Create("Looper");
        object->SetActive(false);
        if (c.loop == Move) object->AddComponent<MoveAnimationLoop>();
        if (c.loop == Rotate) object->AddComponent<RotateAnimationLoop>();
        if (c.loop >= Scale)
            object->AddComponent<ScaleAnimationLoop>()->timeIndependent = c.loop == ScaleTimeIndependent;
        object->SetActive(true);
        StepSeconds(0.2f);
        const Engine::Transform& t = object->transform();
        // A new object rests at zero position, unit scale and no rotation, so an exact difference
        // in any of them means a loop ran.
        const bool moved =
            t.localPosition() != Vec3{} || t.localScale() != Vec3{1, 1, 1} || t.rotation().EulerAngles() != Vec3{};
        EXPECT_EQ(moved, c.moves) << c.loop;
        // Unscaled time has advanced 0.2 s, and five times that is 1, so the scale is 1 plus the
        // sine of 1, about 1.84 on each axis.
        if (c.loop == ScaleTimeIndependent)
            ExpectNear(t.localScale(), Vec3{1, 1, 1} + Vec3{1, 1, 1} * std::sin(1.0f), "pulse");
    }
}

} // namespace
} // namespace Loomwork::Modules::AnimationSystem
