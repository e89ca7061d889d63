/*
 * Loads authored content, writes it back as JSON and checks that loading the result gives the same
 * objects. ExpectAsAuthored holds the expected values of the scene AllFields and looks its objects
 * up in the open scene, so the same list serves the first and the second load; ExpectJsonNear then
 * compares what was written each time. The remaining tests cover fields named like an entry's own
 * keys, writing data assets, sharing of loaded assets, and templates that stay asleep while scenes
 * change.
 */
#include "content_test_types.h"

#include "engine/content/asset_database.h"
#include "engine/content/object_builder.h"
#include "engine/content/object_writer.h"
#include "engine/content/scene_manager.h"
#include "engine/content/templates.h"
#include "engine/core/layers.h"
#include "support/temp_dir.h"

#include <filesystem>

namespace Engine {
namespace {

using namespace Testing;
namespace fs = std::filesystem;

// The limit is on the distance between the points, not on each coordinate.
void ExpectNear(Vec3 a, Vec3 b) { EXPECT_LT((a - b).Length(), 1e-4f) << a.x << "," << a.y << "," << a.z; }
void ExpectSameRotation(Quat a, Quat b)
{
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. It is 1 for equal unit quaternions, and 0.99999 allows about half a degree.
    EXPECT_GT(std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w), 0.99999f);
}

// JSON equality with a tolerance for numbers (rotations go through quaternions and back).
void ExpectJsonNear(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b, const std::string& at = "")
{
    // Comes before the comparison of types, because 1 and 1.0 have different JSON types and would
    // fail there.
    if (a.is_number() && b.is_number()) {
        EXPECT_NEAR(a.get<double>(), b.get<double>(), 1e-3) << at;
        return;
    }
    ASSERT_EQ(a.type(), b.type()) << at << ": " << a.dump() << " vs " << b.dump();
    if (a.is_object()) {
        // With equal sizes, finding each key of a in b is enough to show that b has no extra ones.
        ASSERT_EQ(a.size(), b.size()) << at << ": " << a.dump() << " vs " << b.dump();
        for (auto& [key, value] : a.items()) {
            ASSERT_TRUE(b.contains(key)) << at << "/" << key;
            // The path grows on the way down, so a failure names its place, as in
            // /objects[0]/name.
            ExpectJsonNear(value, b[key], at + "/" + key);
        }
    } else if (a.is_array()) {
        ASSERT_EQ(a.size(), b.size()) << at;
        for (std::size_t i = 0; i < a.size(); ++i) ExpectJsonNear(a[i], b[i], at + "[" + std::to_string(i) + "]");
    } else {
        EXPECT_EQ(a, b) << at;
    }
}

class RoundTripTest : public ContentTest {
protected:
    // Everything AllFields.json authors, checked on whatever scene is open now.
    void ExpectAsAuthored()
    {
        GameObject* board = FindAnywhere("Board");
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->tag(), "Board");
        EXPECT_EQ(board->layer(), 5);
        ExpectNear(board->transform().localPosition(), {1, 2, 3});
        ExpectSameRotation(board->transform().localRotation(), Quat::Euler(0, 0, 90));
        ExpectNear(board->transform().localScale(), {2, 2, 1});

        GameObject* tile = FindAnywhere("Tile 3");
        ASSERT_NE(tile, nullptr);
        // The tile is inactive, so finding it depends on a lookup that also sees inactive objects.
        EXPECT_FALSE(tile->activeSelf());
        auto* tileProbe = tile->GetComponent<Probe>();
        EXPECT_FALSE(tileProbe->enabled());
        EXPECT_EQ(tileProbe->value, 3);

