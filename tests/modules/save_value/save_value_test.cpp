/*
 * Runs the bool, int and float saved values against a save store: loading in Setup, clamping and
 * announcing in SetValue, and writing in Save only once a value has been marked as changed. Each
 * test fills in a value's settings and then calls Setup, because loading depends on both the
 * settings and the stored entry. Listeners attached before Setup also hear the loaded value, while
 * those attached afterwards hear only later changes. The last test drives the same steps through a
 * SaveValueManager and its list.
 */
#include "modules/save_value/save_value_bool.h"
#include "modules/save_value/save_value_float.h"
#include "modules/save_value/save_value_int.h"
#include "modules/save_value/save_value_manager.h"

#include "engine/core/log.h"
#include "support/framework_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace Loomwork::Modules::SaveValueSystem {
namespace {

class SaveValueTest : public Testing::FrameworkTest {
protected:
    // The ID ends the store key, after a prefix for the kind: an int named "Volume" lives under
    // "SaveItemKeyIntVolume". It has to be in place before Setup, which loads from that key.
    template <class T>
    std::shared_ptr<T> Make(std::string id = "Volume")
    {
        auto value = std::make_shared<T>();
        value->itemID = std::move(id);
        return value;
    }
    // Every value the saved value announces.
    template <class T, class V>
    static std::shared_ptr<std::vector<V>> Listen(T& value)
    {
        auto heard = std::make_shared<std::vector<V>>();
        // The listener holds its own reference to the list, so the list stays alive while either
        // the value or the test still needs it.
        value.OnValueChanged.Add([heard](V v) { heard->push_back(v); });
        return heard;
    }
};

TEST_F(SaveValueTest, AFirstRunStartsAtTheClampedDefaultsAnnouncesThemAndWritesNothing)
{
    auto flag = Make<SaveValueBool>();
    auto count = Make<SaveValueInt>();
    // 15 lies above the default upper bound, so loading brings it down to 10; the float's -2 below
    // is raised to 0 in the same way.
    count->startValue = 15;
    auto volume = Make<SaveValueFloat>();
    volume->initValue = -2;
    auto heardFlag = Listen<SaveValueBool, bool>(*flag);
    auto heardCount = Listen<SaveValueInt, int>(*count);
    auto heardVolume = Listen<SaveValueFloat, float>(*volume);

    for (BaseSaveValue* value : std::vector<BaseSaveValue*>{flag.get(), count.get(), volume.get()}) {
        value->Setup(Save());
        // Loading announces a value but does not mark it, so this Save has nothing to write and
        // the store stays empty.
        value->Save();
        EXPECT_FALSE(value->HasChanged());
    }
    EXPECT_TRUE(flag->CurrentValue());
    EXPECT_EQ(count->CurrentValue(), 10);
    EXPECT_EQ(volume->CurrentValue(), 0.0f);
    EXPECT_EQ(*heardFlag, std::vector<bool>{true});
    EXPECT_EQ(*heardCount, std::vector<int>{10});
    EXPECT_EQ(*heardVolume, std::vector<float>{0.0f});
    EXPECT_TRUE(Save().Keys().empty());
}

TEST_F(SaveValueTest, EachKindHasItsOwnKeySoTheSameIdNeverCollides)
{
    auto flag = Make<SaveValueBool>("Sound");
    auto count = Make<SaveValueInt>("Sound");
    auto volume = Make<SaveValueFloat>("Sound");
    flag->Setup(Save());
    count->Setup(Save());
    volume->Setup(Save());
    flag->SetValue(false);
    count->SetValue(3);
    volume->SetValue(0.25f);
    flag->Save();
    count->Save();
    volume->Save();
    // The values were saved as bool, int, float but are expected as Bool, Float, Int, so the
    // comparison relies on Keys returning sorted names.
    EXPECT_EQ(Save().Keys(),
              (std::vector<std::string>{"SaveItemKeyBoolSound", "SaveItemKeyFloatSound", "SaveItemKeyIntSound"}));
    // The fallbacks here differ from the saved values, so a missing entry cannot pass for a
    // correct one.
    EXPECT_FALSE(Save().GetBool("SaveItemKeyBoolSound", true));
    EXPECT_EQ(Save().GetInt("SaveItemKeyIntSound", -1), 3);
    EXPECT_EQ(Save().GetFloat("SaveItemKeyFloatSound", -1), 0.25f);

    auto again = Make<SaveValueInt>("Sound"); // a second asset with the same ID shares the key
    again->Setup(Save());
    EXPECT_EQ(again->CurrentValue(), 3);
}

// The stored number is what the value must keep, announce and write when SetValue is given the
// requested one.
struct ClampCase {
    int min, max, requested, stored;
};

class SaveValueClampTest : public SaveValueTest, public ::testing::WithParamInterface<ClampCase> {};

// The order of the two checks matters only when the bounds are reversed. With min 8 and max 2, a
// request of 3 gives 8; checking the upper bound first would give 2.
TEST_P(SaveValueClampTest, SetValueClampsTheLowerBoundFirstAndAnnouncesWhatItKept)
{
    const ClampCase& c = GetParam();
    auto count = Make<SaveValueInt>();
    count->min = c.min;
    count->max = c.max;
    count->Setup(Save());
    // Attached after Setup, so the list holds the SetValue announcement alone and not the loaded
    // value.
    auto heard = Listen<SaveValueInt, int>(*count);
    count->SetValue(c.requested);
    EXPECT_EQ(count->CurrentValue(), c.stored);
    EXPECT_EQ(*heard, std::vector<int>{c.stored});
    count->Save();
    EXPECT_EQ(Save().GetInt("SaveItemKeyIntVolume", -99), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Ranges, SaveValueClampTest,
                         ::testing::Values(ClampCase{0, 10, 12, 10}, ClampCase{0, 10, -1, 0}, ClampCase{0, 10, 7, 7},
                                           // min above max: below min gives min, anything else max
                                           ClampCase{8, 2, 3, 8}, ClampCase{8, 2, 8, 2}, ClampCase{8, 2, 20, 2}));

TEST_F(SaveValueTest, SettingTheValueAlreadyHeldStillAnnouncesAndIsWrittenOnce)
{
    auto volume = Make<SaveValueFloat>();
    volume->Setup(Save());
    auto heard = Listen<SaveValueFloat, float>(*volume);
    // This repeats the value loaded by Setup. It marks the value all the same, so the next Save
    // writes it.
    volume->SetValue(1.0f);
    EXPECT_EQ(*heard, std::vector<float>{1.0f});
    volume->Save();
    EXPECT_EQ(Save().GetFloat("SaveItemKeyFloatVolume", -1), 1.0f);

    Save().SetFloat("SaveItemKeyFloatVolume", 0.5f); // stands for "not written" below
    // The first Save cleared the mark, so this one must leave the planted 0.5 alone; a second
    // write would put 1 back.
    volume->Save();
    EXPECT_EQ(Save().GetFloat("SaveItemKeyFloatVolume", -1), 0.5f);
}

TEST_F(SaveValueTest, ToggleFlipsAnnouncesAndMarksTheValue)
{
    auto flag = Make<SaveValueBool>("Music");
    flag->Setup(Save());
    auto heard = Listen<SaveValueBool, bool>(*flag);
    flag->Toggle();
    flag->Toggle();
    flag->Toggle();
    // A bool starts at true unless told otherwise, so three flips give false, true, false.
    EXPECT_EQ(*heard, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(flag->HasChanged());
    flag->Save();
    EXPECT_FALSE(Save().GetBool("SaveItemKeyBoolMusic", true));
}

TEST_F(SaveValueTest, AStoredValueOutOfRangeIsClampedInMemoryUntilItChanges)
{
    Save().SetInt("SaveItemKeyIntVolume", 50);
    auto count = Make<SaveValueInt>();
    count->Setup(Save());
    EXPECT_EQ(count->CurrentValue(), 10);
    // Clamping 50 to 10 on load does not count as a change, so the store keeps the original 50
    // until SetValue marks the value.
    count->Save();
    EXPECT_EQ(Save().GetInt("SaveItemKeyIntVolume", -1), 50);
    count->SetValue(4);
    count->Save();
    EXPECT_EQ(Save().GetInt("SaveItemKeyIntVolume", -1), 4);
}

TEST_F(SaveValueTest, ADamagedStoredValueLoadsTheDefaultWithAWarningNamingTheKey)
{
    Save().SetInt("SaveItemKeyBoolMusic", 1);
    auto flag = Make<SaveValueBool>("Music");
    // The opposite of the kind's default of true, so reading false shows that initValue was used.
    flag->initValue = false;
    flag->Setup(Save());
    EXPECT_FALSE(flag->CurrentValue());
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning,
                               "SaveValueBool 'Music': the save store holds \"SaveItemKeyBoolMusic\" as a 32-bit int, "
                               "not a boolean; false is used until a new value is saved"));

    // NaN is stored as a proper float, so a check of the entry's type cannot catch it; the number
    // itself has to be tested.
    Save().SetFloat("SaveItemKeyFloatVolume", std::numeric_limits<float>::quiet_NaN());
    auto volume = Make<SaveValueFloat>();
    volume->initValue = 0.75f;
    volume->Setup(Save());
    EXPECT_EQ(volume->CurrentValue(), 0.75f);
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning,
                               "SaveValueFloat 'Volume': the save store holds NaN under \"SaveItemKeyFloatVolume\", "
                               "which is not a number; initValue is used until a new value is saved"));
    // Falling back does not mark the value either, so the damaged entry is not overwritten by the
    // next Save alone.
    EXPECT_FALSE(volume->HasChanged());
}

