// The typed faces of the stores, in memory: get, set, defaults, type rules, deletion, dirty flag.

#include "engine/core/log.h"
#include "engine/store/int_store.h"
#include "engine/store/save_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Engine {
namespace {

// Exercises SaveStore and IntStore purely in memory: a store built by its default constructor has
// no file, so each test sees just the keys it set itself. Values go in through the typed setters
// and come back through getters that take a default, while TypeOf, HasKey and Keys show what the
// store holds. The dirty flag links setters and Flush: a real change raises it and a flush clears
// it. Tables of small lambdas drive the cases where one rule has several variants, and LogCapture
// shows what a call logged.
TEST(SaveStoreMemory, AbsentKeysReturnTheCallersDefault)
{
    SaveStore store;
    EXPECT_FALSE(store.HasKey("SaveItemKeyIntVolume"));
    EXPECT_EQ(store.GetInt("SaveItemKeyIntVolume"), 0);
    EXPECT_EQ(store.GetInt("SaveItemKeyIntVolume", 5), 5);
    EXPECT_EQ(store.GetFloat("SaveItemKeyFloatVolume"), 0.0f);
    EXPECT_EQ(store.GetFloat("SaveItemKeyFloatVolume", 1.0f), 1.0f);
    EXPECT_FALSE(store.GetBool("SaveItemKeyBoolMusic"));
    EXPECT_TRUE(store.GetBool("SaveItemKeyBoolMusic", true));
    EXPECT_FALSE(store.TypeOf("x").has_value());
    EXPECT_FALSE(store.IsDirty());
    EXPECT_TRUE(store.Keys().empty());
}

TEST(SaveStoreMemory, TypedValuesReadBackExactly)
{
    SaveStore store;
    store.SetInt("SaveItemKeyIntA", std::numeric_limits<int>::min());
    store.SetInt("SaveItemKeyIntB", std::numeric_limits<int>::max());
    store.SetFloat("SaveItemKeyFloatA", 0.1f);
    store.SetFloat("SaveItemKeyFloatB", -0.0f);
    store.SetBool("SaveItemKeyBoolA", true);
    store.SetBool("SaveItemKeyBoolB", false);
    // The default 7 differs from both stored ints, so a getter that lost the key could not pass by
    // accident.
    EXPECT_EQ(store.GetInt("SaveItemKeyIntA", 7), std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetInt("SaveItemKeyIntB", 7), std::numeric_limits<int>::max());
    EXPECT_EQ(store.GetFloat("SaveItemKeyFloatA", 7), 0.1f);
    // -0.0f == 0.0f is true, so only the sign bit tells whether the stored zero kept its sign.
    EXPECT_TRUE(std::signbit(store.GetFloat("SaveItemKeyFloatB", 7)));
    EXPECT_TRUE(store.GetBool("SaveItemKeyBoolA", false));
    EXPECT_FALSE(store.GetBool("SaveItemKeyBoolB", true));
    EXPECT_EQ(store.TypeOf("SaveItemKeyIntA"), StoreType::Int);
    EXPECT_EQ(store.TypeOf("SaveItemKeyFloatA"), StoreType::Float);
    EXPECT_EQ(store.TypeOf("SaveItemKeyBoolA"), StoreType::Bool);
    // Keys come back sorted, not in the order they were set: the ints went in first and are listed
    // last.
    std::vector<std::string> keys = {"SaveItemKeyBoolA",  "SaveItemKeyBoolB", "SaveItemKeyFloatA",
                                     "SaveItemKeyFloatB", "SaveItemKeyIntA",  "SaveItemKeyIntB"};
    EXPECT_EQ(store.Keys(), keys);
}

// A key keeps its type: reading it under another type gives the default, never a conversion.
TEST(SaveStoreMemory, ReadingUnderAnotherTypeReturnsTheDefault)
{
    struct Case {
        const char* name;
        void (*set)(SaveStore&);
    };
    const Case cases[] = {
        {"int 1", [](SaveStore& s) { s.SetInt("k", 1); }},
        {"float 1", [](SaveStore& s) { s.SetFloat("k", 1.0f); }},
        {"bool true", [](SaveStore& s) { s.SetBool("k", true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveStore store;
        c.set(store);
        LogCapture log;
        StoreType type = *store.TypeOf("k");
        // In the float case, for example, this line expects the default -9, the next one 1.0f and
        // GetBool its default false.
        EXPECT_EQ(store.GetInt("k", -9), type == StoreType::Int ? 1 : -9);
        EXPECT_EQ(store.GetFloat("k", -9.0f), type == StoreType::Float ? 1.0f : -9.0f);
        EXPECT_EQ(store.GetBool("k", false), type == StoreType::Bool);
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST(SaveStoreMemory, SettingUnderAnotherTypeReplacesTheType)
{
    SaveStore store;
    store.SetInt("k", 3);
    store.SetFloat("k", 2.5f);
    EXPECT_EQ(store.TypeOf("k"), StoreType::Float);
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetFloat("k"), 2.5f);
    // One key, not one per type: the float took the place of the int.
    EXPECT_EQ(store.Keys().size(), 1u);
}

TEST(SaveStoreMemory, DeleteKeyAndDeleteAll)
{
    SaveStore store;
    store.SetInt("a", 1);
    store.SetBool("b", true);
    store.SetFloat("c", 3);
    store.DeleteKey("a");
    store.DeleteKey("absent");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 9), 9);
    EXPECT_TRUE(store.HasKey("b"));
    store.DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_FALSE(store.GetBool("b"));
}

TEST(SaveStoreMemory, DirtyOnlyWhenAValueChanges)
{
    SaveStore store;
    store.SetInt("a", 1);
    EXPECT_TRUE(store.IsDirty());
    EXPECT_TRUE(store.Flush()); // memory only: nothing to write, the flag clears
    EXPECT_FALSE(store.IsDirty());

    struct Case {
        const char* name;
        void (*act)(SaveStore&);
        bool dirty;
    };
    // Each row assumes that "a" is the int 1 and that the store is flushed, which the loop sets
    // up. The -0 row expects a change although the two zeros compare equal, and the NaN row
    // expects none although NaN differs from itself, so a plain == on floats would fail both.
    const Case cases[] = {
        {"same int", [](SaveStore& s) { s.SetInt("a", 1); }, false},
        {"other int", [](SaveStore& s) { s.SetInt("a", 2); }, true},
        {"same number, other type", [](SaveStore& s) { s.SetFloat("a", 1.0f); }, true},
        {"delete absent key", [](SaveStore& s) { s.DeleteKey("zz"); }, false},
        {"delete key", [](SaveStore& s) { s.DeleteKey("a"); }, true},
        {"-0 after +0", [](SaveStore& s) { s.SetFloat("f", 0.0f), s.Flush(), s.SetFloat("f", -0.0f); }, true},
        {"NaN again", [](SaveStore& s) { s.SetFloat("n", NAN), s.Flush(), s.SetFloat("n", NAN); }, false},
        {"delete all", [](SaveStore& s) { s.DeleteAll(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the row before: after "same number, other type" the key holds a float, and after
        // "delete key" it is gone. The flush then clears the flag, so what IsDirty reports comes
        // from act alone.
        store.SetInt("a", 1);
        store.Flush();
        c.act(store);
        EXPECT_EQ(store.IsDirty(), c.dirty);
    }
    store.DeleteAll();
    store.Flush();
    store.DeleteAll();
    EXPECT_FALSE(store.IsDirty()) << "clearing an empty store changes nothing";
}

TEST(SaveStoreMemory, KeysMayHoldAnyUtf8ButInvalidUtf8IsRefusedOnce)
{
    SaveStore store;
    store.SetInt("", 1);
    store.SetInt("Stars Niveau 1 \xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAE \"q\" \n\t\\", 2);
    // The explicit length 8 keeps the bytes after the embedded NUL; from a plain char pointer the
    // key would end at "nul".
    store.SetInt(std::string_view("nul\0byte", 8), 3);
    EXPECT_EQ(store.GetInt(""), 1);
    EXPECT_EQ(store.GetInt("Stars Niveau 1 \xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAE \"q\" \n\t\\"), 2);
    EXPECT_EQ(store.GetInt(std::string_view("nul\0byte", 8)), 3);

    LogCapture log;
    // In order: a byte UTF-8 never uses, a two-byte sequence cut short, an overlong form of '/',
    // the surrogate U+D800, and U+110000, one past the last code point.
    for (const char* bad : {"\xFF", "a\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        store.SetInt(bad, 4);
        EXPECT_FALSE(store.HasKey(bad));
    }
    // Five refused keys leave one error line in total.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not valid UTF-8"));
}

TEST(IntStoreMemory, GetSetDeleteAndDirty)
{
    IntStore store;
    EXPECT_EQ(store.GetInt("StarsLevel1"), 0);
    EXPECT_EQ(store.GetInt("CurrentLevelKeyHero", 1), 1);
    store.SetInt("StarsLevel1", 3);
    store.SetInt("CurrentXpKeyHero", -4);
    EXPECT_TRUE(store.HasKey("StarsLevel1"));
    EXPECT_EQ(store.GetInt("StarsLevel1"), 3);
    EXPECT_EQ(store.GetInt("CurrentXpKeyHero"), -4);
    EXPECT_TRUE(store.IsDirty());
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.IsDirty());
    store.SetInt("StarsLevel1", 3);
    EXPECT_FALSE(store.IsDirty());
    store.DeleteKey("StarsLevel1");
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"CurrentXpKeyHero"});
    store.DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_TRUE(store.FilePath().empty());
    EXPECT_FALSE(store.IsPersistent());
}

} // namespace
} // namespace Engine
