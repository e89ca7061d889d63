/*
 * Loads a whole content folder into a throwaway runtime and collects what the loaders report. The
 * services are set up first, because everything after them reads the root, the types and the
 * settings from that runtime. Then the build list is compared with the scene files, scene objects
 * are built, and templates and assets are loaded by name. The loaders do the reporting themselves,
 * so their results are ignored here.
 */
#include "engine/content/content_check.h"

#include "engine/content/asset_database.h"
#include "engine/content/content_file.h"
#include "engine/content/content_settings.h"
#include "engine/content/object_builder.h"
#include "engine/content/scene_manager.h"
#include "engine/content/templates.h"
#include "engine/content/type_registry.h"
#include "engine/core/content_root.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

#include <algorithm>
#include <set>

namespace Engine {

namespace {

// The names of the .json files below `folder`, without the extension, sorted ("Levels/Level 1").
std::vector<std::string> NamesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    // A missing folder simply yields no names. The error_code overloads keep file system errors
    // from being thrown; one while advancing ends the walk with the names found so far.
    if (!std::filesystem::is_directory(folder, ec)) return names;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec); !ec && it != std::filesystem::end(it);
         it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        auto relative = it->path().lexically_relative(folder);
        // Only the last extension goes, so "Level 1.5.json" becomes "Level 1.5". generic_string
        // then gives forward slashes on every platform, the form in which names are compared with
        // the build list.
        relative.replace_extension();
        names.push_back(relative.generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

std::vector<ContentProblem> CheckContent(const std::filesystem::path& root, const TypeRegistry& types)
{
    Runtime scratch;
    auto& problems = scratch.Service<ContentProblems>();
    // Must come before the first load, or early problems would still be echoed.
    problems.SetEcho(false);
    scratch.Service<ContentRoot>().SetPath(root);
    scratch.Service<TypeRegistry>() = types;
    scratch.Service<ContentSettings>().Reload();

    auto scenes = NamesIn(root / "scenes");
    std::set<std::string> present(scenes.begin(), scenes.end());
    auto& build = scratch.Service<ContentSettings>().buildScenes();
    if (build.empty())
        problems.Report({ResolveContentFile(scratch, "build.json")->display, "", "", "scenes",
                         "the build list names no scene, so the game has none to start"});
    // The index goes into the report, so a bad second entry is shown as "scenes[1]".
    for (std::size_t i = 0; i < build.size(); ++i)
        if (!present.contains(build[i]))
            problems.Report({ResolveContentFile(scratch, "build.json")->display, "", "",
                             "scenes[" + std::to_string(i) + "]", "no scene file for '" + build[i] + "'"});

    GameObject* parent = scratch.CreateObject("Check");
    // Has to happen before any scene is built under this parent, since its inactive state is what
    // keeps the children from waking.
    parent->SetActive(false);
    for (auto& name : scenes)
        if (auto file = ReadSceneFile(scratch, name))
            BuildObjects(scratch, file->display, file->objects, &parent->transform());
    for (auto& name : NamesIn(root / "templates")) scratch.Service<Templates>().Load(name);
    for (auto& name : NamesIn(root / "assets")) scratch.Service<AssetDatabase>().Load(name);
    // Returned by value, because the service that holds the list dies with the scratch runtime.
    return problems.problems();
}

} // namespace Engine