TEST_F(SaveValueTest, NotANumberIsRefusedAndChangesNothing)
{
    auto volume = Make<SaveValueFloat>();
    volume->initValue = 0.5f;
    volume->Setup(Save());
    auto heard = Listen<SaveValueFloat, float>(*volume);
    // NaN compares false with both bounds, so a plain clamp by comparison would let it through. It
    // has to be refused before it is kept or announced.
    volume->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(volume->CurrentValue(), 0.5f);
    EXPECT_TRUE(heard->empty());
    EXPECT_FALSE(volume->HasChanged());
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning,
                               "SaveValueFloat 'Volume': SetValue was given NaN, which is not a number; the value "
                               "stays 0.5"));
    // Infinity does compare with the bounds, so it is clamped to the upper one, 1, rather than
    // refused.
    volume->SetValue(std::numeric_limits<float>::infinity());
    EXPECT_EQ(volume->CurrentValue(), 1.0f);
}

TEST_F(SaveValueTest, TheManagerLoadsAndSavesOnlyTheListedValuesInOrder)
{
    Save().SetBool("SaveItemKeyBoolSoundEffects", false);
    Save().SetBool("SaveItemKeyBoolAmbientSound", false);
    Save().SetBool("SaveItemKeyBoolVibration", true);
    auto effects = Make<SaveValueBool>("SoundEffects");
    auto ambient = Make<SaveValueBool>("AmbientSound");
    auto unlisted = Make<SaveValueBool>("Vibration");
    std::vector<std::string> order;
    // Both listeners are attached before the manager's Setup, so the loading announcements reveal
    // the order of loading.
    effects->OnValueChanged.Add([&](bool) { order.push_back("effects"); });
    ambient->OnValueChanged.Add([&](bool) { order.push_back("ambient"); });

    auto* manager = Create("Saved values")->AddComponent<SaveValueManager>();
    // Ambient is listed first although it was created second, so the expected order can only come
    // from the list. The null entry is counted in the error and skipped.
    manager->saveValues = {ambient, nullptr, effects};
    manager->Setup(InactiveRoot());
    EXPECT_EQ(order, (std::vector<std::string>{"ambient", "effects"}));
    EXPECT_FALSE(effects->CurrentValue());
    EXPECT_FALSE(unlisted->CurrentValue()); // never loaded: still the value of a new asset
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Error, "SaveValueManager 'Saved values': 1 entries of saveValues "
                                                        "name no saved value; they are left out"));

    effects->SetValue(true);
    // This marks the unlisted value, yet its key keeps the seeded true because the manager saves
    // only what it lists.
    unlisted->SetValue(false);
    manager->Save();
    EXPECT_TRUE(Save().GetBool("SaveItemKeyBoolSoundEffects", false));
    EXPECT_FALSE(Save().GetBool("SaveItemKeyBoolAmbientSound", true));
    EXPECT_TRUE(Save().GetBool("SaveItemKeyBoolVibration", false)); // never written
    EXPECT_TRUE(unlisted->HasChanged());
}

} // namespace
} // namespace Loomwork::Modules::SaveValueSystem
