/*
 * Feeds broken content to the scene loader and to CheckContent and compares the messages, down to
 * file, object path, component and field. ScratchContent copies the fixture folder so that a test
 * can overwrite single files; UseContent then switches the runtime to the copy, and errors from
 * loading are read from the log. CheckContent goes through a whole folder with the types it is
 * given and returns its problems as a list, leaving the printing to its caller. The BrokenCase
 * table covers one mistake after another; the tests below it cover deep nesting, loading on past
 * errors, and the check of whole folders.
 */
#include "content_test_types.h"

#include "engine/content/content_check.h"
#include "engine/content/content_file.h"
#include "engine/content/scene_manager.h"
#include "support/temp_dir.h"

#include <filesystem>

namespace Engine {
namespace {

using namespace Testing;
namespace fs = std::filesystem;

// A copy of the fixture content in a temporary folder named "content", so files can be broken.
class ScratchContent {
public:
    // The member _dir is built before this body runs, so root() can be used here; the recursive
    // copy creates the content folder itself.
    ScratchContent() { fs::copy(FixtureContent(), root(), fs::copy_options::recursive); }
    // The expected messages name files from this folder on, as in content/scenes/Case.json, so its
    // name is part of what the tests compare.
    fs::path root() const { return _dir / "content"; }
    void Write(const std::string& relative, std::string_view text) const
    {
        Testing::WriteFileBytes(root() / relative, text);
    }

private:
    Testing::TempDir _dir{"korvend-content"};
};

// One broken scene and the pieces of text its errors must contain. The scene is written to the
// same file in each case, whatever name is then loaded.
struct BrokenCase {
    const char* label;
    const char* scene; // written to scenes/Case.json
    // Each piece has to occur somewhere in the collected errors. Their order does not matter, and
    // further errors do not fail the case.
    std::vector<std::string> fragments;
    // The name given to LoadScene, replaced where the name itself is the mistake. '../scenes/Case'
    // would lead to the file just written, so that load can fail only because the path is refused,
    // not because the file is missing.
    const char* load = "Case";
};

// GoogleTest finds this by argument lookup and shows the label for a failed case in place of the
// raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.label; }

class BrokenContentTest : public ContentTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenContentTest, NamesFileObjectComponentAndField)
{
    ScratchContent content;
    content.Write("scenes/Case.json", GetParam().scene);
    // The switch comes after the broken file is written and before the load, so the loader reads
    // the scratch copy and not the fixture.
    UseContent(content.root());
    runtime().Service<SceneManager>().LoadScene(GetParam().load);