        auto* f = board->GetComponent<AllFields>();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->flag);
        EXPECT_EQ(f->count, -7);
        EXPECT_EQ(f->speed, 2.5f);
        EXPECT_EQ(f->label, "hello");
        EXPECT_EQ(f->size, Vec2(3, 4));
        EXPECT_EQ(f->offset, Vec3(5, 6, 7));
        ExpectSameRotation(f->turn, Quat::Euler(0, 0, 45));
        EXPECT_EQ(f->tint, Color(1, 128 / 255.0f, 0, 128 / 255.0f));
        EXPECT_EQ(f->mask, runtime().Service<Layers>().Mask({"Enemy", "Projectile"}));
        EXPECT_EQ(f->kind, Kind::Large);
        EXPECT_EQ(f->target.Get(), tile);
        EXPECT_EQ(f->probe.Get(), tileProbe);
        // Compares identity, not content: the field must hold the same shared asset that a direct
        // load returns.
        EXPECT_EQ(f->wallet, runtime().Service<AssetDatabase>().Load<TestWallet>("Coins"));
        // The field refers to the template itself and not to a copy made from it.
        EXPECT_EQ(f->prefab.Get(), runtime().Service<Templates>().Load("Bullet"));
        EXPECT_EQ(f->stats.hp, 40);
        EXPECT_EQ(f->stats.speed, 1.5f);
        EXPECT_EQ(f->numbers, (std::vector<int>{1, 2, 3}));
        ASSERT_EQ(f->waves.size(), 2u);
        EXPECT_EQ(f->waves[0].hp, 1);
        EXPECT_EQ(f->waves[1].hp, 2);
        EXPECT_EQ(f->waves[1].speed, 1.0f); // left out: the default
        ASSERT_EQ(f->targets.size(), 3u);
        EXPECT_EQ(f->targets[0].Get(), board);
        // An empty reference keeps its place in the list; if it were dropped, the spark would not
        // be at index 2.
        EXPECT_FALSE(f->targets[1]);

        // The template instance: copied, renamed, placed, overridden.
        GameObject* shooter = FindAnywhere("Shooter");
        ASSERT_NE(shooter, nullptr);
        ASSERT_EQ(shooter->transform().childCount(), 1u);
        GameObject* spark = &shooter->transform().GetChild(0)->gameObject();
        EXPECT_EQ(f->targets[2].Get(), spark);
        ExpectNear(shooter->transform().localPosition(), {0, -4, 0});
        auto* shooterProbe = shooter->GetComponent<Probe>();
        EXPECT_EQ(shooterProbe->value, 99);
        EXPECT_EQ(shooterProbe->other.Get(), spark) << "the template's inner reference follows the copy";
        EXPECT_EQ(shooterProbe->partner.Get(), tileProbe) << "an override may point into the scene";
        EXPECT_EQ(spark->GetComponent<EarlyProbe>()->value, 5);
        EXPECT_EQ(spark->GetComponent<Probe>()->value, 2);
    }
};

TEST_F(RoundTripTest, SceneWithEveryFieldTypeLoadsWritesBackAndLoadsTheSame)
{
    auto& scenes = runtime().Service<SceneManager>();
    ASSERT_NE(scenes.LoadScene("AllFields"), nullptr);
    EXPECT_EQ(log().Count(LogLevel::Error), 0u) << (log().Lines().empty() ? "" : log().Lines().front().text);
    ExpectAsAuthored();
    // Written while the first load is still open, as the second load replaces the scene.
    nlohmann::ordered_json first = WriteScene(runtime().activeScene());

    Testing::TempDir dir("korvend-roundtrip");
    fs::path root = dir / "content";
    // The scene refers to templates and assets, so the whole fixture is copied and only the scene
    // file is replaced.
    fs::copy(FixtureContent(), root, fs::copy_options::recursive);
    Testing::WriteFileBytes(root / "scenes/AllFields.json", first.dump(2));
    // From here on scenes are read from the copy, so the next load sees the text just written.
    runtime().Service<ContentRoot>().SetPath(root);

    ASSERT_NE(scenes.LoadScene("AllFields"), nullptr);
    EXPECT_EQ(log().Count(LogLevel::Error), 0u);
    ExpectAsAuthored();
    // Compared with the first written text and not with the authored file, which may leave out
    // defaults such as the speed of the second wave.
    ExpectJsonNear(WriteScene(runtime().activeScene()), first);
}

