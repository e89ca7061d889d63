// The stores on disk: the file format, round trips through a folder, damaged files, unwritable folders.

#include "engine/core/log.h"
#include "engine/store/int_store.h"
#include "engine/store/save_dir.h"
#include "engine/store/save_store.h"
#include "engine/store/store_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Testing::ReadFileBytes;
using Testing::TempDir;
using Testing::WriteFileBytes;

// Checks the stores against real files in temporary folders, from the encoder up to the default
// save folder. The first tests call EncodeStoreFile and DecodeStoreFile directly on strings; the
// later ones open a store, flush, damage or block what is on disk, reopen, and compare values, log
// lines and folder contents. A store's files share one base name: the current copy, ".bak" for the
// previous copy, ".tmp" for a flush under way and ".damaged-N" for copies set aside. Where a test
// counts log lines, its LogCapture must exist before the Open or Flush that logs them.
fs::path Sibling(const fs::path& file, std::string_view suffix)
{
    fs::path p = file;
    // += joins the text without a separator, so "save.store" and ".bak" give "save.store.bak"; /=
    // would give "save.store/.bak".
    p += std::string(suffix);
    return p;
}

std::vector<std::string> FolderNames(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    // directory_iterator lists entries in no fixed order; sorting lets callers compare against a
    // literal list.
    std::sort(names.begin(), names.end());
    return names;
}

// One value for each edge the format has to carry: both bools, the int limits, a subnormal, the
// largest float, negative zero, NaN and both infinities, plus keys that are empty, need JSON
// escapes or contain a NUL. The file round trip uses the same set.
StoreValues SampleValues()
{
    return {
        {"SaveItemKeyBoolMusic", true},
        {"SaveItemKeyBoolSound", false},
        {"SaveItemKeyIntMin", std::numeric_limits<std::int32_t>::min()},
        {"SaveItemKeyIntMax", std::numeric_limits<std::int32_t>::max()},
        {"SaveItemKeyFloatTenth", 0.1f},
        {"SaveItemKeyFloatThird", 1.0f / 3.0f},
        {"SaveItemKeyFloatNegZero", -0.0f},
        {"SaveItemKeyFloatTiny", std::numeric_limits<float>::denorm_min()},
        {"SaveItemKeyFloatBig", std::numeric_limits<float>::max()},
        {"SaveItemKeyFloatNaN", std::numeric_limits<float>::quiet_NaN()},
        {"SaveItemKeyFloatInf", std::numeric_limits<float>::infinity()},
        {"SaveItemKeyFloatNegInf", -std::numeric_limits<float>::infinity()},
        {"", 7},
        {"quote \" backslash \\ newline \n tab \t \xC3\xA9\xF0\x9F\x8E\xAE", 8},
        {std::string("nul\0byte", 8), 9},
    };
}

// Compares two stores key by key through SameStoreValue, since NaN is never equal to itself under
// ==. A failed ASSERT here leaves this helper only; the calling test goes on.
void ExpectSameValues(const StoreValues& actual, const StoreValues& expected)
{
    // With equal sizes, finding every expected key also proves that there is no extra one.
    ASSERT_EQ(actual.size(), expected.size());
    for (const auto& [key, value] : expected) {
        auto it = actual.find(key);
        ASSERT_NE(it, actual.end()) << "missing key " << key;
        EXPECT_TRUE(SameStoreValue(it->second, value)) << "key " << key;
    }
}

// ---- format ----

TEST(StoreFileFormat, EncodesAReadableHeaderAndJsonPayload)
{
    StoreValues values = {{"SaveItemKeyBoolMusic", true}, {"SaveItemKeyFloatVolume", 0.1f}, {"CurrentLevelKey", 3}};
    std::string file = EncodeStoreFile(StoreKind::Save, values);
    // The header is the first line; everything after its newline is the payload that the length
    // and checksum describe.
    std::string payload = file.substr(file.find('\n') + 1);
    char expectedHeader[128];
    // The checksum is padded to 16 hex digits, so a hash with leading zeros still fills the field.
    std::snprintf(expectedHeader, sizeof expectedHeader, "korvend-store 1 save bytes=%zu fnv1a64=%016llx\n",
                  payload.size(), static_cast<unsigned long long>(Fnv1a64(payload)));
    EXPECT_EQ(file.substr(0, file.find('\n') + 1), expectedHeader);
    // The newline in the pattern matters: it shows that the float is written as 0.1, with no
    // further digits such as 0.100000001, and that no comma follows the last entry.
    EXPECT_NE(payload.find("\"SaveItemKeyFloatVolume\": 0.1\n"), std::string::npos) << payload;
    EXPECT_NE(payload.find("\"CurrentLevelKey\": 3\n"), std::string::npos) << payload;
    EXPECT_NE(payload.find("\"SaveItemKeyBoolMusic\": true\n"), std::string::npos) << payload;

    StoreDecodeResult decoded = DecodeStoreFile(StoreKind::Save, file);
    ASSERT_TRUE(decoded.ok) << decoded.error;
    ExpectSameValues(decoded.values, values);
}

