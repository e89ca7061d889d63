/*
 * Drives a SoundManager in a test runtime and reads the results back from the audio service: play
 * counts, the last play's clip, pitch and mute flag, and the peak of the output. The fixture sets
 * up an ambient and an effects setting before a test body runs, and SetUpSound then builds the
 * manager over two sources. Sounds are started by name, by Click, by a SoundData itself or by a
 * separate feedback player. The checks on the settings expect a setting to mute its sounds without
 * stopping them.
 */
#include "modules/sound/sound_manager.h"

#include "core/game_manager.h"
#include "core/loomwork_time_manager.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/effects/feedback_player.h"
#include "engine/platform/report_sections.h"
#include "modules/save_value/save_value_bool.h"
#include "support/framework_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Loomwork::Modules::SoundSystem {
namespace {

using SaveValueSystem::SaveValueBool;

// The object's own name and the name used for playing are separate: "Win" gives an object named
// "SoundWin" that TryPlay finds as "Win". SetName has to come first, because soundName is moved
// from on the next line.
std::shared_ptr<SoundData> MakeSound(std::string soundName, std::string clip)
{
    auto sound = std::make_shared<SoundData>();
    sound->SetName("Sound" + soundName);
    sound->soundName = std::move(soundName);
    sound->clip = std::move(clip);
    return sound;
}

// The setting still needs Setup with a save store; initValue is what it holds when nothing is
// saved under its id.
std::shared_ptr<SaveValueBool> MakeSetting(std::string id, bool initValue)
{
    auto setting = std::make_shared<SaveValueBool>();
    setting->itemID = std::move(id);
    setting->initValue = initValue;
    return setting;
}

// The three pointers stay null until SetUpSound runs, so a test calls it before touching them.
// GoogleTest builds a new fixture object for each test, so the two settings are new each time and
// both start on.
class SoundManagerTest : public Testing::FrameworkTest {
protected:
    SoundManager* sound = nullptr;
    Engine::AudioSource* sfx = nullptr;
    Engine::AudioSource* ambient = nullptr;
    std::shared_ptr<SaveValueBool> ambientOn = MakeSetting("Ambient", true);
    std::shared_ptr<SaveValueBool> sfxOn = MakeSetting("Sfx", true);

    void SetUp() override
    {
        FrameworkTest::SetUp();
        // As the saved values' manager would, before any scene plays a sound.
        ambientOn->Setup(Save());
        sfxOn->Setup(Save());
    }

