#pragma once
// Sample components for tweens: a looping sequence with delays, and the renderer tweens.

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace Samples {

// Builds `count` squares in a row below its object and plays a sequence forever: the squares hop
// up one after another (joined with `stagger` seconds of delay each) and light up, wait `hold`
// seconds, drop back the same way, then wait again.
class SequenceSample : public Engine::Component {
    KORVEND_COMPONENT(SequenceSample)
public:
    int count = 5;
    float spacing = 0.45f;
    float size = 0.32f;
    float hop = 0.45f;
    float stagger = 0.1f;
    float hold = 0.3f;
    Engine::Color color{0.48f, 0.83f, 0.54f, 1};
    Engine::Color lit{0.96f, 0.95f, 0.91f, 1};

    void Describe(Engine::FieldVisitor& v) override;
    void Start() override;
};

// Tweens, back and forth forever with an in-out sine, whatever renderers its object has: the
// second point of a LineRenderer to `linePoint` and its colours to `lineStart` / `lineEnd`, a
// MeshRenderer's colour to `meshColor`, a SpriteRenderer's alpha to `spriteAlpha`.
class RenderTweenSample : public Engine::Component {
    KORVEND_COMPONENT(RenderTweenSample)
public:
    float duration = 1.2f;
    Engine::Vec3 linePoint{1, 1, 0};
    Engine::Color lineStart{1, 1, 1, 1};
    Engine::Color lineEnd{1, 1, 1, 1};
    Engine::Color meshColor{1, 1, 1, 1};
    float spriteAlpha = 0.2f;

    void Describe(Engine::FieldVisitor& v) override;
    void Start() override;
};

} // namespace Samples