// Pins the hash to fixed results. The format tests compute their expected checksums with the same
// Fnv1a64, so they would still agree with each other if the function changed, while existing files
// would stop loading.
TEST(StoreFileFormat, KnownFnv1a64Values)
{
    EXPECT_EQ(Fnv1a64(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(Fnv1a64("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(Fnv1a64("foobar"), 0x85944171f73967e8ull);
}

TEST(StoreFileFormat, EveryFloatKindRoundTripsBitForBit)
{
    StoreValues values = SampleValues();
    StoreDecodeResult decoded = DecodeStoreFile(StoreKind::Save, EncodeStoreFile(StoreKind::Save, values));
    ASSERT_TRUE(decoded.ok) << decoded.error;
    ExpectSameValues(decoded.values, values);

    // A sweep of floats across the exponent range, each read back exactly.
    StoreValues sweep;
    // Starts at the smallest subnormal; the multiply and add then wrap modulo 2^32 and scatter the
    // following patterns over the range. The sequence is fixed, so a failure repeats on every run.
    std::uint32_t bits = 0x00000001;
    for (int i = 0; i < 3000; ++i, bits = bits * 2654435761u + 12345u) {
        // The mask clears the sign bit and the lowest exponent bit. The exponent field can then be
        // at most 254, never the 255 that marks infinity and NaN.
        float f = std::bit_cast<float>(bits & 0x7F7FFFFFu); // finite
        sweep.emplace(std::string("f").append(std::to_string(i)), f);
    }
    decoded = DecodeStoreFile(StoreKind::Save, EncodeStoreFile(StoreKind::Save, sweep));
    ASSERT_TRUE(decoded.ok) << decoded.error;
    ExpectSameValues(decoded.values, sweep);
}

// Every single-bit flip and every truncation of a file is detected.
TEST(StoreFileFormat, EveryBitFlipAndEveryTruncationIsDetected)
{
    StoreValues values = {{"SaveItemKeyBoolMusic", true}, {"SaveItemKeyFloatVolume", 0.75f}, {"StarsLevel1", 3}};
    const std::string file = EncodeStoreFile(StoreKind::Save, values);
    // Runs over the header as well as the payload. The checksum covers the payload alone, so
    // header flips must be caught by strict parsing: bit 5, for instance, would turn a hex 'a' of
    // the checksum into 'A', which must not be accepted as the same digit.
    for (std::size_t i = 0; i < file.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string damaged = file;
            damaged[i] = char(damaged[i] ^ (1 << bit));
            StoreDecodeResult decoded = DecodeStoreFile(StoreKind::Save, damaged);
            ASSERT_FALSE(decoded.ok) << "flip of bit " << bit << " of byte " << i << " went unnoticed";
            EXPECT_FALSE(decoded.error.empty());
        }
    }
    // n stops one short of the full size, because the whole file is the one prefix that must
    // decode. The last round drops a single byte.
    for (std::size_t n = 0; n < file.size(); ++n) {
        StoreDecodeResult decoded = DecodeStoreFile(StoreKind::Save, std::string_view(file).substr(0, n));
        ASSERT_FALSE(decoded.ok) << "truncation to " << n << " bytes went unnoticed";
    }
}

TEST(StoreFileFormat, ReportsWhatIsWrong)
{
    const std::string good = EncodeStoreFile(StoreKind::Save, {{"a", 1}});
    const std::size_t headerEnd = good.find('\n') + 1;
    // Wraps any payload in a header with the right length and checksum. The decoder then gets past
    // those two checks, and the case reaches the JSON and type rules it is meant for.
    auto withPayload = [](std::string_view kind, std::string payload) {
        char header[128];
        // A string_view need not end in a NUL, hence the %.*s with an explicit length.
        std::snprintf(header, sizeof header, "korvend-store 1 %.*s bytes=%zu fnv1a64=%016llx\n", int(kind.size()),
                      kind.data(), payload.size(), static_cast<unsigned long long>(Fnv1a64(payload)));
        return header + payload;
    };
    struct Case {
        const char* name;
        StoreKind kind;
        std::string bytes;
        const char* error;
    };
    std::string flipped = good;
    // Changes a payload byte but not the length, so the checksum is the check that must fail.
    flipped[headerEnd + 5] ^= 0x01;
    std::string version2 = good;
    // The spaces around the digit select the version field in the header, which comes before any
    // payload text.
    version2.replace(version2.find(" 1 "), 3, " 2 ");
    // Each row breaks one rule and names a part of the message it must give. "cut in header" keeps
    // 20 bytes, exactly "korvend-store 1 save" with no newline. 2147483648 is one more than the
    // largest 32-bit int, and 1e39 is beyond the largest float, about 3.4e38. In "key twice" each
    // section is valid alone; only the pair is wrong.
    const Case cases[] = {
        {"empty", StoreKind::Save, "", "empty file"},
        {"garbage", StoreKind::Save,
         "\x7f"
         "ELF\x02\x01\x01 binary junk\n\x00\x01",
         "not a Korvend store file"},
        {"json without header", StoreKind::Save, "{\"int\": {}}\n", "not a Korvend store file"},
        {"cut in header", StoreKind::Save, good.substr(0, 20), "truncated inside the header"},
        {"cut in payload", StoreKind::Save, good.substr(0, good.size() - 3), "truncated: the payload has"},
        {"trailing bytes", StoreKind::Save, good + "xx", "2 unexpected bytes after the payload"},
        {"bit flip", StoreKind::Save, flipped, "checksum mismatch"},
        {"newer version", StoreKind::Save, version2, "format version 2, this build reads version 1"},
        {"int file as save", StoreKind::Save, EncodeStoreFile(StoreKind::Int, {{"a", 1}}), "holds a int store"},
        {"save file as int", StoreKind::Int, good, "holds a save store"},
        {"bad json", StoreKind::Save, withPayload("save", "{\"int\": {\"a\": }\n"), "not valid JSON"},
        {"not an object", StoreKind::Save, withPayload("save", "[1, 2]\n"), "not a JSON object"},
        {"unknown section", StoreKind::Save, withPayload("save", "{\"string\": {}}\n"), "unexpected section"},
        {"float in int store", StoreKind::Int, withPayload("int", "{\"float\": {}}\n"), "unexpected section"},
        {"int too big", StoreKind::Save, withPayload("save", "{\"int\": {\"a\": 2147483648}}\n"), "not a valid int"},
        {"int is float", StoreKind::Save, withPayload("save", "{\"int\": {\"a\": 1.5}}\n"), "not a valid int"},
        {"bool is int", StoreKind::Save, withPayload("save", "{\"bool\": {\"a\": 1}}\n"), "not a valid bool"},
        {"float too big", StoreKind::Save, withPayload("save", "{\"float\": {\"a\": 1e39}}\n"), "not a valid float"},
        {"float word", StoreKind::Save, withPayload("save", "{\"float\": {\"a\": \"nan\"}}\n"), "not a valid float"},
        {"key twice", StoreKind::Save, withPayload("save", "{\"int\": {\"a\": 1}, \"bool\": {\"a\": true}}\n"),
         "appears under two types"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreDecodeResult decoded = DecodeStoreFile(c.kind, c.bytes);
        EXPECT_FALSE(decoded.ok);
        EXPECT_NE(decoded.error.find(c.error), std::string::npos) << decoded.error;
        // A failed decode hands out nothing, not even the entries read before the fault, so a
        // caller cannot pick up half a store.
        EXPECT_TRUE(decoded.values.empty());
    }
}

// ---- round trips ----

TEST(SaveStoreFile, RoundTripThroughAFolder)
{
    TempDir dir;
    // Neither "saves" nor "nested" exists yet, so the store has to create both levels.
    const fs::path file = dir / "saves" / "nested" / std::string(SaveStore::DefaultFileName);
    // Spans both opens: a first start without any file is normal and must log nothing.
    LogCapture log;
    {
        SaveStore store = SaveStore::Open(file);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.FilePath(), file);
        EXPECT_TRUE(store.Keys().empty());
        for (const auto& [key, value] : SampleValues()) {
            // Picks the setter from the type the variant holds, so each key is stored under the
            // type the comparison expects later.
            if (auto* b = std::get_if<bool>(&value)) store.SetBool(key, *b);
            else if (auto* i = std::get_if<std::int32_t>(&value)) store.SetInt(key, *i);
            else store.SetFloat(key, std::get<float>(value));
        }
        EXPECT_FALSE(fs::exists(file)) << "writes go to memory until Flush";
        EXPECT_TRUE(store.Flush());
        EXPECT_FALSE(store.IsDirty());
        EXPECT_TRUE(fs::exists(file));
        // The temporary file does not survive a successful flush.
        EXPECT_FALSE(fs::exists(Sibling(file, ".tmp")));
    }
    SaveStore again = SaveStore::Open(file);
    ExpectSameValues(again.Values(), SampleValues());
    EXPECT_FALSE(again.IsDirty());
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST(SaveStoreFile, DeletionsArePersistedToo)
{
    TempDir dir;
    const fs::path file = dir / "save.store";
    {
        SaveStore store = SaveStore::Open(file);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        ASSERT_TRUE(store.Flush());
        store.DeleteKey("a");
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_EQ(SaveStore::Open(file).Keys(), std::vector<std::string>{"b"});
    {
        SaveStore store = SaveStore::Open(file);
        // After this flush the previous copy still holds "b". Reopening must take the empty
        // current copy as valid and not fall back.
        store.DeleteAll();
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_TRUE(SaveStore::Open(file).Keys().empty());
}

TEST(SaveStoreFile, PreviousCopyHoldsThePreviousGeneration)
{
    // The previous copy is kept either by a hard link or by a rename; the files left behind must
    // be the same.
    for (bool linkBackup : {true, false}) {
        SCOPED_TRACE(linkBackup ? "hard-link backup" : "rename backup");
        TempDir dir;
        const fs::path file = dir / "save.store";
        SaveStore store = SaveStore::Open(file, {.linkBackup = linkBackup});
        store.SetInt("generation", 1);
        ASSERT_TRUE(store.Flush());
        EXPECT_FALSE(fs::exists(Sibling(file, ".bak"))) << "no previous copy before the second flush";
        store.SetInt("generation", 2);
        ASSERT_TRUE(store.Flush());
        store.SetInt("generation", 3);
        ASSERT_TRUE(store.Flush());
        // A flush without changes must not touch the files. If it wrote again, the previous copy
        // would become generation 3 and the check for 2 below would fail.
        EXPECT_TRUE(store.Flush()) << "not dirty: nothing to do";
        StoreDecodeResult current = DecodeStoreFile(StoreKind::Save, ReadFileBytes(file));
        StoreDecodeResult previous = DecodeStoreFile(StoreKind::Save, ReadFileBytes(Sibling(file, ".bak")));
        ASSERT_TRUE(current.ok && previous.ok);
        EXPECT_TRUE(SameStoreValue(current.values.at("generation"), 3));
        EXPECT_TRUE(SameStoreValue(previous.values.at("generation"), 2));
        EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"save.store", "save.store.bak"}));
    }
}

TEST(IntStoreFile, RoundTripAndSeparateFromTheSaveStore)
{
    TempDir dir;
    {
        IntStore ints = IntStore::Open(dir / std::string(IntStore::DefaultFileName));
        SaveStore saves = SaveStore::Open(dir / std::string(SaveStore::DefaultFileName));
        ints.SetInt("StarsLevel 1", 3);
        ints.SetInt("CurrentLevelKeyHero", 2);
        // Same key, different number, same folder: if the stores shared a file or keys, one of the
        // reads below would give the wrong value.
        saves.SetInt("StarsLevel 1", 99);
        ASSERT_TRUE(ints.Flush());
        ASSERT_TRUE(saves.Flush());
    }
    // The literal names here and below also pin the default file names; changing a default would
    // leave players' existing files unread.
    IntStore ints = IntStore::Open(dir / "ints.store");
    EXPECT_EQ(ints.GetInt("StarsLevel 1"), 3);
    EXPECT_EQ(ints.GetInt("CurrentLevelKeyHero"), 2);
    EXPECT_EQ(ints.Keys().size(), 2u);
    EXPECT_EQ(SaveStore::Open(dir / "save.store").GetInt("StarsLevel 1"), 99);
    // rfind with position 0 can match only at the start, so this is a prefix test: the header must
    // name the int kind.
    EXPECT_EQ(ReadFileBytes(dir / "ints.store").rfind("korvend-store 1 int ", 0), 0u);
}

// ---- damaged files ----

// The two ways a damaged file is moved: a rename or link that cannot replace a file, and the look-then-rename
// of a platform whose folder no one else touches (the browser's, which keeps the previous copy by renaming).
// Both must leave the same files.
struct SetAsideMode {
    const char* label;
    // Passed to the Open that writes the files and to the one that reloads them, so a test stays
    // in one mode throughout.
    StoreFileOptions options;
};
const SetAsideMode SetAsideModes[] = {
    {"no-replace move", {}},
    {"private folder", {.linkBackup = false, .privateFolder = true}},
};

// Writes generation 1 then 2 (so the previous copy holds 1), damages the current copy, reopens.
TEST(SaveStoreFile, DamagedFileIsReportedSetAsideAndThePreviousCopyUsed)
{
    struct Case {
        const char* name;
        // Takes the good file's bytes by value and returns the damaged ones. A lambda without
        // captures converts to this plain function pointer.
        std::string (*damage)(std::string);
        const char* problem;
    };
    const Case cases[] = {
        {"truncated", [](std::string s) { return s.substr(0, s.size() / 2); }, "truncated"},
        {"cut to nothing", [](std::string) { return std::string(); }, "empty file"},
        {"bit flip in the payload",
         [](std::string s) {
             // The fifth byte from the end lies in the payload, and the size stays the same, so
             // only the checksum can reveal the change.
             s[s.size() - 5] ^= 0x10;
             return s;
         },
         "checksum mismatch"},
        {"other checksum",
         [](std::string s) {
             // The byte before the newline is the last checksum digit. '0' becomes '1' and any
             // other digit becomes '0', so the digit differs whatever the hash was.
             char& c = s[s.find('\n') - 1];
             c = c == '0' ? '1' : '0';
             return s;
         },
         "checksum mismatch"},
        {"bit flip in the header",
         [](std::string s) {
             // Hits the 'y' of "bytes=" and makes it 'Y', so the header no longer has the field
             // name the parser expects.
             s[s.find("bytes=") + 1] ^= 0x20;
             return s;
         },
         "malformed"},
        {"garbage", [](std::string) { return std::string("\x89PNG\r\n\x1a\n...."); }, "not a Korvend store file"},
        {"wrong version", [](std::string s) { return s.replace(s.find(" 1 "), 3, " 9 "); }, "format version 9"},
    };
    for (const auto& [mode, options] : SetAsideModes)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(mode) + ": " + c.name);
            TempDir dir;
            const fs::path file = dir / "save.store";
            {
                SaveStore store = SaveStore::Open(file, options);
                store.SetInt("generation", 1);
                // Set in generation 1, so the previous copy holds it too and the recovery check
                // below can look for it.
                store.SetBool("SaveItemKeyBoolMusic", true);
                ASSERT_TRUE(store.Flush());
                store.SetInt("generation", 2);
                ASSERT_TRUE(store.Flush());
            }
            // Only the current copy is damaged; ".bak" still holds generation 1. The damaged bytes
            // are kept to compare with the file set aside.
            const std::string damaged = c.damage(ReadFileBytes(file));
            WriteFileBytes(file, damaged);

            LogCapture log;
            SaveStore store = SaveStore::Open(file, options);
            // Damage, set-aside name and recovery must share one line, so a player's log has a
            // single entry for the event.
            ASSERT_EQ(log.Lines().size(), 1u);
            const LogLine& line = log.Lines()[0];
            EXPECT_EQ(line.level, LogLevel::Error);
            EXPECT_NE(line.text.find("\"" + file.string() + "\" is damaged"), std::string::npos) << line.text;
            EXPECT_NE(line.text.find(c.problem), std::string::npos) << line.text;
            EXPECT_NE(line.text.find("set aside as \"" + file.string() + ".damaged-1\""), std::string::npos)
                << line.text;
            EXPECT_NE(line.text.find("using the previous copy"), std::string::npos) << line.text;

            EXPECT_EQ(ReadFileBytes(Sibling(file, ".damaged-1")), damaged) << "set aside untouched";
            EXPECT_EQ(store.GetInt("generation"), 1) << "the previous copy is used";
            EXPECT_TRUE(store.GetBool("SaveItemKeyBoolMusic"));
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_TRUE(store.IsDirty()) << "the current copy is rewritten at the next flush";
            ASSERT_TRUE(store.Flush());
            // Reads the recovered generation from the rewritten current copy, which shows that the
            // flush after a recovery reaches the disk.
            EXPECT_EQ(SaveStore::Open(file, options).GetInt("generation"), 1);
            EXPECT_EQ(ReadFileBytes(Sibling(file, ".damaged-1")), damaged) << "never overwritten";
        }
}

TEST(SaveStoreFile, SetAsideNeverOverwritesAnEarlierSetAsideFile)
{
    for (const auto& [mode, options] : SetAsideModes) {
        SCOPED_TRACE(mode);
        TempDir dir;
        const fs::path file = dir / "save.store";
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE(round);
            {
                // The previous round's damaged file was moved away, so this open finds neither a
                // current nor a previous copy. Its one flush therefore makes no ".bak", and every
                // round ends at the defaults.
                SaveStore store = SaveStore::Open(file, options);
                store.SetInt("round", round);
                ASSERT_TRUE(store.Flush());
            }
            WriteFileBytes(file, "damage of round " + std::to_string(round));
            LogCapture log;
            SaveStore store = SaveStore::Open(file, options);
            EXPECT_EQ(log.Count(LogLevel::Error), 1u);
            // The closing quote ends the number, so ".damaged-1" cannot match a longer one such as
            // ".damaged-10".
            EXPECT_TRUE(log.Contains(".damaged-" + std::to_string(round) + "\""));
            EXPECT_TRUE(store.Keys().empty()) << "one flush made no previous copy: the defaults";
        }
        // Checked after the last round, so that a later set-aside writing over an earlier file
        // would show.
        for (int round = 1; round <= 3; ++round)
            EXPECT_EQ(ReadFileBytes(Sibling(file, ".damaged-" + std::to_string(round))),
                      "damage of round " + std::to_string(round));
    }
}