    // The manager with its two sources as the splash scene would hold it, set up by hand and
    // started one frame later.
    void SetUpSound(std::vector<std::shared_ptr<SoundData>> sounds = {MakeSound("Win", "Win"),
                                                                      MakeSound("Lose", "Lose")})
    {
        Engine::GameObject* root = Create("Sound");
        sfx = Create("Sfx", root)->AddComponent<Engine::AudioSource>();
        ambient = Create("Ambient", root)->AddComponent<Engine::AudioSource>();
        ambient->SetClip("Ambient");
        sound = root->AddComponent<SoundManager>();
        // The manager's fields are filled before Setup and the first frame; sources or settings
        // still unset by then are logged as errors, as the missing configuration test shows.
        sound->sfxAudioSource = sfx;
        sound->ambientAudioSource = ambient;
        sound->click = MakeSound("Click", "Click");
        sound->allSounds = std::move(sounds);
        sound->ambientSettings = ambientOn;
        sound->sfxSoundSettings = sfxOn;
        sound->Setup(InactiveRoot());
        StepFrames(1);
    }
    Engine::Audio& audio() { return runtime().Service<Engine::Audio>(); }
    // Needs at least one earlier play, since back() on an empty list is undefined. It returns the
    // newest play from any source, so read it right after the call under test.
    const Engine::AudioPlay& LastPlay() { return audio().RecentPlays().back(); }
};

TEST_F(SoundManagerTest, KnownNamesPlayAsOverlappingOneShotsAndUnknownOnesDoNothing)
{
    SetUpSound();
    EXPECT_EQ(SoundManager::Instance, sound);
    // The ambient track has already started in SetUpSound, so plays are counted from here and not
    // from zero.
    std::uint64_t before = audio().PlayTotal();
    sound->TryPlay("Win");
    sound->TryPlay("Win");
    ASSERT_EQ(audio().PlayTotal(), before + 2);
    EXPECT_TRUE(LastPlay().oneShot);
    EXPECT_EQ(LastPlay().clip, "Win");
    EXPECT_GE(LastPlay().pitch, 0.75f);
    EXPECT_LE(LastPlay().pitch, 1.25f);

    // Drops the lines logged during set-up, so the check below proves that an unknown name logs
    // nothing at all.
    log().Clear();
    sound->TryPlay("Nope");
    sound->TryPlay("win"); // names are exact
    EXPECT_EQ(audio().PlayTotal(), before + 2);
    EXPECT_TRUE(log().Lines().empty());
}

// SetUpSound gives the ambient source a clip but never calls Play on it, so the single play
// counted here was started without the test's help.
TEST_F(SoundManagerTest, TheAmbientTrackLoopsFromSetUp)
{
    SetUpSound();
    EXPECT_TRUE(ambient->loop());
    EXPECT_TRUE(ambient->playOnEnable());
    EXPECT_EQ(audio().PlayCount("Ambient"), 1);
    EXPECT_TRUE(ambient->IsPlaying());
}

TEST_F(SoundManagerTest, ASoundIsSkippedWhenInactiveOrWithoutClipAndKeepsThePitchWhenNotRandom)
{
    // This one has a usable clip, so only isActive can be what keeps it from playing.
    auto inactive = MakeSound("Inactive", "Hit");
    inactive->isActive = false;
    auto silent = MakeSound("Silent", "");
    auto missing = MakeSound("Missing", "NoSuchClip");
    auto steady = MakeSound("Steady", "Merge");
    steady->randomPitch = false;
    steady->volume = 0.5f;
    SetUpSound({inactive, silent, missing, steady});
    std::uint64_t before = audio().PlayTotal();
    for (const char* name : {"Inactive", "Silent", "Missing"}) sound->TryPlay(name);
    EXPECT_EQ(audio().PlayTotal(), before);

    // 1.4 lies outside the 0.75 to 1.25 expected of a random pitch, so a match below cannot come
    // from a lucky draw.
    sfx->SetPitch(1.4f);
    sound->TryPlay("Steady");
    EXPECT_FLOAT_EQ(LastPlay().pitch, 1.4f);
    EXPECT_FLOAT_EQ(LastPlay().volume, 0.5f);
    steady->PlayOneShot(nullptr); // no source: nothing
    // Only the TryPlay above counted; the call without a source left the number at 1.
    EXPECT_EQ(steady->PlayCount(), 1);
}

struct GateCase {
    bool ambientValue, sfxValue;
    bool settingsFirst; // the saved values are loaded before the manager is set up
};

class SoundGateTest : public SoundManagerTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(SoundGateTest, EachSourceIsMutedByItsOwnSetting)
{
    const GateCase& c = GetParam();
    // The fixture's SetUp has already loaded both settings as on, before these values were saved.
    // They take effect only when Setup runs again, either before the manager exists or after it
    // has started. In the second order the manager first sees true and has to follow the change,
    // so GateCase{false, true, false} ends with the ambient source muted and the effects source
    // not.
    Save().SetBool("SaveItemKeyBoolAmbient", c.ambientValue);
    Save().SetBool("SaveItemKeyBoolSfx", c.sfxValue);
    if (c.settingsFirst) {
        ambientOn->Setup(Save());
        sfxOn->Setup(Save());
    }
    SetUpSound();
    if (!c.settingsFirst) {
        ambientOn->Setup(Save());
        sfxOn->Setup(Save());
    }
    EXPECT_EQ(ambient->mute(), !c.ambientValue);
    EXPECT_EQ(sfx->mute(), !c.sfxValue);

