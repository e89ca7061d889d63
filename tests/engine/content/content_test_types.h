/*
 * Gives the content tests component and asset types whose fields range from plain numbers to
 * nested structs, lists and references, plus a fixture that points a headless runtime at the
 * fixture content. RegisterTestContentTypes makes the types known to the TypeRegistry, and the
 * ContentTest constructor calls it before a test body loads anything. Probes write to the
 * runtime's Journal service as they wake, and tests read the order and the field values back
 * through journal().
 */
#pragma once
// Test-only components and assets with fields of every kind, and the fixture that loads the
// content folder in tests/fixtures/content.

#include "engine/content/asset.h"
#include "engine/content/type_registry.h"
#include "engine/core/content_root.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "support/headless_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::Testing {

// What the probes saw, per runtime.
struct Journal {
    explicit Journal(Runtime&) {}
    std::vector<std::string> lines;
};

enum class Kind { Small, Medium, Large };
// Kept in the order of Kind, so entry n names the enumerator with value n: Kind::Medium is 1 and
// KindNames[1] is "Medium". A new enumerator needs its name at the same position.
inline const char* const KindNames[] = {"Small", "Medium", "Large"};

struct Stats {
    int hp = 10;
    float speed = 1;
    void Describe(FieldVisitor& v) { v("hp", hp)("speed", speed); }
};

class TestWallet : public Asset {
    KORVEND_ASSET(TestWallet)
public:
    int startAmount = 0;
    std::string currency = "coins";
    // An asset may refer to another of its own type. Ownership is shared, so two wallets that back
    // each other up would keep each other alive.
    std::shared_ptr<TestWallet> backup;
    void Describe(FieldVisitor& v) override { v("startAmount", startAmount)("currency", currency)("backup", backup); }
};

class TestPalette : public Asset {
    KORVEND_ASSET(TestPalette)
public:
    std::vector<Color> colors;
    void Describe(FieldVisitor& v) override { v("colors", colors); }
};

// Notes its wake-up, with the value it had then, so tests see whether fields came first.
class Probe : public Component {
    KORVEND_COMPONENT(Probe)
public:
    int value = 0;
    Ref<GameObject> other;
    Ref<Probe> partner;
    void Describe(FieldVisitor& v) override { v("value", value)("other", other)("partner", partner); }
    void Awake() override
    {
        // For value 7 on an object named Enemy this gives "Enemy:Probe(7)". TypeName() answers for
        // the concrete class, so an EarlyProbe that inherits this Awake notes itself as
        // EarlyProbe.
        std::string line = gameObject().name() + ":" + std::string(TypeName()) + "(" + std::to_string(value) + ")";
        runtime().Service<Journal>().lines.push_back(line);
        Log::Info("awake " + line); // seen from outside the runtime too (content checks)
    }
};

class EarlyProbe : public Probe {
    KORVEND_COMPONENT(EarlyProbe)
public:
    // Lower numbers wake first, so this one goes ahead of plain Probes woken together with it,
    // even one on its parent object.
    int ExecutionOrder() const override { return -50; }
};

class AllFields : public Component {
    KORVEND_COMPONENT(AllFields)
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Vec2 size;
    Vec3 offset;
    Quat turn;
    Color tint;
    LayerMask mask;
    Kind kind = Kind::Small;
    Ref<GameObject> target;
    Ref<Probe> probe;
    std::shared_ptr<TestWallet> wallet;
    // Has the same type as target: only the object referred to tells a template from a scene
    // object.
    Ref<GameObject> prefab;
    Stats stats;
    std::vector<int> numbers;
    std::vector<Stats> waves;
    std::vector<Ref<GameObject>> targets;

    void Describe(FieldVisitor& v) override
    {
        v("flag", flag)("count", count)("speed", speed)("label", label)("size", size)("offset", offset)("turn", turn);
        v("tint", tint)("mask", mask).Enum("kind", kind, KindNames);
        v("target", target)("probe", probe)("wallet", wallet)("prefab", prefab);
        v("stats", stats)("numbers", numbers)("waves", waves)("targets", targets);
    }
};

// A component with a field called "type", which clashes with the entry's own key.
class Badge : public Component {
    KORVEND_COMPONENT(Badge)
public:
    Kind type = Kind::Small;
    std::string label;
    void Describe(FieldVisitor& v) override
    {
        v.Enum("type", type, KindNames);
        v("label", label);
    }
};

inline void RegisterTestContentTypes(TypeRegistry& types)
{
    types.RegisterComponent<Badge>();
    types.RegisterComponent<Probe>();
    types.RegisterComponent<EarlyProbe>();
    types.RegisterComponent<AllFields>();
    types.RegisterAsset<TestWallet>();
    types.RegisterAsset<TestPalette>();
}

inline std::filesystem::path FixtureContent() { return std::filesystem::path(KORVEND_FIXTURES) / "content"; }

class ContentTest : public HeadlessTest {
protected:
    // Done in the constructor, so a derived fixture that overrides SetUp without calling the base
    // still has its content folder and types in place.
    ContentTest() { UseContent(FixtureContent()); }
    void UseContent(const std::filesystem::path& root)
    {
        runtime().Service<ContentRoot>().SetPath(root);
        RegisterTestContentTypes(runtime().Service<TypeRegistry>());
    }
    std::vector<std::string>& journal() { return runtime().Service<Journal>().lines; }
    template <class T>
    T* Get(std::string_view objectName)
    {
        // Null stands for both a missing object and a missing component, so tests check the result
        // before using it.
        GameObject* o = FindAnywhere(objectName);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Runtime::Find skips inactive objects; tests look at those too.
    GameObject* FindAnywhere(std::string_view name)
    {
        GameObject* found = nullptr;
        for (auto& scene : runtime().scenes())
            for (GameObject* root : scene->roots())
                root->ForEachInTree(
                    [&](GameObject& o) {
                        // The walk goes on after a match, so the test on found keeps the first one
                        // when several objects share a name.
                        if (!found && o.name() == name) found = &o;
                    },
                    true);
        return found;
    }
};

} // namespace Engine::Testing
