/*
 * Drives the root manager through its life in a test runtime: creation, duplicate roots, debug
 * flags, settings, focus loss, quitting, the reload shortcut and scene loads. Managed components
 * in the tree and a ChannelRecorder on the event channels can write into one journal, so the order
 * between set-up, saving and broadcasts is compared as a single list. Creating the first root
 * empties the channels, so a test that wants to listen makes its recorder after the root.
 * Destruction is checked after a frame has been stepped.
 */
#include "core/loomwork_manager.h"

#include "core/core_types.h"
#include "core/game_flow_recorder.h"
#include "core/loomwork_time_manager.h"
#include "core/scene_loader.h"
#include "engine/content/scene_manager.h"
#include "engine/content/type_registry.h"
#include "engine/platform/application.h"
#include "engine/platform/run_flags.h"
#include "support/framework_fixture.h"

#include "engine/ui/canvas_group.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace Loomwork::Core {
namespace {

using Testing::ChannelRecorder;
using Testing::Journal;

constexpr const char* SettingsMissing =
    "Settings Not found in resources folder!, please insure you have the Loomwork settings in the resources folder";

// A framework manager that notes when it is set up and saved.
class Managed : public Engine::Component, public ISetup, public ISave {
    KORVEND_COMPONENT(Managed)
public:
    Journal* journal = nullptr;
    std::string label;
    void Setup(LoomworkManager&) override { journal->push_back("setup:" + label); }
    void Save() override { journal->push_back("save:" + label); }
};

class LoomworkManagerTest : public Testing::FrameworkTest {
protected:
    Journal journal;

