#pragma once
// EaseGallery: every easing curve side by side. It builds, below its object, one row per ease in
// `columns` columns: the ease's name, a faint track and a dot that runs along the track and back
// with that ease, pausing at each end. Rows run top to bottom from the object's position.

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace Samples {

class EaseGallery : public Engine::Component {
    KORVEND_COMPONENT(EaseGallery)
public:
    int columns = 2;
    float columnWidth = 4.5f; // world units from one column's left edge to the next
    float labelWidth = 1.6f;  // names end here, right aligned, from the column's left edge
    float trackLength = 2.4f;
    float rowHeight = 0.27f;
    float labelSize = 0.2f;
    float dotSize = 0.16f;
    float duration = 1.2f; // one way along the track
    float pause = 0.4f;    // at each end
    Engine::Color labelColor{0.56f, 0.64f, 0.75f, 1};
    Engine::Color trackColor{1, 1, 1, 0.08f};
    Engine::Color dotColor{0.36f, 0.78f, 1, 1};

    void Describe(Engine::FieldVisitor& v) override;
    void Start() override;
};

} // namespace Samples