TEST(SaveStoreFile, BothCopiesDamagedFallsBackToTheDefaults)
{
    for (const auto& [mode, options] : SetAsideModes) {
        SCOPED_TRACE(mode);
        TempDir dir;
        const fs::path file = dir / "save.store";
        {
            SaveStore store = SaveStore::Open(file, options);
            store.SetInt("generation", 1);
            ASSERT_TRUE(store.Flush());
            store.SetInt("generation", 2);
            ASSERT_TRUE(store.Flush());
        }
        std::string current = ReadFileBytes(file), previous = ReadFileBytes(Sibling(file, ".bak"));
        // Thirty bytes end inside the header, while the previous copy below keeps its length and
        // fails on its checksum. The two copies thus fail in different ways.
        WriteFileBytes(file, current.substr(0, 30));
        previous[previous.size() - 3] ^= 0x04;
        WriteFileBytes(Sibling(file, ".bak"), previous);

        LogCapture log;
        SaveStore store = SaveStore::Open(file, options);
        // One line for each copy: the first reports the current copy and says that the previous
        // one is damaged too, the second reports the previous copy and the fall back to the
        // defaults.
        ASSERT_EQ(log.Lines().size(), 2u);
        EXPECT_EQ(log.Count(LogLevel::Error), 2u);
        EXPECT_NE(log.Lines()[0].text.find("previous copy is damaged too"), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[1].text.find("save.store.bak\" is damaged (checksum mismatch"), std::string::npos)
            << log.Lines()[1].text;
        EXPECT_NE(log.Lines()[1].text.find("starting from the defaults"), std::string::npos);
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_EQ(store.GetInt("generation", -1), -1);
        // Both names are free again, so the flush below can write a new current copy without
        // losing either damaged one.
        EXPECT_EQ(FolderNames(dir.Path()),
                  (std::vector<std::string>{"save.store.bak.damaged-1", "save.store.damaged-1"}));
        store.SetInt("generation", 3);
        EXPECT_TRUE(store.Flush());
    }
}

