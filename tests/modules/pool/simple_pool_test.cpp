// SimplePool: strict turns whatever happened to the objects handed out, despawning, and a pool
// authored without objects or loaded from a scene file.

#include "support/framework_fixture.h"

#include "core/framework_types.h"
#include "engine/content/scene_manager.h"
#include "engine/content/type_registry.h"
#include "engine/platform/engine_types.h"
#include "engine/render/sprite_renderer.h"
#include "modules/pool/simple_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Loomwork::Modules::PoolSystem {
namespace {

// Fixture that builds a pool and remembers its objects in the same order as the pool's own list,
// so a position in items is also the pool's index. MakePool replaces the pool pointer but only
// appends to items, so a test that builds a second pool after a filled one has to clear items
// first. The pointers are plain ones and must not be used once their objects are destroyed.
class SimplePoolTest : public Testing::FrameworkTest {
protected:
    // A pool of `count` objects "Item 0".. with a sprite each.
    SimplePool* MakePool(int count)
    {
        pool = Create("Pool")->AddComponent<SimplePool>();
        for (int i = 0; i < count; ++i) {
            Engine::GameObject* item = Create("Item " + std::to_string(i), &pool->gameObject());
            item->AddComponent<Engine::SpriteRenderer>();
            items.push_back(item);
            // Added in step with items, which is what lets IndexOf and CurrentIndex be compared.
            pool->gameObjects.emplace_back(item);
        }
        return pool;
    }
    // Gives -1 for an object that is not among the remembered ones, so a wrong object shows up as
    // a wrong number in the list of turns.
    int IndexOf(const Engine::GameObject* object) const
    {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] == object) return int(i);
        return -1;
    }

    SimplePool* pool = nullptr;
    std::vector<Engine::GameObject*> items;
};

TEST_F(SimplePoolTest, HandsOutStrictlyInTurnWhetherOrNotObjectsWereGivenBack)
{
    enum class Between { Nothing, DespawnEach, DespawnAll };
    for (Between between : {Between::Nothing, Between::DespawnEach, Between::DespawnAll}) {
        SCOPED_TRACE(int(between));
        items.clear();
        MakePool(3);
        std::vector<int> handedOut;
        for (int call = 0; call < 5; ++call) {
            // Read before the call, while CurrentIndex still points at the object about to be
            // handed out. In the despawning rounds, item 0 is inactive when its second turn comes
            // and has to stay so.
            const bool wasActive = items[std::size_t(pool->CurrentIndex())]->activeSelf();
            auto* sprite = pool->GetNextObject<Engine::SpriteRenderer>();
            ASSERT_NE(sprite, nullptr);
            handedOut.push_back(IndexOf(&sprite->gameObject()));
            EXPECT_EQ(sprite->gameObject().activeSelf(), wasActive) << "handing out activates nothing";
            if (between == Between::DespawnEach) pool->Despawn(sprite);
            if (between == Between::DespawnAll) pool->DespawnAll();
        }
        // Five calls on three objects go round once and start again. Despawning an object neither
        // brings it forward nor skips it.
        EXPECT_EQ(handedOut, (std::vector<int>{0, 1, 2, 0, 1}));
        // Ends this round's pool; the frame step lets the destruction take effect before the next
        // one is made.
        runtime().Destroy(&pool->gameObject());
        StepFrames(1);
    }
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
}

TEST_F(SimplePoolTest, AnObjectWithoutTheAskedComponentGivesNoneAndStillTakesItsTurn)
{
    MakePool(2);
    // Item 0 keeps its sprite but disabled, while item 1 loses its sprite altogether: only the
    // second counts as missing.
    items[0]->GetComponent<Engine::SpriteRenderer>()->SetEnabled(false);
    runtime().Destroy(items[1]->GetComponent<Engine::SpriteRenderer>());
    StepFrames(1);
    EXPECT_NE(pool->GetNextObject<Engine::SpriteRenderer>(), nullptr) << "a disabled component is still the object's";
    EXPECT_EQ(pool->GetNextObject<Engine::SpriteRenderer>(), nullptr);
    // The third call wraps round to item 0, which shows that the failed second call used up item
    // 1's turn. Asking for a GameObject gives the object itself, so no component is needed.
    EXPECT_EQ(pool->GetNextObject<Engine::GameObject>(), items[0]);
}