TEST_F(RoundTripTest, FieldsNamedLikeTheEntrysKeysGoInANestedObject)
{
    // In an entry, type names the component, so Badge's own field called type can only be given
    // inside the nested fields object.
    auto objects = nlohmann::json::parse(R"([{ "name": "Medal", "components": [
        { "type": "Badge", "id": "medal", "fields": { "type": "Large", "label": "gold" } } ] }])");
    auto roots = BuildObjects(runtime(), "test", objects);
    ASSERT_EQ(roots.size(), 1u);
    auto* badge = roots[0]->GetComponent<Badge>();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->type, Kind::Large);
    EXPECT_EQ(badge->label, "gold");
    EXPECT_EQ(log().Count(LogLevel::Error), 0u);

    auto written = WriteObjects(std::span<GameObject* const>(roots.data(), roots.size()));
    auto& entry = written[0]["components"][0];
    EXPECT_EQ(entry["type"], "Badge");
    // The writer has to choose the nested form by itself; label then goes in there too, although
    // it clashes with nothing.
    EXPECT_EQ(entry["fields"]["type"], "Large");
    EXPECT_EQ(entry["fields"]["label"], "gold");
}

TEST_F(RoundTripTest, AssetsWriteBackTheirFields)
{
    auto palette = runtime().Service<AssetDatabase>().Load<TestPalette>("Palette");
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->colors, (std::vector<Color>{{1, 0, 0, 1}, {0, 1, 0, 0.5f}}));
    auto written = WriteAsset(*palette, runtime());
    // The opaque red is written as a hex string. Alpha 0.5 would be 127.5 of 255, which no byte
    // can hold, so that colour stays a list of numbers. Key order counts in this comparison, as
    // ordered_json keeps it.
    EXPECT_EQ(written, nlohmann::ordered_json::parse(
                           R"({"type": "TestPalette", "fields": {"colors": ["#FF0000", [0, 1, 0, 0.5]]}})"));
}

TEST_F(ContentTest, AssetsLoadOnceAndAreSharedEvenWhenTheyReferToEachOther)
{
    auto& assets = runtime().Service<AssetDatabase>();
    auto coins = assets.Load<TestWallet>("Coins");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->name(), "Coins");
    EXPECT_EQ(coins->startAmount, 100);
    EXPECT_EQ(coins, assets.Load<TestWallet>("Coins"));
    auto gems = assets.Load<TestWallet>("Gems");
    // Coins and Gems name each other as backup. This works only if an asset is known by name
    // before its references are followed; otherwise the two loads would call each other without
    // end.
    EXPECT_EQ(coins->backup, gems);
    EXPECT_EQ(gems->backup, coins);

    // An asset of another type gives null and the first error; the missing one below adds the
    // second, however often it is asked for.
    EXPECT_EQ(assets.Load<TestPalette>("Coins"), nullptr);
    EXPECT_TRUE(
        log().Contains(LogLevel::Error, "content/assets/Coins.json: asset 'Coins' is a TestWallet, not a TestPalette"));
    EXPECT_EQ(assets.Load("Missing"), nullptr);
    EXPECT_EQ(assets.Load("Missing"), nullptr);
    EXPECT_EQ(log().Count(LogLevel::Error), 2u) << "a missing asset is reported once";
}

TEST_F(ContentTest, TemplatesStayAsleepUnderAHiddenHolderThatSurvivesSceneLoads)
{
    auto& templates = runtime().Service<Templates>();
    GameObject* bullet = templates.Load("Bullet");
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet, templates.Load("Bullet"));
    EXPECT_FALSE(bullet->activeInHierarchy());
    EXPECT_EQ(templates.NameOf(bullet), "Bullet");
    // A change of scene must leave the loaded template alone, so the same pointer has to come back
    // afterwards.
    runtime().Service<SceneManager>().LoadScene("Splash");
    StepFrames(2);
    EXPECT_EQ(templates.Load("Bullet"), bullet);
    // The only entry comes from the Splash scene's own Loader.
    EXPECT_EQ(journal(), (std::vector<std::string>{"Loader:Probe(1)"})) << "no template component woke";
}

} // namespace
} // namespace Engine
