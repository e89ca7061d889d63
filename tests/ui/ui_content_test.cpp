// The interface's components as scene files author them: loaded by name with their fields, and
// working together once loaded.

#include "ui_fixture.h"

#include "core/framework_types.h"
#include "engine/content/scene_manager.h"
#include "engine/content/type_registry.h"
#include "engine/platform/engine_types.h"
#include "engine/ui/text.h"
#include "modules/save_value/save_value_switcher.h"
#include "ui/action_button.h"
#include "ui/menu_system/menu_button.h"
#include "ui/menu_system/menu_manager.h"

#include <gtest/gtest.h>

namespace Loomwork::UI::Testing {
namespace {

// Writes a small build, one asset and one scene as JSON, loads the scene through the scene
// manager, and then works the loaded objects with the finger or reads their fields. The tests
// share one scene and differ in the component put on the Start menu's button, which each passes as
// JSON text. SetUp has to register the types first, because the scene names its components by
// type. The loaded objects are reached through the menu manager's instance, and from there through
// the Start menu's children.
class UiContentTest : public UiFrameworkTest {
protected:
    void SetUp() override
    {
        UiFrameworkTest::SetUp();
        Engine::SetupEngine(runtime());
        // The framework's names, such as MenuManager and SaveValueSwitcher, are added to the
        // registry before any content that uses them is loaded.
        Core::RegisterFrameworkTypes(runtime().Service<Engine::TypeRegistry>());
        WriteContent("build.json", R"({ "scenes": ["Screens"] })");
        // The switcher in the scene refers to this asset by its name, Vibration.
        WriteContent("assets/Vibration.json",
                     R"({ "type": "SaveValueBool", "fields": { "itemID": "Vibration", "initValue": false } })");
    }
    // A scene with a canvas holding a menu manager with two menus; `button` is the JSON of the
    // Start menu's button components.
    void WriteScreens(const std::string& button)
    {
        // The button text is pasted into a component list after a comma, so it must be one or more
        // complete JSON objects without a trailing comma. The ids start, track and knob tie the
        // refs to their targets. The button sits in the canvas centre and the switch 400 units
        // above it, so a tap at either point reaches just one of them.
        WriteContent("scenes/Screens.json", R"({ "objects": [ { "name": "Canvas",
            "components": [ { "type": "Canvas" }, { "type": "UIManager" }, { "type": "GameStateUI" } ],
            "children": [ { "name": "Menus", "components": [ { "type": "MenuManager", "toOpenAtStart": { "ref": "start", "component": "Menu" } } ],
              "children": [
                { "name": "Start", "id": "start",
                  "components": [ { "type": "RectTransform", "sizeDelta": [1080, 1920] }, { "type": "CanvasGroup" }, { "type": "Menu", "menuName": "Start" } ],
                  "children": [ { "name": "Button",
                    "components": [ { "type": "RectTransform", "sizeDelta": [300, 120] }, { "type": "Image" }, { "type": "Button" }, )" +
                                                button + R"( ],
                    "children": [ { "name": "Label", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] },
                    { "name": "Switch", "components": [ { "type": "RectTransform", "anchoredPosition": [0, 400], "sizeDelta": [120, 64] }, { "type": "Image", "id": "track" },
                        { "type": "SaveValueSwitcher", "container": { "ref": "track", "component": "Image" }, "handle": { "ref": "knob", "component": "Image" },
                          "moveEase": "Linear", "saveValueBool": { "asset": "Vibration" } } ],
                      "children": [ { "name": "Knob", "components": [ { "type": "RectTransform", "sizeDelta": [50, 50] }, { "type": "Image", "id": "knob", "raycastTarget": false } ] } ] } ] },
                { "name": "Shop", "components": [ { "type": "RectTransform" }, { "type": "CanvasGroup" }, { "type": "Menu", "menuName": "Shop" } ] }
              ] } ] } ] })");
    }
    // Loading again after WriteScreens picks up the rewritten scene, which the second test relies
    // on.
    Engine::Scene* Load() { return runtime().Service<Engine::SceneManager>().LoadScene("Screens"); }
};

TEST_F(UiContentTest, AMenuButtonAndABoundSwitcherLoadAndWork)
{
    WriteScreens(R"({ "type": "MenuButton", "text": "Shop", "toOpen": ["Shop"], "toClose": ["Start", ""] })");
    ASSERT_NE(Load(), nullptr);
    // Checked right after loading, so that a type, field or ref that does not resolve shows here
    // and not as a puzzling failure further down.
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
    auto* menus = MenuSystem::MenuManager::Instance.Get();
    ASSERT_NE(menus, nullptr);
    MenuSystem::Menu* start = nullptr;
    MenuSystem::Menu* shop = nullptr;
    ASSERT_TRUE(menus->TryGetMenu("Start", start));
    ASSERT_TRUE(menus->TryGetMenu("Shop", shop));
    // The manager's toOpenAtStart ref has opened this menu without a call from the test.
    EXPECT_TRUE(start->IsOpen());
    auto* label = start->gameObject().GetComponentInChildren<Engine::Text>();
    // The button's authored text has been carried to the Text on its Label child, the one text
    // below the Start menu.
    EXPECT_EQ(label->text, "Shop");

    auto* switcher = start->gameObject().GetComponentInChildren<Modules::SaveValueSystem::SaveValueSwitcher>();
    ASSERT_NE(switcher, nullptr);
    // A switcher left to its own default starts on, so being off shows that the asset's initValue
    // was used.
    EXPECT_FALSE(switcher->IsOn());
    Tap(Screen({0, 400}));
    // The tap must reach the bound save value itself, not just the switcher's own state.
    EXPECT_TRUE(switcher->saveValueBool->CurrentValue());

    // One tap does both halves of the button's work, opening Shop and closing Start, and the empty
    // entry in toClose does not get in the way.
    Tap(Screen({0, 0}));
    EXPECT_TRUE(shop->IsOpen());
    EXPECT_FALSE(start->IsOpen());
    EXPECT_FALSE(start->gameObject().activeSelf());
}

TEST_F(UiContentTest, ActionTypesAreAuthoredByNameAcrossTheGapInTheirValues)
{
    // Here the values sit in a nested fields object, while the first test writes them beside the
    // type; the loader takes both forms.
    WriteScreens(R"({ "type": "ActionButton", "fields": { "type": "AddDiamond", "clickSound": false } })");
    ASSERT_NE(Load(), nullptr);
    MenuSystem::Menu* start = nullptr;
    ASSERT_TRUE(MenuSystem::MenuManager::Instance->TryGetMenu("Start", start));
    auto* button = start->gameObject().GetComponentInChildren<ActionButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->type, ActionButtonType::AddDiamond);
    EXPECT_FALSE(button->clickSound);

    WriteScreens(R"({ "type": "ActionButton", "fields": { "type": "" } })");
    // Clearing the log ties the message below to the second load.
    log().Clear();
    Load();
    // The message lists the accepted names in order, so adding, renaming or moving an action type
    // changes this text too.
    EXPECT_TRUE(log().Contains("unknown value \"\" (one of: None, StartGame, Pause, UnPause, RestartGame, "
                               "OpenPrivacyPolicy, WinGame, LoseGame, AddMoney, AddDiamond, AddScore, TestAsk, "
                               "TestNotification)"));
}

} // namespace
} // namespace Loomwork::UI::Testing