    // All errors are joined into one text, since one case may expect several messages from
    // separate log lines. Lines of other levels are left out.
    std::string errors;
    for (auto& line : log().Lines())
        if (line.level == LogLevel::Error) errors += line.text + "\n";
    for (auto& fragment : GetParam().fragments)
        EXPECT_NE(errors.find(fragment), std::string::npos) << "missing: " << fragment << "\nerrors:\n" << errors;
}

// Two objects with AllFields and a Probe to aim references at.
#define BOARD(fields)                                                                                                  \
    R"({"objects": [{"name": "Board", "id": "board", "children": [{"name": "Tile 3", "components": [)"                 \
    R"({"type": "AllFields", )" fields R"(}]}]}]})"

// BOARD joins its argument to the neighbouring string literals, so the argument must be a literal
// too; its fields land on 'Board/Tile 3'. Columns point at the end of the offending token: in the
// syntax case six spaces and the five characters of "tag" give column 11, and -1e999 fills columns
// 15 to 20. 1e39 fits a double but not a float, so it passes the parser and is refused only when
// the field is read. In the case of the wrong object, the id 'board' does exist but has no
// components.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenContentTest,
    ::testing::Values(
        BrokenCase{"syntax",
                   "{\n  \"objects\": [\n    { \"name\": \"A\"\n      \"tag\": \"x\" }\n  ]\n}",
                   {"content/scenes/Case.json: line 4, column 11: syntax error while parsing object"}},
        BrokenCase{"top level",
                   R"({"objects": {}, "object": 1})",
                   {"content/scenes/Case.json: field 'object': unknown field (known: objects)",
                    "content/scenes/Case.json: field 'objects': expected a list of objects, got an object"}},
        BrokenCase{
            "unknown component",
            R"({"objects": [{"name": "Board", "children": [{"name": "Tile 3", "components": [{"type": "Spinner"}]}]}]})",
            {"content/scenes/Case.json: object 'Board/Tile 3', component 'Spinner': unknown component type"}},
        BrokenCase{
            "unknown field",
            R"({"objects": [{"name": "Player", "components": [{"type": "Probe", "valeu": 3}]}]})",
            {"object 'Player', component 'Probe', field 'valeu': unknown field (known: enabled, other, partner, value)"}},
        BrokenCase{"unknown object key",
                   R"({"objects": [{"name": "A", "positon": [1, 2]}]})",
                   {"object 'A', field 'positon': unknown field"}},
        BrokenCase{"wrong type",
                   BOARD(R"("speed": "fast")"),
                   {"content/scenes/Case.json: object 'Board/Tile 3', component 'AllFields', field 'speed': expected a "
                    "number, got \"fast\""}},
        BrokenCase{"whole number", BOARD(R"("count": 1.5)"), {"field 'count': expected a whole number, got 1.5"}},
        BrokenCase{"number beyond a double",
                   "{\"objects\": [{\"name\": \"A\",\n \"position\": [-1e999, 0]}]}",
                   {"content/scenes/Case.json: line 2, column 20: number overflow parsing '-1e999'"}},
        BrokenCase{"number beyond a float",
                   BOARD(R"("speed": 1e39, "size": [1e39, 0])"),
                   {"field 'speed': the number 1e+39 is out of range", "field 'size': expected [x, y]"}},
        BrokenCase{
            "nested field", BOARD(R"("stats": {"hp": true})"), {"field 'stats.hp': expected a whole number, got true"}},
        BrokenCase{
            "array element", BOARD(R"("waves": [{}, {"speed": "x"}])"), {"field 'waves[1].speed': expected a number"}},
        BrokenCase{"vector size", BOARD(R"("size": [1, 2, 3])"), {"field 'size': expected [x, y], got [1,2,3]"}},
        BrokenCase{"enum name",
                   BOARD(R"("kind": "Huge")"),
                   {"field 'kind': unknown value \"Huge\" (one of: Small, Medium, Large)"}},
        BrokenCase{"colour", BOARD(R"("tint": "red")"), {"field 'tint': expected a colour"}},
        BrokenCase{"layer mask", BOARD(R"("mask": ["Enemy", "Ghost"])"), {"field 'mask': unknown layer \"Ghost\""}},
        BrokenCase{"object layer",
                   R"({"objects": [{"name": "A", "layer": "Ghost"}]})",
                   {"object 'A', field 'layer': unknown layer \"Ghost\""}},
        BrokenCase{"dangling reference",
                   BOARD(R"("target": {"ref": "Nowhere"})"),
                   {"field 'target': dangling reference: no object with id or path 'Nowhere' in this file"}},
        BrokenCase{"component reference to the wrong object",
                   BOARD(R"("probe": {"ref": "board"})"),
                   {"field 'probe': object 'board' has no Probe component"}},
        BrokenCase{
            "ambiguous path",
            R"({"objects": [{"name": "A"}, {"name": "A"}, {"name": "B", "components": [{"type": "Probe", "other": {"ref": "A"}}]}]})",
            {"field 'other': the path 'A' names more than one object"}},
        BrokenCase{"duplicate id",
                   R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})",
                   {"object 'B', field 'id': the id 'x' is used twice"}},
        BrokenCase{"missing asset",
                   BOARD(R"("wallet": {"asset": "Gold"})"),
                   {"content/assets/Gold.json: the file is missing", "field 'wallet': no data asset 'Gold'"}},
        BrokenCase{"asset of the wrong type",
                   BOARD(R"("wallet": {"asset": "Palette"})"),
                   {"field 'wallet': asset 'Palette' is a TestPalette, not a TestWallet"}},
        BrokenCase{"asset name outside the folder",
                   BOARD(R"("wallet": {"asset": "../build"})"),
                   {"asset name '../build' reaches outside the content folder"}},
        BrokenCase{"missing template",
                   R"({"objects": [{"template": "Nope", "name": "X"}]})",
                   {"content/templates/Nope.json: the file is missing",
                    "object 'X', field 'template': no usable template \"Nope\""}},
        BrokenCase{"override of a missing child",
                   R"({"objects": [{"template": "Bullet", "overrides": {"Tail/Probe": {"value": 1}}}]})",
                   {"object 'Bullet', field 'overrides': 'Tail/Probe': the template has no child 'Tail'"}},
        BrokenCase{"override field",
                   R"({"objects": [{"template": "Bullet", "overrides": {"Spark/Probe": {"value": "x"}}}]})",
                   {"object 'Bullet/Spark', component 'Probe', field 'value': expected a whole number"}},
        BrokenCase{"scene name with ..",
                   "{}",
                   {"scene name '../scenes/Case' reaches outside the content folder"},
                   "../scenes/Case"},
        BrokenCase{"absolute scene name",
                   "{}",
                   {"scene name '/etc/passwd' reaches outside the content folder"},
                   "/etc/passwd"},
        BrokenCase{"missing scene", "{}", {"content/scenes/Nope.json: the file is missing or cannot be read"}, "Nope"}),
    [](const auto& testInfo) {
        // Test names may hold only letters, digits and underscores, so 'scene name with ..'
        // becomes scene_name_with___. Labels must still differ after this, as names have to be
        // unique. The cast in the loop is needed because isalnum is undefined for negative char
        // values.
        std::string name = testInfo.param.label;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// Arrays nested thousands deep once overflowed the stack in every walk over the value.
TEST_F(ContentTest, NestingTooDeepIsRefusedByTheGameAndTheCheck)
{
    ScratchContent content;
    // Well-formed JSON with 20000 nested arrays in a field, so nothing but the depth can be wrong
    // with it.
    std::string deep = R"({"objects": [{"name": "A", "components": [{"type": "AllFields", "waves": )" +
                       std::string(20000, '[') + std::string(20000, ']') + "}]}]}";
    content.Write("scenes/Case.json", deep);
    // These arrays are never closed. The check must still report the depth and not a syntax error
    // at the end of the file.
    content.Write("assets/Deep.json",
                  R"({"type": "TestWallet", "fields": {"startAmount": )" + std::string(100000, '['));
    UseContent(content.root());
    // The path in the message is cut short with dots; written out in full it would repeat [0] for
    // each level.
    const std::string refused =
        "content/scenes/Case.json: field 'objects[0].components[0].waves[0]...': nested deeper than 64 levels";
    EXPECT_EQ(runtime().Service<SceneManager>().LoadScene("Case"), nullptr);
    EXPECT_TRUE(log().Contains(refused)) << (log().Lines().empty() ? "" : log().Lines().front().text);
    // Loading in the background (as the splash does) walks the value for its templates and assets first.
    auto operation = runtime().Service<SceneManager>().LoadSceneAsync("Case");
    // The background load needs some frames to finish. A refused scene must end as done and failed
    // at once, or whoever waits for it would wait forever.
    StepFrames(3);
    EXPECT_TRUE(operation->isDone() && operation->failed());
    EXPECT_EQ(log().Count(LogLevel::Error), 2u) << "the refusal once for each load";

    // The check knows only the types in the registry it is handed, so the test types are
    // registered here as well; without them their components would count as unknown.
    TypeRegistry types(runtime());
    RegisterTestContentTypes(types);
    std::vector<std::string> texts;
    for (auto& p : CheckContent(content.root(), types)) texts.push_back(p.Text());
    EXPECT_NE(
        std::find(texts.begin(), texts.end(),
                  "content/assets/Deep.json: field 'fields.startAmount[0][0][0][0]...': nested deeper than 64 levels"),
        texts.end())
        << ::testing::PrintToString(texts);
}

TEST(DescribeJsonTest, WritesOutOnlyShortPlainValues)
{
    // Deep enough that writing it out would overflow the stack.
    nlohmann::json deep = nlohmann::json::array();
    // Each turn moves the value into a new list of one element. Copying it would walk the whole
    // depth each time.
    for (int i = 0; i < 200000; ++i) deep = nlohmann::json::array({std::move(deep)});
    // A plain array lets the deep value be moved into its pair; a vector filled from a braced list
    // would copy it. Long or nested lists are described by their outer count alone, hence 'a list
    // of 1' for the deep one.
    const std::pair<nlohmann::json, std::string> cases[] = {
        {nlohmann::json::array({1, 2, 3}), "[1,2,3]"},
        {std::move(deep), "a list of 1"},
        {nlohmann::json(std::vector<int>(100, 7)), "a list of 100"},
        {nlohmann::json(std::string(36, 'x') + "\u00e9\u00e9y"),
         std::string(1, '"').append(36, 'x') + "\"..."}, // not inside a character
        {nlohmann::json::object(), "an object"},
    };
    for (auto& [value, text] : cases) EXPECT_EQ(DescribeJson(value), text);
}

TEST_F(ContentTest, LoadingGoesOnPastBadFieldsAndUnknownComponents)
{
    ScratchContent content;
    // The unknown component comes first and the bad field sits between two good ones, so the
    // checks below show that loading goes on after each mistake.
    content.Write("scenes/Case.json", R"({"objects": [{"name": "A", "components": [
        {"type": "Spinner"}, {"type": "AllFields", "count": 5, "speed": "fast", "label": "kept"}, {"type": "Probe", "value": 2}]}]})");
    UseContent(content.root());
    ASSERT_NE(runtime().Service<SceneManager>().LoadScene("Case"), nullptr);

    auto* fields = Get<AllFields>("A");
    ASSERT_NE(fields, nullptr);
    EXPECT_EQ(fields->count, 5);
    EXPECT_EQ(fields->speed, 0.0f); // the default stays
    EXPECT_EQ(fields->label, "kept");
    // Three components were written; the unknown Spinner is left out, the AllFields with the bad
    // speed is kept.
    EXPECT_EQ(FindAnywhere("A")->components().size(), 2u);
    EXPECT_EQ(Get<Probe>("A")->value, 2);
    // One error for Spinner and one for speed.
    EXPECT_EQ(log().Count(LogLevel::Error), 2u);
}