    sound->Click(); // started even on a muted source
    EXPECT_EQ(LastPlay().clip, "Click");
    EXPECT_EQ(LastPlay().muted, !c.sfxValue);
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundGateTest,
                         ::testing::Values(GateCase{true, true, true}, GateCase{false, true, true},
                                           GateCase{true, false, true}, GateCase{false, false, false},
                                           GateCase{false, true, false}, GateCase{true, false, false}));

TEST_F(SoundManagerTest, FlippingTheAmbientSettingMutesTheRunningLoopWithoutRestartingIt)
{
    SetUpSound();
    ambientOn->SetValue(false);
    EXPECT_TRUE(ambient->mute());
    EXPECT_TRUE(ambient->IsPlaying());
    ambientOn->Toggle();
    EXPECT_FALSE(ambient->mute());
    // Still the one play from set-up: muting and unmuting did not start the loop a second time.
    EXPECT_EQ(audio().PlayCount("Ambient"), 1);
    sfxOn->SetValue(false);
    EXPECT_TRUE(sfx->mute());
    EXPECT_FALSE(ambient->mute());
}

// The effects source was unmuted when the manager was disabled and stays so, although its setting
// goes to false.
TEST_F(SoundManagerTest, ADisabledManagerStopsFollowingTheSettings)
{
    SetUpSound();
    sound->SetEnabled(false);
    sfxOn->SetValue(false);
    EXPECT_FALSE(sfx->mute());
    sound->SetEnabled(true);
    sfxOn->SetValue(false);
    EXPECT_FALSE(sfx->mute()) << "it does not subscribe again";
}

TEST_F(SoundManagerTest, OfTwoSoundsWithOneNameTheFirstListedPlaysAndTheSecondIsReported)
{
    auto first = MakeSound("Hit", "Hit");
    auto second = MakeSound("Hit", "Shoot");
    // Changes the object's name only; the sound name is still "Hit", so the clash remains. The
    // differing clips, Hit and Shoot, then tell which of the two was played.
    second->SetName("SoundHitLoud");
    SetUpSound({first, second});
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning, "two sounds are named \"Hit\""));
    sound->TryPlay("Hit");
    EXPECT_EQ(LastPlay().clip, "Hit");
    EXPECT_EQ(second->PlayCount(), 0);
}

TEST_F(SoundManagerTest, MissingConfigurationIsReportedAndNothingBreaks)
{
    Engine::GameObject* root = Create("Bare Sound");
    auto* bare = root->AddComponent<SoundManager>();
    // The empty entry comes first, so its error has to carry index 0 and the list still holds a
    // valid sound after it.
    bare->allSounds = {nullptr, MakeSound("Win", "Win")};
    bare->Setup(InactiveRoot());
    StepFrames(1);
    for (const char* what :
         {"allSounds[0] names no sound", "sfxAudioSource is not set", "ambientAudioSource is not set",
          "ambientSettings is not set", "sfxSoundSettings is not set"})
        EXPECT_TRUE(log().Contains(Engine::LogLevel::Error, what)) << what;
    bare->TryPlay("Win");
    bare->Click();
    MakeSound("Win", "Win")->Play(); // through the manager's missing source
    EXPECT_TRUE(audio().RecentPlays().empty());
}

TEST_F(SoundManagerTest, TheReportCountsPlaysPerSoundName)
{
    SetUpSound();
    sound->TryPlay("Win");
    sound->TryPlay("Win");
    sound->Click();
    sound->allSounds[1]->Play();
    sfxOn->SetValue(false);
    sound->TryPlay("Win");
    nlohmann::json report;
    runtime().Service<Engine::ReportSections>().Fill(report);
    // The counts at the top go by sound name and include muted plays: Win is 3, two heard and one
    // after the setting went off. Under "effects" the plays are split by clip, so heard is 2 + 1 +
    // 1 = 4 and muted is 1. The ambient loop appears in neither.
    EXPECT_EQ(report["sounds"], (nlohmann::json{{"Win", 3},
                                                {"Lose", 1},
                                                {"Click", 1},
                                                {"effects",
                                                 {{"heard", 4},
                                                  {"muted", 1},
                                                  {"clips",
                                                   {{"Win", {{"heard", 2}, {"muted", 1}}},
                                                    {"Lose", {{"heard", 1}, {"muted", 0}}},
                                                    {"Click", {{"heard", 1}, {"muted", 0}}}}}}}}));
}