// The rename fallback can leave only the previous copy (and a complete temporary file) after a crash.
TEST(SaveStoreFile, MissingCurrentCopyUsesThePreviousCopy)
{
    TempDir dir;
    const fs::path file = dir / "save.store";
    // The state after a stop between the two renames: the current copy has become ".bak" and the
    // temporary file has not yet taken its place.
    WriteFileBytes(Sibling(file, ".bak"), EncodeStoreFile(StoreKind::Save, {{"generation", 4}}));
    // Complete and valid, but its flush never finished, so generation 5 must not be loaded.
    WriteFileBytes(Sibling(file, ".tmp"), EncodeStoreFile(StoreKind::Save, {{"generation", 5}}));
    LogCapture log;
    SaveStore store = SaveStore::Open(file);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.Contains("is missing; using the previous copy"));
    EXPECT_EQ(store.GetInt("generation"), 4) << "an unfinished flush is not trusted";
    EXPECT_TRUE(store.Flush());
    // Nothing was set since the open, yet the flush restores the current copy: recovering from the
    // previous copy leaves the store with something to write.
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(fs::exists(Sibling(file, ".tmp")));
}

TEST(SaveStoreFile, LeftoverTemporaryFileIsIgnoredAndReplaced)
{
    TempDir dir;
    const fs::path file = dir / "save.store";
    WriteFileBytes(file, EncodeStoreFile(StoreKind::Save, {{"generation", 6}}));
    // A header cut short, as from a write that was interrupted. With a sound current copy beside
    // it, it must cause neither a log line nor a failed flush.
    WriteFileBytes(Sibling(file, ".tmp"), "korvend-store 1 save bytes=900 fnv1a64=00");
    LogCapture log;
    SaveStore store = SaveStore::Open(file);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(store.GetInt("generation"), 6);
    store.SetInt("generation", 7);
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(fs::exists(Sibling(file, ".tmp")));
    EXPECT_EQ(SaveStore::Open(file).GetInt("generation"), 7);
}

