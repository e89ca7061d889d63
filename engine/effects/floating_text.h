#pragma once
// FloatingText: numbers and short labels that appear at a world position, rise, fade and go. One
// spawner sits in a scene; each Show takes a world text from its pool, so a burst of many numbers
// never makes more than `capacity` objects (past it, the oldest one still showing is taken back).
//
//   { "type": "FloatingText", "template": {"template": "DamageNumber"}, "capacity": 24,
//     "rise": 1.2, "duration": 0.9, "color": "#FFFFFF" }
//
// Without a template it builds a plain WorldText in `font`, `fontSize` and `sortingOrder` and copies
// that; a template (whose root or a child holds a WorldText) brings its own look instead. Numbers
// are written by FormatCompactNumber ("1.2K", "3.4M"; see number_format.h).
//
// A text appears at 60% of its scale and springs to full size, rises `rise` world units over
// `duration` seconds of game time, fades out over the second half and returns to its pool.

#include "engine/core/component.h"
#include "engine/pool/object_pool.h"
#include "engine/render/text_cache.h"

#include <string>

namespace Engine {

class WorldText;

class FloatingText : public Component {
    KORVEND_COMPONENT(FloatingText)
public:
    Ref<GameObject> textTemplate; // authored as "template"; none: a plain text is built
    int capacity = 24;
    float rise = 1.2f;     // world units
    float duration = 0.9f; // seconds
    Color color = Color::White();
    // The built text only.
    std::string font{DefaultFont};
    float fontSize = 0.5f; // world units
    int sortingOrder = 100;

    void Describe(FieldVisitor& v) override;
    void Start() override { Prepare(); }
    void OnDestroy() override;

    // The shown text, or null when there is nothing to show it with (reported once).
    WorldText* ShowNumber(long long value, Vec3 worldPosition, Color colour);
    WorldText* ShowNumber(long long value, Vec3 worldPosition) { return ShowNumber(value, worldPosition, color); }
    WorldText* ShowText(std::string text, Vec3 worldPosition, Color colour);
    WorldText* ShowText(std::string text, Vec3 worldPosition)
    {
        return ShowText(std::move(text), worldPosition, color);
    }

    // spawned: texts shown so far; inUse: showing now; created: pooled copies alive.
    PoolCounts Counts() const { return _pool.Counts(); }

private:
    bool Prepare();
    GameObject* BuildPlainText();

    ObjectPool _pool;
    Ref<GameObject> _built;
    bool _prepared = false;
    bool _broken = false;
};

} // namespace Engine
