/*
 * Gives a framework test its own temporary content folder, made on first use and kept by the
 * fixture, and writes files into it.
 */
#include "support/framework_fixture.h"

#include "engine/core/content_root.h"

#include <filesystem>

namespace Loomwork::Testing {

void FrameworkTest::UseEmptyContent()
{
    if (!_content) {
        _content = std::make_unique<Engine::Testing::TempDir>("korvend-content");
        Engine::Testing::WriteFileBytes(_content->Path() / "layers.json", R"({ "layers": ["Default"] })");
    }
    runtime().Service<Engine::ContentRoot>().SetPath(_content->Path());
}

void FrameworkTest::WriteContent(const std::string& relative, std::string_view text)
{
    // Later writes leave the runtime's content path alone.
    if (!_content) UseEmptyContent();
    auto file = _content->Path() / relative;
    std::filesystem::create_directories(file.parent_path());
    Engine::Testing::WriteFileBytes(file, text);
}

} // namespace Loomwork::Testing