TEST(IntStoreFile, ASaveStoreFileInItsPlaceIsSetAside)
{
    TempDir dir;
    const fs::path file = dir / "ints.store";
    // The file is sound in itself; only the kind in its header is wrong. That counts as damage, so
    // it is moved aside rather than overwritten by the next flush.
    WriteFileBytes(file, EncodeStoreFile(StoreKind::Save, {{"StarsLevel1", 3}}));
    LogCapture log;
    IntStore store = IntStore::Open(file);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("integer store: \"" + file.string() + "\" is damaged (it holds a save store"));
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_TRUE(fs::exists(Sibling(file, ".damaged-1")));
}

// ---- unwritable folders ----

// A folder that cannot exist (a file is in its way) works for root too, where permission bits do not bind.
TEST(SaveStoreFile, UncreatableFolderGivesOneWarningAndTheStoreRunsOnMemory)
{
    TempDir dir;
    WriteFileBytes(dir / "blocker", "a file where the folder should be");
    // "blocker" is a regular file, so no folder can be created beneath it.
    const fs::path file = dir / "blocker" / "saves" / "save.store";
    LogCapture log;
    SaveStore store = SaveStore::Open(file);
    // A game may flush every frame. A hundred failed flushes must still give one warning, and each
    // must return false.
    for (int frame = 0; frame < 100; ++frame) {
        store.SetInt("frame", frame);
        store.SetFloat("volume", float(frame) * 0.5f);
        EXPECT_FALSE(store.Flush());
    }
    EXPECT_EQ(store.GetInt("frame"), 99);
    EXPECT_EQ(store.GetFloat("volume"), 49.5f);
    // The values were never saved, so the flag stays set.
    EXPECT_TRUE(store.IsDirty());
    EXPECT_FALSE(store.IsPersistent());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.Contains("save store: cannot create the folder"));
    EXPECT_TRUE(log.Contains("in memory only"));
}

