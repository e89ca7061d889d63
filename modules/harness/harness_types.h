#pragma once
// Makes the test harness's classes loadable from content files.

namespace Engine {
class TypeRegistry;
}

namespace Loomwork::Test {

void RegisterHarnessTypes(Engine::TypeRegistry& registry);

} // namespace Loomwork::Test
