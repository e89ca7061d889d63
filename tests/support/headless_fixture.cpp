/*
 * Builds a seeded, headless runtime for each test and destroys it before the log capture it may
 * still write to.
 */
#include "support/headless_fixture.h"

#include "engine/core/content_root.h"

namespace Engine::Testing {

HeadlessTest::HeadlessTest()
{
    static QuietLog quiet;
    _log = std::make_unique<LogCapture>();
    RuntimeOptions options;
    options.headless = true;
    options.seed = 1;
    _runtime = std::make_unique<Runtime>(options);
    _runtime->Service<ContentRoot>().SetPath(ShippedContent);
}

void HeadlessTest::TearDown() { _runtime.reset(); }

HeadlessTest::~HeadlessTest()
{
    // Does nothing if TearDown has already run.
    _runtime.reset();
    _log.reset();
}

} // namespace Engine::Testing