TEST(SaveStoreFile, FolderThatBreaksAfterLoadingGivesOneWarning)
{
    TempDir dir;
    const fs::path folder = dir / "saves";
    IntStore store = IntStore::Open(folder / "ints.store");
    store.SetInt("StarsLevel1", 1);
    ASSERT_TRUE(store.Flush());
    // Swaps the folder for a file of the same name after a good flush, so the store learns of the
    // failure only when it next saves.
    fs::remove_all(folder);
    WriteFileBytes(folder, "not a folder any more");
    LogCapture log;
    for (int frame = 0; frame < 50; ++frame) {
        store.SetInt("StarsLevel1", 2 + frame);
        EXPECT_FALSE(store.Flush());
    }
    // The last frame is 49, and 2 + 49 = 51: memory keeps up although no flush succeeds.
    EXPECT_EQ(store.GetInt("StarsLevel1"), 51);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.Contains("integer store: cannot save")) << log.Lines()[0].text;
    EXPECT_EQ(ReadFileBytes(folder), "not a folder any more");
}

// Ways a folder refuses the store's writes that bind root too (CI runs as root): names that only
// fit without the ".tmp" and ".damaged-N" suffixes, and a file-size limit. Permission bits bind
// everyone else as well.
enum class Refusal { Permissions, LongNames, SizeLimit };

struct RefusalCase {
    const char* label;
    Refusal refusal;
};

// Drops the permission case when running as root, because root may write whatever the mode bits
// say and the case would fail there.
std::vector<RefusalCase> Refusals(std::initializer_list<RefusalCase> all)
{
    std::vector<RefusalCase> usable;
    for (const RefusalCase& c : all)
        if (c.refusal != Refusal::Permissions || ::geteuid() != 0) usable.push_back(c);
    return usable;
}

