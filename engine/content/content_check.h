#pragma once
// The authoring check behind the program's `--check-content`: every file of a content folder (the build
// list, the layers, every scene, template and data asset) is loaded in a scratch runtime, with
// scene objects kept inactive so that no component wakes up, and every problem is returned.

#include "engine/content/content_problems.h"

#include <filesystem>
#include <vector>

namespace Engine {

class TypeRegistry;

// Every problem found under `root`; empty when the content is clean. Nothing is written to the log.
std::vector<ContentProblem> CheckContent(const std::filesystem::path& root, const TypeRegistry& types);

} // namespace Engine
