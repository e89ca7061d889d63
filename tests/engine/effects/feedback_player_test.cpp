// The feedback player: each step waits for its delay, shows its effect, and leaves its target
// exactly at rest; Stop and a second play put things back; authored steps find their targets.

#include "engine/effects/feedback_player.h"

#include "engine/audio/audio.h"
#include "engine/content/object_builder.h"
#include "engine/core/game_object.h"
#include "engine/platform/engine_types.h"
#include "engine/platform/run_flags.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "support/headless_fixture.h"

#include <functional>
#include <vector>

namespace Engine {
namespace {

// Uneven starting values: an effect that ended at zero, at scale one or at white instead of the
// saved state would not pass as being at rest.
constexpr Color Rest{0.2f, 0.4f, 0.6f, 1};
constexpr Vec3 CameraRest{0.5f, -1, -10};
constexpr Vec3 BoardScale{1, 2, 1};

class FeedbackPlayerTest : public Testing::HeadlessTest {
protected:
    Camera* camera = nullptr;
    SpriteRenderer* sprite = nullptr;
    GameObject* board = nullptr;
    FeedbackPlayer* player = nullptr;

    void SetUp() override
    {
        SetupEngine(runtime());
        camera = Create("Main Camera")->AddComponent<Camera>();
        camera->transform().SetLocalPosition(CameraRest);
        board = Create("Board");
        board->transform().SetLocalScale(BoardScale);
        sprite = board->AddComponent<SpriteRenderer>();
        sprite->color = Rest;
        player = Create("Player")->AddComponent<FeedbackPlayer>();
    }