// Applies the refusal for the life of the object.
class Refused {
public:
    Refused(Refusal refusal, const fs::path& folder) : _refusal(refusal), _folder(folder)
    {
        // Read and execute let files in the folder be listed and opened, but without write no
        // entry can be created, renamed or removed.
        if (refusal == Refusal::Permissions) fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        if (refusal == Refusal::SizeLimit) {
            ::getrlimit(RLIMIT_FSIZE, &_limit);
            // By default SIGXFSZ ends the process. The old handler is kept so that the destructor
            // can put it back.
            _signal = std::signal(SIGXFSZ, SIG_IGN); // the write fails with EFBIG instead
            rlimit none = _limit;
            // Lowers only the soft limit. The hard limit stays as it was, so an unprivileged
            // process can raise the soft one again in the destructor.
            none.rlim_cur = 0;
            ::setrlimit(RLIMIT_FSIZE, &none);
        }
    }
    // The tests declare this object after their TempDir, so it is destroyed first and the folder
    // is writable again before the cleanup.
    ~Refused()
    {
        if (_refusal == Refusal::Permissions) fs::permissions(_folder, fs::perms::owner_all);
        if (_refusal == Refusal::SizeLimit) {
            ::setrlimit(RLIMIT_FSIZE, &_limit);
            // Restored after the limit, so the signal is still ignored for as long as the limit is
            // zero.
            std::signal(SIGXFSZ, _signal);
        }
    }

private:
    Refusal _refusal;
    fs::path _folder;
    rlimit _limit{};
    void (*_signal)(int) = SIG_DFL;
};

// 252 bytes: the name itself fits a folder entry (255), with ".tmp" it does not.
fs::path StoreIn(const fs::path& folder, Refusal refusal)
{
    // 246 letters plus the 6 of ".store" make 252 bytes. ".tmp" brings that to 256 and
    // ".damaged-1" to 262, both above 255.
    return folder / (refusal == Refusal::LongNames ? std::string(252 - 6, 's') + ".store" : "save.store");
}

TEST(SaveStoreFile, ReadOnlyFolderGivesOneWarning)
{
    for (const RefusalCase& c : Refusals({{"permission bits", Refusal::Permissions},
                                          {"names too long with a suffix", Refusal::LongNames},
                                          {"file-size limit", Refusal::SizeLimit}})) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        const fs::path folder = dir / "saves";
        fs::create_directory(folder);
        const fs::path file = StoreIn(folder, c.refusal);
        WriteFileBytes(file, EncodeStoreFile(StoreKind::Save, {{"a", std::int32_t(1)}}));
        // Comes after the file is written, since the same refusal would stop the test's own setup.
        Refused refused(c.refusal, folder);
        LogCapture log;
        SaveStore store = SaveStore::Open(file);
        // Loading needs no write access, so the saved value is still read.
        EXPECT_EQ(store.GetInt("a"), 1);
        for (int frame = 0; frame < 20; ++frame) {
            store.SetInt("a", 2 + frame);
            EXPECT_FALSE(store.Flush());
        }
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        // The last frame is 19, and 2 + 19 = 21.
        EXPECT_EQ(store.GetInt("a"), 21) << "the run goes on in memory";
    }
}

// A damaged file that cannot be moved is never written over: one error line, the store keeps to memory.
TEST(SaveStoreFile, DamagedFileThatCannotBeSetAsideIsLeftInPlace)
{
    // The size limit is left out: moving a file writes no data to it, so that limit would not stop
    // the set-aside.
    for (const RefusalCase& c :
         Refusals({{"permission bits", Refusal::Permissions}, {"names too long with a suffix", Refusal::LongNames}})) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        const fs::path folder = dir / "saves";
        fs::create_directory(folder);
        const fs::path file = StoreIn(folder, c.refusal);
        WriteFileBytes(file, "garbage");
        Refused refused(c.refusal, folder);
        // Both modes use the same folder and file. That works because the first one must leave the
        // damaged file in place for the second.
        for (const auto& [mode, options] : SetAsideModes) {
            SCOPED_TRACE(mode);
            LogCapture log;
            SaveStore store = SaveStore::Open(file, options);
            store.SetInt("a", 1);
            EXPECT_FALSE(store.Flush());
            // The error from Open already says that the store keeps to memory, so the refused
            // flush adds no second line.
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
            // The text in brackets is the system's own message for the error: EACCES for the
            // permission bits, ENAMETOOLONG for the long name.
            EXPECT_TRUE(log.Contains(c.refusal == Refusal::Permissions
                                         ? "could not be set aside (Permission denied) and is left in place"
                                         : "could not be set aside (File name too long) and is left in place"))
                << log.Lines()[0].text;
            EXPECT_TRUE(log.Contains("in memory only"));
            EXPECT_EQ(ReadFileBytes(file), "garbage");
        }
    }
}

