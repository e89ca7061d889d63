#pragma once
// The two settings files of a content folder, read on first use:
//
//   content/build.json   { "scenes": ["Splash", "Game", "Level 1"] }   build indices, splash first
//   content/layers.json  { "layers": ["Default", "", "", "Ignore", ..., "Enemy"],   index = layer, up to 32
//                          "ignoreCollisions": [["Enemy", "Enemy"], ["Ui", "Enemy"]] }
//
// Layer names and the collision matrix go into runtime.Service<Layers>(); every pair of layers
// collides unless listed.

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Runtime;

class ContentSettings {
public:
    explicit ContentSettings(Runtime& runtime) : _runtime(runtime) {}

    // Reads both files now, the first time only; Reload reads them again.
    void EnsureLoaded();
    void Reload();

    // The scene names of the build list in order.
    const std::vector<std::string>& buildScenes();
    // -1 for a scene outside the build list.
    int BuildIndex(std::string_view scene);

private:
    void LoadBuildList();
    void LoadLayers();

    Runtime& _runtime;
    bool _loaded = false;
    std::vector<std::string> _scenes;
};

} // namespace Engine
