#pragma once
// The headless test fixture: a runtime with a fixed frame time, the log captured and kept off
// the terminal, and helpers to step frames or seconds.

#include "engine/core/log.h"
#include "engine/core/runtime.h"

#include <gtest/gtest.h>

#include <memory>

namespace Engine::Testing {

// The source tree's content folder, which every headless test starts on.
inline constexpr const char* ShippedContent = KORVEND_CONTENT;

class HeadlessTest : public ::testing::Test {
protected:
    HeadlessTest();
    ~HeadlessTest() override;
    // The runtime goes first, while the test's own members still exist for its callbacks.
    void TearDown() override;

    Runtime& runtime() { return *_runtime; }
    LogCapture& log() { return *_log; }
    void StepFrames(int count) { _runtime->StepFrames(count); }
    void StepSeconds(float seconds) { _runtime->StepSeconds(seconds); }
    GameObject* Create(std::string name, GameObject* parent = nullptr)
    {
        return _runtime->CreateObject(std::move(name), parent ? &parent->transform() : nullptr);
    }

private:
    std::unique_ptr<LogCapture> _log;
    std::unique_ptr<Runtime> _runtime;
};

// Keeps the terminal quiet for the lifetime of the test program.
struct QuietLog {
    QuietLog() { Log::SetTerminal(false); }
};

} // namespace Engine::Testing