TEST(SaveStoreFile, SetAsideSkipsEveryTakenName)
{
    for (const auto& [mode, options] : SetAsideModes) {
        SCOPED_TRACE(mode);
        TempDir dir;
        const fs::path file = dir / "save.store";
        WriteFileBytes(file, "korvend-store 1 save bytes=3 fnv1a64=0000000000000000\nabc");
        // Names taken by anything are skipped: a file, a folder, a link to nothing (a plain rename replaces it).
        WriteFileBytes(Sibling(file, ".damaged-1"), "an earlier one");
        fs::create_directory(Sibling(file, ".damaged-2"));
        // fs::exists follows links and reports false for this one, so a check by existence alone
        // would take the name as free.
        fs::create_symlink(dir / "nowhere", Sibling(file, ".damaged-3"));
        LogCapture log;
        SaveStore store = SaveStore::Open(file, options);
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains("set aside as \"" + file.string() + ".damaged-4\"")) << log.Lines()[0].text;
        EXPECT_EQ(ReadFileBytes(Sibling(file, ".damaged-1")), "an earlier one");
        EXPECT_TRUE(fs::is_directory(Sibling(file, ".damaged-2")));
        // is_symlink looks at the link itself, so it holds although the target does not exist.
        EXPECT_TRUE(fs::is_symlink(Sibling(file, ".damaged-3")));
        EXPECT_EQ(ReadFileBytes(Sibling(file, ".damaged-4")),
                  "korvend-store 1 save bytes=3 fnv1a64=0000000000000000\nabc");
        // The file was moved, not copied, and nothing takes its place before a flush.
        EXPECT_FALSE(fs::exists(file));
    }
}

// A file that cannot be read is never written over: one warning, the store keeps to memory.
TEST(SaveStoreFile, UnreadableFileIsLeftUntouchedAndTheStoreRunsOnMemory)
{
    TempDir dir;
    const fs::path file = dir / "save.store";
    fs::create_directory(file); // something that is not a readable store file, for root too
    // Shows afterwards that the folder standing in the file's place was neither emptied nor
    // replaced.
    WriteFileBytes(file / "inside", "kept");
    LogCapture log;
    SaveStore store = SaveStore::Open(file);
    for (int frame = 0; frame < 10; ++frame) {
        store.SetInt("frame", frame);
        EXPECT_FALSE(store.Flush());
    }
    EXPECT_EQ(store.GetInt("frame"), 9);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.Contains("cannot read \"" + file.string() + "\" (not a regular file); the file is left untouched"))
        << log.Lines()[0].text;
    EXPECT_EQ(ReadFileBytes(file / "inside"), "kept");
    // No ".tmp" and no ".damaged-N": unlike a damaged file, an unreadable one is not moved.
    EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"save.store"});
}

// ---- the default folder ----

class EnvironmentOverride {
public:
    // Sets the variable for the life of the object; a null value removes it, which is not the same
    // as setting it to an empty string.
    EnvironmentOverride(const char* name, const char* value) : _name(name)
    {
        // Copied into a string at once, because the pointer from getenv may stop being valid when
        // the variable is changed below.
        if (const char* old = std::getenv(name)) _old = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    // An empty optional means that the variable did not exist before, so it is removed again
    // instead of being left empty.
    ~EnvironmentOverride()
    {
        if (_old) ::setenv(_name, _old->c_str(), 1);
        else ::unsetenv(_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass string
    // literals.
    const char* _name;
    std::optional<std::string> _old;
};

const ProgramIdentity Identity{"Korvend", "Korvend", "Korvend", "korvend"};

TEST(StoreSaveDir, UsesSdlsUserDataFolder)
{
    TempDir dir;
    // Points SDL's user data folder into the temporary one, so the test leaves nothing in the real
    // home. setenv copies the value.
    EnvironmentOverride data("XDG_DATA_HOME", dir.Path().c_str());
    LogCapture log;
    fs::path saves = DefaultSaveDir(Identity);
    EXPECT_EQ(saves, dir / "Korvend" / "Korvend");
    // The call creates the folder as well as naming it.
    EXPECT_TRUE(fs::is_directory(saves));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(StoreSaveDir, FallsBackToATemporaryFolderWithAWarning)
{
    EnvironmentOverride data("XDG_DATA_HOME", nullptr);
    // Both variables have to go: without XDG_DATA_HOME, SDL builds the path from HOME.
    EnvironmentOverride home("HOME", nullptr);
    LogCapture log;
    fs::path saves = DefaultSaveDir(Identity);
    EXPECT_FALSE(saves.empty());
    EXPECT_NE(saves.filename().string().find("korvend-saves-"), std::string::npos) << saves;
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("SDL has no user data folder"));
}

TEST(StoreSaveDir, AProgramWithoutANameNeverSavesInTheSharedDataFolder)
{
    TempDir dir;
    EnvironmentOverride data("XDG_DATA_HOME", dir.Path().c_str());
    LogCapture log;
    // With empty names the usual path would shrink to the data folder that all programs share.
    fs::path saves = DefaultSaveDir(ProgramIdentity{});
    EXPECT_NE(saves.lexically_normal(), dir.Path().lexically_normal());
    // Catches two more forms: a direct child of the shared folder, and the shared folder written
    // with a trailing slash, whose parent_path is the folder itself while the comparison above
    // sees two different paths.
    EXPECT_NE(saves.parent_path().lexically_normal(), dir.Path().lexically_normal()) << saves;
    // The name starts with "saves-" directly, as there is no program name to put before it.
    EXPECT_EQ(saves.filename().string().rfind("saves-", 0), 0u) << saves;
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

} // namespace
} // namespace Engine