TEST_F(SimplePoolTest, DespawnDeactivatesTheItemsObjectEvenFromElsewhere)
{
    MakePool(3);
    // Never added to the pool's list: Despawn works on the object of whatever component it is
    // given, without looking for it among the pool's own.
    Engine::GameObject* stranger = Create("Stranger");
    auto* strangerSprite = stranger->AddComponent<Engine::SpriteRenderer>();

    pool->Despawn(items[1]->GetComponent<Engine::SpriteRenderer>());
    EXPECT_TRUE(items[0]->activeSelf());
    EXPECT_FALSE(items[1]->activeSelf());
    pool->Despawn(strangerSprite);
    EXPECT_FALSE(stranger->activeSelf());
    EXPECT_EQ(pool->CurrentIndex(), 0) << "despawning does not move the turn";

    // Makes the states mixed again, so DespawnAll meets both active and inactive items.
    items[1]->SetActive(true);
    pool->DespawnAll();
    for (auto* item : items) EXPECT_FALSE(item->activeSelf()) << item->name();
    // The items are switched off one by one and not by way of their parent, so the pool itself
    // stays active.
    EXPECT_TRUE(pool->gameObject().activeSelf());
}

TEST_F(SimplePoolTest, AnEmptyOrBrokenListIsAnErrorNamingThePoolNotACrash)
{
    MakePool(0);
    EXPECT_EQ(pool->GetNextObject<Engine::SpriteRenderer>(), nullptr);
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Error, "SimplePool 'Pool': gameObjects is empty"));
    pool->DespawnAll();
    // The type has to be written out, since a bare nullptr gives the template nothing to deduce it
    // from.
    pool->Despawn<Engine::SpriteRenderer>(nullptr);
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning, "SimplePool 'Pool': nothing to despawn"));

    // An entry whose object went: its turn gives none, the others go on.
    log().Clear();
    items.clear();
    MakePool(2);
    // The entry stays in the pool's list but its object is gone, so the list still has two turns.
    runtime().Destroy(items[0]);
    StepFrames(1);
    EXPECT_EQ(pool->GetNextObject<Engine::GameObject>(), nullptr);
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Error, "gameObjects[0]"));
    EXPECT_EQ(pool->GetNextObject<Engine::GameObject>(), items[1]);
    // Has to get past the dead entry at index 0 to reach the live object behind it.
    pool->DespawnAll();
    EXPECT_FALSE(items[1]->activeSelf());
}

TEST_F(SimplePoolTest, LoadsFromASceneFileWithItsObjectsInOrder)
{
    UseEmptyContent();
    Engine::SetupEngine(runtime());
    // The scene file names its component by type, so the framework's types have to be registered
    // before the scene is loaded.
    Core::RegisterFrameworkTypes(runtime().Service<Engine::TypeRegistry>());
    WriteContent("build.json", R"({ "scenes": ["Pool"] })");
    // The list runs against the order of the objects and names B twice, so the test can tell list
    // order from scene order and shows that a repeated object gets a turn for each entry.
    WriteContent("scenes/Pool.json", R"({ "objects": [
        { "name": "A", "id": "a" }, { "name": "B", "id": "b" },
        { "name": "Pool", "components": [ { "type": "SimplePool",
          "gameObjects": [ {"ref": "b"}, {"ref": "a"}, {"ref": "b"} ] } ] } ] })");
    ASSERT_NE(runtime().Service<Engine::SceneManager>().LoadScene("Pool"), nullptr);
    auto* loaded = runtime().Find("Pool")->GetComponent<SimplePool>();
    ASSERT_NE(loaded, nullptr);
    std::vector<std::string> names;
    // Four calls on three entries: B, A, B, then back to the first entry, B again.
    for (int i = 0; i < 4; ++i) names.push_back(loaded->GetNextObject<Engine::GameObject>()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"B", "A", "B", "B"}));
    // Checked line by line rather than by count, so a failure prints the text of the error.
    for (const auto& line : log().Lines()) EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
}

} // namespace
} // namespace Loomwork::Modules::PoolSystem