TEST_F(ContentTest, CheckFindsNothingInTheFixtureContent)
{
    TypeRegistry types(runtime());
    RegisterTestContentTypes(types);
    auto problems = CheckContent(FixtureContent(), types);
    // Each problem becomes a failure of its own, so one run shows everything that is wrong in the
    // fixture.
    for (auto& p : problems) ADD_FAILURE() << p.Text();
    EXPECT_EQ(log().Count(LogLevel::Error), 0u);
}

TEST_F(ContentTest, CheckReportsEveryBrokenFileWithoutWakingAnything)
{
    ScratchContent content;
    // Splash has a scene file and Gone has none, so only index 1 may be reported.
    content.Write("build.json", R"({"scenes": ["Splash", "Gone"]})");
    content.Write("layers.json", R"({"layers": ["Default", "Default"]})");
    content.Write("scenes/Splash.json",
                  R"({"objects": [{"name": "Loader", "components": [{"type": "Probe", "value": "one"}]}]})");
    content.Write("templates/Bullet.json", R"({"object": {"name": "Bullet", "components": [{"type": "Nope"}]}})");
    content.Write("assets/Coins.json", R"({"type": "TestWallet", "fields": {"startAmount": "lots"}})");
    // The text breaks off after 23 characters, which is why the error is expected at column 24.
    content.Write("assets/Broken.json", R"({"type": "TestWallet", )");

    TypeRegistry types(runtime());
    RegisterTestContentTypes(types);
    auto problems = CheckContent(content.root(), types);

    std::vector<std::string> texts;
    for (auto& p : problems) texts.push_back(p.Text());
    // Looks for the piece in any of the problems, so the tests do not depend on the order in which
    // files are checked.
    auto has = [&](const std::string& fragment) {
        for (auto& t : texts)
            if (t.find(fragment) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("content/build.json: field 'scenes[1]': no scene file for 'Gone'"))
        << ::testing::PrintToString(texts);
    EXPECT_TRUE(has("content/layers.json: field 'layers[1]': layer name 'Default' is used twice"));
    EXPECT_TRUE(
        has("content/scenes/Splash.json: object 'Loader', component 'Probe', field 'value': expected a whole number"));
    EXPECT_TRUE(has("content/templates/Bullet.json: object 'Bullet', component 'Nope': unknown component type"));
    // The path starts inside the asset's fields: 'startAmount' here, while the message about depth
    // above names the place in the raw file, 'fields.startAmount'.
    EXPECT_TRUE(has("content/assets/Coins.json: field 'startAmount': expected a whole number, got \"lots\""));
    EXPECT_TRUE(has("content/assets/Broken.json: line 1, column 24:"));
    EXPECT_EQ(log().Count(LogLevel::Error), 0u) << "the caller prints the problems";
    EXPECT_FALSE(log().Contains("awake ")) << "checked scenes must not wake their components";
}

} // namespace
} // namespace Engine