    // The journal pointer starts null and Setup writes through it, so both fields must be filled
    // before the root sets its tree up. Calling this from the CreateRoot callback does that.
    Managed* AddManaged(Engine::GameObject& object, std::string label)
    {
        auto* managed = object.AddComponent<Managed>();
        managed->journal = &journal;
        managed->label = std::move(label);
        return managed;
    }
    // root: Managed "root"; children A (Managed "a"), B inactive (Managed "b", child B1 with "b1"), C ("c").
    LoomworkManager* CreateTree(const std::function<void(LoomworkManager&)>& configure = {})
    {
        return CreateRoot([&](Engine::GameObject& root) {
            if (configure) configure(*root.GetComponent<LoomworkManager>());
            AddManaged(root, "root");
            AddManaged(*Create("A", &root), "a");
            Engine::GameObject* b = Create("B", &root);
            // Switched off before its managers are added, so both b and b1 sit in an inactive
            // branch while the tree is set up.
            b->SetActive(false);
            AddManaged(*b, "b");
            AddManaged(*Create("B1", b), "b1");
            AddManaged(*Create("C", &root), "c");
        });
    }
    // Counts lines whose whole text matches, not ones that merely contain it. The cast lets this
    // const method reach log() through a non-const fixture.
    std::size_t CountLines(std::string_view text) const
    {
        auto& lines = const_cast<LoomworkManagerTest*>(this)->log().Lines();
        return std::size_t(std::count_if(lines.begin(), lines.end(), [&](auto& l) { return l.text == text; }));
    }
    // A one-object scene "Level" in the build list, opened now.
    void OpenLevelScene()
    {
        WriteContent("build.json", R"({ "scenes": ["Level"] })");
        WriteContent("scenes/Level.json", R"({ "objects": [ { "name": "Thing" } ] })");
        // A failed ASSERT returns from this helper alone; the calling test would carry on.
        ASSERT_NE(runtime().Service<Engine::SceneManager>().LoadScene("Level"), nullptr);
    }
};

TEST_F(LoomworkManagerTest, CreationSetsUpEveryManagerBelowItInTreeOrderInactiveOnesIncluded)
{
    Journal early;
    ChannelRecorder registeredBefore(early);
    LoomworkManager* root = CreateTree([](LoomworkManager& m) { m.frameRate = 30; });

    EXPECT_EQ(journal, (Journal{"setup:root", "setup:a", "setup:b", "setup:b1", "setup:c"}));
    EXPECT_EQ(LoomworkManager::Instance, root);
    EXPECT_EQ(root->gameObject().scene(), &runtime().survivors());
    EXPECT_EQ(runtime().time().targetFrameRate, 30);
    EXPECT_TRUE(LoomworkManager::DebugMode());
    EXPECT_TRUE(LoomworkManager::DebugControl());
    // The reset dropped what listened before; the time manager was added to the root and set up.
    EXPECT_TRUE(GameStateEvent::listeners().empty());
    EXPECT_TRUE(GameActionEvent::listeners().empty());
    ASSERT_NE(LoomworkTimeManager::Instance, nullptr);
    EXPECT_EQ(&LoomworkTimeManager::Instance->gameObject(), &root->gameObject());
    // Five Managed components plus the added time manager make six to set up; the time manager is
    // not among those to save, which leaves five.
    EXPECT_EQ(root->Setups().size(), 6u);
    EXPECT_EQ(root->Saves().size(), 5u);
}

TEST_F(LoomworkManagerTest, ASecondManagerDestroysItsWholeObjectAndTouchesNothing)
{
    LoomworkManager* first = CreateRoot([&](Engine::GameObject& o) {
        auto* m = o.GetComponent<LoomworkManager>();
        m->frameRate = 50;
        m->debugMode = m->debugControl = false;
        AddManaged(o, "first");
    });
    ChannelRecorder listening(journal);
    LoomworkManager* second = CreateRoot([&](Engine::GameObject& o) {
        o.GetComponent<LoomworkManager>()->frameRate = 20;
        AddManaged(*Create("Child", &o), "second");
    });
    Engine::Ref<Engine::GameObject> secondObject(&second->gameObject());

    EXPECT_EQ(LoomworkManager::Instance, first);
    // The child of the second root was not set up: its label is missing from the journal.
    EXPECT_EQ(journal, (Journal{"setup:first"}));
    EXPECT_EQ(runtime().time().targetFrameRate, 50);
    EXPECT_FALSE(LoomworkManager::DebugMode());
    EXPECT_EQ(GameActionEvent::listeners().size(), 1u); // not reset again
    StepFrames(1);
    EXPECT_FALSE(secondObject);
    runtime().NotifyFocus(false); // only the first saves
    EXPECT_EQ(journal, (Journal{"setup:first", "action:LostFocus", "save:first", "action:Save"}));
}

// Each expected flag is its authored value or runDebug: false and false with runDebug true gives
// true and true.
struct FlagCase {
    bool mode, control, runDebug;
    bool expectMode, expectControl;
};

TEST_F(LoomworkManagerTest, DebugFlagsCopyTheAuthoredValuesAndTheProgramsDebugForcesBothOn)
{
    const FlagCase table[] = {
        {true, false, false, true, false},
        {false, true, false, false, true},
        {false, false, false, false, false},
        {false, false, true, true, true},
    };
    for (const FlagCase& c : table) {
        SCOPED_TRACE(std::to_string(c.mode) + std::to_string(c.control) + std::to_string(c.runDebug));
        // Set before the root is created, since creation is when the flags are worked out.
        runtime().Service<Engine::RunFlags>().debug = c.runDebug;
        LoomworkManager* root = CreateRoot([&](Engine::GameObject& o) {
            auto* m = o.GetComponent<LoomworkManager>();
            m->debugMode = c.mode;
            m->debugControl = c.control;
        });
        EXPECT_EQ(LoomworkManager::DebugMode(), c.expectMode);
        EXPECT_EQ(LoomworkManager::DebugControl(), c.expectControl);
        // A root left alive would make the next case's root a duplicate, which destroys itself and
        // leaves the flags as they were. The frame lets the destruction finish, so Instance is
        // null again.
        runtime().Destroy(&root->gameObject());
        StepFrames(1);
        EXPECT_EQ(LoomworkManager::Instance, nullptr);
    }
}

TEST_F(LoomworkManagerTest, MissingSettingsAreReportedAtSetUpAndOnEveryLaterReadWhileAllElseGoesOn)
{
    UseEmptyContent();
    LoomworkManager* root = CreateTree();
    EXPECT_EQ(CountLines(SettingsMissing), 1u);
    EXPECT_EQ(journal.size(), 5u); // every manager was still set up
    EXPECT_EQ(root->Settings(), nullptr);
    EXPECT_EQ(root->Settings(), nullptr);
    // One report came from set-up and one from each of the two reads above, so a failed lookup is
    // not remembered. OpenPrivacyPolicy reads once more and brings the count to four.
    EXPECT_EQ(CountLines(SettingsMissing), 3u);
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Error, SettingsMissing));

    root->OpenPrivacyPolicy();
    EXPECT_EQ(CountLines(SettingsMissing), 4u);
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning, "No privacy policy to open"));
    EXPECT_EQ(runtime().Service<Engine::Application>().lastOpenedUrl(), "");
}

TEST_F(LoomworkManagerTest, SettingsComeFromTheContentFileWithDefaultsForWhatItLeavesOut)
{
    RegisterCoreTypes(runtime().Service<Engine::TypeRegistry>());
    // Only privacyPolicy is given; the game name and Facebook link checked below must come out as
    // defaults.
    WriteContent("assets/Settings.json",
                 R"({ "type": "LoomworkSettings", "fields": { "privacyPolicy": "https://korvend.example/privacy" } })");
    LoomworkManager* root = CreateRoot();
    auto settings = root->Settings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->PrivacyPolicy(), "https://korvend.example/privacy");
    EXPECT_EQ(settings->GameName(), "Game Name");
    EXPECT_EQ(settings->FacebookLink(), LoomworkSettings::PlaceholderAddress);
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
    root->OpenPrivacyPolicy();
    EXPECT_EQ(runtime().Service<Engine::Application>().lastOpenedUrl(), "https://korvend.example/privacy");
}