// A feedback player on its own object, as a cannon holds one for its volleys.
Engine::FeedbackPlayer* MakeShot(Engine::Runtime& runtime)
{
    auto* player = runtime.CreateObject("Cannon")->AddComponent<Engine::FeedbackPlayer>();
    Engine::FeedbackStep step;
    step.clip = "Shoot";
    step.volume = 0.5f;
    player->steps = {step};
    return player;
}

TEST_F(SoundManagerTest, TheEffectsSettingSilencesFeedbackSoundsAtOnceAndTheNextOnes)
{
    SetUpSound();
    // LastPeak measures the whole output, so a running ambient loop would hide whether the effects
    // are silent.
    ambientOn->SetValue(false); // only the effects are heard
    Engine::FeedbackPlayer* shot = MakeShot(runtime());
    shot->Play();
    StepSeconds(0.03f);
    EXPECT_GT(audio().LastPeak(), 0.01f);

    sfxOn->SetValue(false); // the shot still sounds, unheard from now on
    StepSeconds(0.03f);
    EXPECT_EQ(audio().LastPeak(), 0);
    ASSERT_FALSE(audio().Voices().empty());
    shot->Play();
    sound->Click();
    EXPECT_TRUE(LastPlay().muted);
    StepSeconds(0.03f);
    EXPECT_EQ(audio().LastPeak(), 0);

    sfxOn->SetValue(true);
    StepSeconds(0.5f); // every shot so far has ended
    shot->Play();
    EXPECT_FALSE(LastPlay().muted);
    StepSeconds(0.03f);
    EXPECT_GT(audio().LastPeak(), 0.01f);

    // Whether a play counts as heard or muted is settled when it starts. The first shot stays
    // heard although it was silenced midway, and the last makes 2; the one fired while the setting
    // was off is the muted one.
    const auto& shots = audio().BusPlays(Engine::EffectsBus).at("Shoot");
    EXPECT_EQ(shots.heard, 2u);
    EXPECT_EQ(shots.muted, 1u);
    EXPECT_EQ(audio().BusPlays(Engine::EffectsBus).at("Click").muted, 1u);
}

TEST_F(SoundManagerTest, TheAmbientSettingSilencesAndBringsBackTheLoopAtOnceEvenWhilePaused)
{
    SetUpSound();
    Create("Time")->AddComponent<Core::LoomworkTimeManager>()->Setup(InactiveRoot());
    auto* game = Create("Game Manager")->AddComponent<Core::GameManager>();
    game->StartGame();
    game->Pause();
    // Makes sure the pause really stopped game time, or the peaks below would prove nothing about
    // a paused game.
    ASSERT_EQ(runtime().time().timeScale, 0);
    StepSeconds(0.05f);
    EXPECT_GT(audio().LastPeak(), 0.01f);
    // The setting starts on, so beginning with false makes each of the four passes a real change.
    for (bool on : {false, true, false, true}) {
        ambientOn->SetValue(on);
        StepSeconds(0.05f);
        // Checks both directions: with the setting on the peak must exceed 0.01, and with it off
        // it must not.
        EXPECT_EQ(audio().LastPeak() > 0.01f, on) << "ambient " << on;
        EXPECT_TRUE(ambient->IsPlaying());
    }
    EXPECT_EQ(audio().PlayCount("Ambient"), 1) << "never restarted";
}

} // namespace
} // namespace Loomwork::Modules::SoundSystem
