#pragma once
// Building objects from content files. Scenes, templates and data assets share one format: JSON
// with // and /* */ comments (see content/README.md for a whole example).
//
//   content/scenes/<Name>.json     { "objects": [ <object>, ... ] }
//   content/templates/<Name>.json  { "object": <object> }
//   content/assets/<Name>.json     { "type": "Wallet", "fields": { ... } }
//
//   <object> = { "name": "Board", "id": "board", "tag": "Untagged", "layer": "Default",
//                "active": true, "position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z],
//                "components": [ { "type": "Spinner", "id": "spin", "enabled": true, "speed": 2 } ],
//                "children": [ <object>, ... ] }
//   every key but "name" is optional ("position" and the like are local, rotation in degrees).
//
//   A template instance copies a template and may change it:
//            { "template": "Button", "name": "Buy", "position": [0, 2, 0],
//              "overrides": { "Label/Text": { "text": "Buy" },   // <child path>/<component type>
//                             "Button":     { "price": 10 } },   // a component of the instance root
//              "children": [ ... ], "components": [ ... ] }      // added to the copy
//
// Field values are in field_reader.h. A reference {"ref": "x"} names an "id" of the same file or
// a path of names from the file's roots ("Board/Tile 3"); the objects of template instances are
// reachable by path too ("Buy/Label").

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Runtime;
class Transform;

// Builds `objects` (a JSON list of objects) from `file` under `parent` (roots of the active scene
// when null), in one batch: every component awakes after the whole list is built and its fields
// read. Problems are reported and building goes on: a bad field keeps its default, an unknown
// component is left out. Returns the roots built.
std::vector<GameObject*> BuildObjects(Runtime& runtime, const std::string& file, const nlohmann::json& objects,
                                      Transform* parent = nullptr);

} // namespace Engine
