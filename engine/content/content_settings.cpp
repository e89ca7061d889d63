/*
 * Loads the build list and the layer setup of a content folder and answers questions about the
 * build order. Reading is lazy: the build queries pass through EnsureLoaded, which runs Reload
 * once, while Reload itself reads both files every time. Scene names stay in this object, whereas
 * layer names and ignored pairs are written straight into the shared Layers service. Bad entries
 * are reported to ContentProblems and skipped, so one mistake does not discard the rest of a file.
 */
#include "engine/content/content_settings.h"

#include "engine/content/content_file.h"
#include "engine/core/layers.h"
#include "engine/core/runtime.h"

#include <algorithm>
#include <set>

namespace Engine {

using nlohmann::json;

void ContentSettings::EnsureLoaded()
{
    if (!_loaded) Reload();
}

void ContentSettings::Reload()
{
    // Set before reading, not after success, so a missing or broken file is reported once instead
    // of on every query.
    _loaded = true;
    LoadBuildList();
    LoadLayers();
}

const std::vector<std::string>& ContentSettings::buildScenes()
{
    EnsureLoaded();
    return _scenes;
}

int ContentSettings::BuildIndex(std::string_view scene)
{
    // Goes through buildScenes so that the first query triggers loading. A scene listed twice gets
    // its first position: with A, B, A the index of A is 0.
    auto& scenes = buildScenes();
    auto it = std::find(scenes.begin(), scenes.end(), scene);
    return it == scenes.end() ? -1 : int(it - scenes.begin());
}

void ContentSettings::LoadBuildList()
{
    // Cleared ahead of the early returns, so a reload that fails leaves an empty list, not the
    // previous one.
    _scenes.clear();
    auto file = ResolveContentFile(_runtime, "build.json");
    if (!file) return;
    auto data = ReadContentJson(_runtime, *file);
    if (!data) return;
    auto& problems = _runtime.Service<ContentProblems>();
    if (!data->is_object() || !data->contains("scenes") || !(*data)["scenes"].is_array()) {
        problems.Report({file->display, "", "", "scenes", "expected {\"scenes\": [\"Splash\", ...]}"});
        return;
    }
    for (auto& [key, value] : data->items())
        if (key != "scenes") problems.Report({file->display, "", "", key, "unknown field (known: scenes)"});
    std::set<std::string> seen;
    auto& list = (*data)["scenes"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string field = "scenes[" + std::to_string(i) + "]";
        if (!list[i].is_string()) {
            problems.Report({file->display, "", "", field, "expected a scene name, got " + DescribeJson(list[i])});
            continue;
        }
        std::string name = list[i].get<std::string>();
        if (!seen.insert(name).second)
            problems.Report({file->display, "", "", field, "scene '" + name + "' is listed twice"});
        _scenes.push_back(std::move(name)); // kept, so later build indices stay where they were authored
    }
}

void ContentSettings::LoadLayers()
{
    auto file = ResolveContentFile(_runtime, "layers.json");
    if (!file) return;
    auto data = ReadContentJson(_runtime, *file);
    if (!data) return;
    auto& problems = _runtime.Service<ContentProblems>();
    auto& layers = _runtime.Service<Layers>();
    auto report = [&](std::string field, std::string message) {
        problems.Report({file->display, "", "", std::move(field), std::move(message)});
    };
    if (!data->is_object()) {
        report("", "expected {\"layers\": [...], \"ignoreCollisions\": [...]}");
        return;
    }
    for (auto& [key, value] : data->items())
        if (key != "layers" && key != "ignoreCollisions")
            report(key, "unknown field (known: ignoreCollisions, layers)");

    if (auto it = data->find("layers"); it != data->end()) {
        if (!it->is_array() || it->size() > 32) {
            report("layers", "expected a list of at most 32 layer names, got " + DescribeJson(*it));
        } else {
            // Old names go first, otherwise the duplicate check below would find names from an
            // earlier load. Without a valid "layers" list the existing names stay.
            for (int i = 0; i < 32; ++i) layers.SetName(i, "");
            for (std::size_t i = 0; i < it->size(); ++i) {
                auto& name = (*it)[i];
                if (!name.is_string()) {
                    report("layers[" + std::to_string(i) + "]", "expected a layer name, got " + DescribeJson(name));
                    continue;
                }
                std::string text = name.get<std::string>();
                // Empty names are gaps that keep later indices in place, so they may repeat. A
                // repeated real name is refused and its slot stays empty.
                if (!text.empty() && layers.Index(text) >= 0)
                    report("layers[" + std::to_string(i) + "]", "layer name '" + text + "' is used twice");
                else layers.SetName(int(i), text);
            }
        }
    }
    // Handled after the names, because the pairs are looked up by the names just set.
    if (auto it = data->find("ignoreCollisions"); it != data->end()) {
        if (!it->is_array()) {
            report("ignoreCollisions", "expected a list of layer name pairs, got " + DescribeJson(*it));
            return;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            auto& pair = (*it)[i];
            std::string field = "ignoreCollisions[" + std::to_string(i) + "]";
            // Both stay -1 when the pair has the wrong shape, so that case and an unknown name
            // share the one report below.
            int a = -1, b = -1;
            if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string()) {
                a = layers.Index(pair[0].get<std::string>());
                b = layers.Index(pair[1].get<std::string>());
            }
            if (a < 0 || b < 0) report(field, "expected two known layer names, got " + DescribeJson(pair));
            else layers.SetCollide(a, b, false);
        }
    }
}

} // namespace Engine