TEST_F(LoomworkManagerTest, LosingFocusBroadcastsThenSavesInTreeOrderThenBroadcastsSave)
{
    CreateTree();
    // Made after the tree, because creating the root clears the channels; the journal is then
    // emptied of the five set-up entries.
    ChannelRecorder listening(journal);
    journal.clear();
    runtime().NotifyFocus(false);
    EXPECT_EQ(journal,
              (Journal{"action:LostFocus", "save:root", "save:a", "save:b", "save:b1", "save:c", "action:Save"}));
    // This line depends on debug mode, which is on for a root whose flags were left alone.
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Info, "<color=White>Save</color>"));

    journal.clear();
    // Regaining focus is broadcast but triggers no save.
    runtime().NotifyFocus(true);
    EXPECT_EQ(journal, (Journal{"action:RegainFocus"}));

    // A manager destroyed since set-up is skipped, not called through a dangling pointer.
    runtime().Destroy(runtime().Find("A"));
    StepFrames(1);
    journal.clear();
    // Quitting saves in the same tree order and ends with the Save broadcast, but has no LostFocus
    // before it. The managers in the inactive branch are still saved.
    runtime().NotifyQuit();
    EXPECT_EQ(journal, (Journal{"save:root", "save:b", "save:b1", "save:c", "action:Save"}));
}

TEST_F(LoomworkManagerTest, SaveWritesItsDebugLineOnlyInDebugMode)
{
    LoomworkManager* root = CreateRoot();
    // Applied after creation, which would otherwise put the authored flags back; clearing the log
    // then drops whatever set-up wrote.
    LoomworkManager::SetDebugFlags(false, false);
    log().Clear();
    root->Save();
    EXPECT_TRUE(log().Lines().empty());
}

// The reloads field is read as yes or no: any value but zero expects the same two journal entries.
struct ReloadKeyCase {
    bool control;
    std::vector<Engine::Key> keys;
    int reloads;
};

TEST_F(LoomworkManagerTest, ShiftRReloadsTheSceneOnceOnlyWithDebugControl)
{
    using Engine::Key;
    OpenLevelScene();
    // Without this asset, set-up would log the missing-settings error and spoil the error count at
    // the end.
    AddAsset<LoomworkSettings>("Settings");
    CreateRoot([](Engine::GameObject& o) {
        o.AddComponent<Modules::SceneLoaderSystem::SceneLoader>()->canvasGroup = o.AddComponent<Engine::CanvasGroup>();
    });
    ChannelRecorder listening(journal);
    const ReloadKeyCase table[] = {
        {true, {Key::LeftShift, Key::R}, 1},
        {true, {Key::R}, 0},
        {true, {Key::LeftShift, Key::S}, 0},
        {false, {Key::LeftShift, Key::R}, 0},
    };
    for (const ReloadKeyCase& c : table) {
        SCOPED_TRACE(std::to_string(c.control) + " " + std::to_string(c.keys.size()));
        // Creation copied the authored flags, so each case overrides them on the live root.
        LoomworkManager::SetDebugFlags(false, c.control);
        journal.clear();
        PressKeys(c.keys);
        StepSeconds(0.55f); // the loader's cover fade
        StepFrames(4);      // the load takes three frames
        // Cases that expect no reload wait just as long, so one that started by mistake would
        // still show up in the journal.
        Journal expected;
        if (c.reloads) expected = {"action:ReloadCurrentScene", "action:SceneLoaded"};
        EXPECT_EQ(journal, expected);
    }
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
}

TEST_F(LoomworkManagerTest, SceneLoadsAreAnnouncedWhileTheManagerIsEnabled)
{
    OpenLevelScene();
    LoomworkManager* root = CreateRoot();
    ChannelRecorder listening(journal);
    auto& scenes = runtime().Service<Engine::SceneManager>();
    // The root lives in the survivors scene, so replacing the open scene with a Single load leaves
    // it in place to announce both loads.
    scenes.LoadScene("Level");
    scenes.LoadScene("Level", Engine::LoadSceneMode::Additive);
    EXPECT_EQ(journal, (Journal{"action:SceneLoaded", "action:SceneLoaded"}));
    EXPECT_TRUE(
        log().Contains(Engine::LogLevel::Info, "On Scene Loaded <color=White>Level</color> load mode => Single"));
    EXPECT_TRUE(
        log().Contains(Engine::LogLevel::Info, "On Scene Loaded <color=White>Level</color> load mode => Additive"));

    // An inactive root must not announce: the scene is loaded again below and the journal stays
    // empty.
    root->gameObject().SetActive(false);
    journal.clear();
    scenes.LoadScene("Level");
    EXPECT_TRUE(journal.empty());
}

} // namespace
} // namespace Loomwork::Core
