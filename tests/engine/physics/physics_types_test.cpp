/*
 * Creates physics components by type name through the registry and compares the fields each one
 * describes, in order, with the expected list.
 */
#include "engine/content/type_registry.h"
#include "engine/physics/physics_types.h"
#include "support/headless_fixture.h"

#include <string>
#include <vector>

namespace Engine {
namespace {

// Collects field names in the order Describe reports them and ignores the values. Each name is
// copied into a string, so it does not depend on what the view points at.
struct FieldNames : FieldVisitor {
    std::vector<std::string> names;
    void Visit(std::string_view name, FieldValue) override { names.emplace_back(name); }
};

TEST(PhysicsTypes, EveryComponentIsLoadableWithItsAuthoredFields)
{
    Testing::QuietLog quiet;
    Runtime runtime;
    TypeRegistry registry(runtime);
    RegisterPhysicsTypes(registry);
    struct Case {
        const char* type;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"BoxCollider2D", {"offset", "size", "isTrigger"}},
        {"CircleCollider2D", {"offset", "radius", "isTrigger"}},
        {"Rigidbody2D", {"velocity", "gravityScale", "isKinematic"}},
        {"SphereCollider", {"center", "radius"}},
        {"BoxCollider", {"center", "size"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto component = registry.CreateComponent(c.type);
        // A null component ends the whole test here, because the lines below dereference it.
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->TypeName(), c.type);
        FieldNames visitor;
        component->Describe(visitor);
        EXPECT_EQ(visitor.names, c.fields);
    }
}

} // namespace
} // namespace Engine
