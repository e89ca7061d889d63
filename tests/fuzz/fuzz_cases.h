#pragma once
// What each fuzz target checks on one input. The libFuzzer programs call these, and the regression
// test runs every saved input through them, so a fault once found stays found without clang.
// Each returns false when a property broke (a crash or sanitizer report fails on its own).

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace Korvend::Fuzz {

// Store file bytes: decoding never fails badly, and what decodes encodes and decodes to the same values.
bool StoreFileCase(const std::uint8_t* data, std::size_t size);
// Scripted input text: what parses writes back to text that parses to the same events.
bool InputScriptCase(const std::uint8_t* data, std::size_t size);
// A content file (scene, template or data asset, by its shape) loaded and built under an inactive parent.
bool ContentCase(const std::uint8_t* data, std::size_t size);
// A scene file loaded as the active scene and run for 20 headless frames.
bool SceneRunCase(const std::uint8_t* data, std::size_t size);

// Where the content cases keep their scratch copy of the shipped content (made once per process).
const std::filesystem::path& ScratchContent();

} // namespace Korvend::Fuzz