    // Fills in the settings of all the kinds at once, so a test picks an effect by its kind alone.
    // The sprite and the board are the fixture's own, which is what the check for rest looks at.
    FeedbackStep Step(FeedbackKind kind, float delay = 0, float duration = 0.3f)
    {
        FeedbackStep s;
        s.kind = kind;
        s.delay = delay;
        s.duration = duration;
        s.clip = "Hit";
        s.volume = 0.5f;
        s.amplitude = 0.2f;
        s.sprite = sprite;
        s.color = Color::White();
        s.target = board;
        s.punch = {0.5f, 0.5f, 0};
        s.strength = 0.5f;
        return s;
    }
    // The count adds up over a whole test, so a test that plays in rounds has to compare it with
    // an earlier value.
    int Hits() { return runtime().Service<Audio>().PlayCount("Hit"); }
    Audio& audio() { return runtime().Service<Audio>(); }
    // Compares with == and no tolerance of its own, since an effect has to put the starting value
    // back and not merely come near it.
    bool AllAtRest() const
    {
        return camera->transform().localPosition() == CameraRest && sprite->color == Rest &&
               board->transform().localScale() == BoardScale;
    }
};

TEST_F(FeedbackPlayerTest, EachStepWaitsForItsDelayThenPlaysAndEndsExactlyAtRest)
{
    // The haptic case recognises its effect by a log line that is written only in debug mode.
    runtime().Service<RunFlags>().debug = true;
    struct Case {
        FeedbackKind kind;
        std::function<bool()> happened;
    };
    // Captured by reference in the sound case and set anew each round, so that only this round's
    // sound counts.
    int hitsBefore = 0;
    const std::vector<Case> cases = {
        {FeedbackKind::Sound, [&] { return Hits() == hitsBefore + 1; }},
        {FeedbackKind::CameraShake, [&] { return camera->transform().localPosition() != CameraRest; }},
        {FeedbackKind::Flash, [&] { return sprite->color != Rest; }},
        {FeedbackKind::ScalePunch, [&] { return board->transform().localScale() != BoardScale; }},
        {FeedbackKind::Haptic, [&] { return log().Contains(LogLevel::Info, "Haptic 0.5"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FeedbackKindNames[int(c.kind)]);
        // Drops the lines of earlier rounds, so the haptic check can only match what this round
        // writes.
        log().Clear();
        hitsBefore = Hits();
        player->steps = {Step(c.kind, 0.3f)};
        player->Play();
        EXPECT_TRUE(player->isPlaying());
        // The delay and the duration are 0.3 s each, so the effect runs from 0.3 to 0.6. The
        // checks fall at 0.25, before it starts, at 0.4, in the middle, and at 0.7, after its end.
        StepSeconds(0.25f);
        EXPECT_FALSE(c.happened()) << "before its delay";
        StepSeconds(0.15f);
        EXPECT_TRUE(c.happened()) << "after its delay";
        StepSeconds(0.3f);
        EXPECT_FALSE(player->isPlaying());
        EXPECT_TRUE(AllAtRest()) << "camera " << camera->transform().localPosition().x << ", colour r "
                                 << sprite->color.r << ", scale x " << board->transform().localScale().x;
    }
    // The sound round was the only one to play audio, so the latest entry carries the volume set
    // in the step.
    EXPECT_NEAR(audio().RecentPlays().back().volume, 0.5f, 1e-6f);
    EXPECT_TRUE(audio().RecentPlays().back().oneShot);
}

TEST_F(FeedbackPlayerTest, StepsOfOnePlayRunSideBySideAndHapticsLogOnlyInDebugMode)
{
    player->steps = {Step(FeedbackKind::Flash), Step(FeedbackKind::ScalePunch), Step(FeedbackKind::Sound, 0.1f),
                     Step(FeedbackKind::Haptic)};
    player->Play();
    StepSeconds(0.12f); // off the punch's zero crossings
    EXPECT_NE(sprite->color, Rest);
    EXPECT_NE(board->transform().localScale(), BoardScale);
    // The sound's delay of 0.1 s is over while the flash and the punch are still running, so steps
    // do not wait for one another.
    EXPECT_EQ(Hits(), 1);
    EXPECT_FALSE(log().Contains("Haptic")) << "not in debug mode";
    StepSeconds(0.3f);
    EXPECT_TRUE(AllAtRest());
    // Counts calls to Play, not steps: four steps in one play make one.
    EXPECT_EQ(player->playCount(), 1);
}

TEST_F(FeedbackPlayerTest, StopAndPlayingAgainMidEffectLeaveEverythingAtRest)
{
    player->steps = {Step(FeedbackKind::CameraShake), Step(FeedbackKind::Flash), Step(FeedbackKind::ScalePunch),
                     Step(FeedbackKind::Sound, 0.2f)};
    player->Play();
    StepSeconds(0.1f);
    ASSERT_FALSE(AllAtRest());
    player->Stop();
    EXPECT_TRUE(AllAtRest()) << "at once";
    EXPECT_FALSE(player->isPlaying());
    // Goes well past 0.2 s, when the sound would have been due if Stop had left it waiting.
    StepSeconds(0.4f);
    EXPECT_EQ(Hits(), 0) << "a waiting step is dropped";
    EXPECT_TRUE(AllAtRest());

    // A second play in the middle of the first must not take the tinted, stretched, shaken state as rest.
    player->Play();
    StepSeconds(0.1f);
    player->Play();
    StepSeconds(0.15f);
    player->Play();
    StepSeconds(0.5f);
    EXPECT_TRUE(AllAtRest());
    // The plays start at 0, 0.1 and 0.25 s and their sounds are due at 0.2, 0.3 and 0.45. All
    // three are heard, so playing again, unlike Stop, does not drop the steps still waiting from
    // an earlier play.
    EXPECT_EQ(Hits(), 3);
}

TEST_F(FeedbackPlayerTest, AuthoredStepsFindTheirTargetsAndAStepWithoutOneWarnsOnce)
{
    auto roots = BuildObjects(runtime(), "feedback.json", nlohmann::json::parse(R"([
        { "name": "Tile", "scale": [2, 2, 1],
          "components": [ { "type": "SpriteRenderer", "color": "#336699" } ] },
        { "name": "Player", "components": [ { "type": "FeedbackPlayer", "steps": [
            { "kind": "ScalePunch", "target": {"ref": "Tile"}, "punch": [0.2, 0.2, 0], "duration": 0.2 },
            { "kind": "Flash", "sprite": {"ref": "Tile", "component": "SpriteRenderer"}, "color": "#FFFFFF",
              "duration": 0.2, "delay": 0.05 },
            { "kind": "Sound", "clip": "Hit", "volume": 0.8 } ] } ] }
    ])"));
    // The roots come back in the order in which they are written: the tile first, then the player.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(log().Count(LogLevel::Error), 0u);
    auto* tile = roots[0];
    auto* tileSprite = tile->GetComponent<SpriteRenderer>();
    // Read from the built sprite, so the later check does not depend on how the colour text is
    // converted.
    Color tileRest = tileSprite->color;
    auto* authored = roots[1]->GetComponent<FeedbackPlayer>();
    ASSERT_EQ(authored->steps.size(), 3u);
    authored->Play();
    // At 0.12 s the punch, from 0 to 0.2, and the flash, from 0.05 to 0.25, are both under way;
    // the next step of 0.3 s goes past the end of both.
    StepSeconds(0.12f);
    EXPECT_NE(tile->transform().localScale(), Vec3(2, 2, 1));
    EXPECT_NE(tileSprite->color, tileRest);
    EXPECT_EQ(Hits(), 1);
    StepSeconds(0.3f);
    EXPECT_EQ(tile->transform().localScale(), Vec3(2, 2, 1));
    EXPECT_EQ(tileSprite->color, tileRest);

    // No sprite set and none on the player's object: skipped, one warning however often it plays.
    player->steps = {Step(FeedbackKind::Flash)};
    // This is the fixture's player, not the authored one, though both objects are named Player.
    player->steps[0].sprite = nullptr;
    player->Play();
    player->Play();
    // The log has not been cleared in this test, so this also requires that building and playing
    // the authored steps gave no warning.
    EXPECT_EQ(log().Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "FeedbackPlayer on 'Player', step 0: Flash has no sprite"));
}

} // namespace
} // namespace Engine
