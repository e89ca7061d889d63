#pragma once
// ContentSizeFitter: sizes its object's rectangle to the preferred size of its content (its layout
// group, or its text or image) on the axes it fits; the anchors stay.

#include "engine/core/component.h"

namespace Engine {

enum class FitMode : int { Unconstrained, PreferredSize };
inline constexpr const char* FitModeNames[] = {"Unconstrained", "PreferredSize"};

class ContentSizeFitter : public Component {
    KORVEND_COMPONENT(ContentSizeFitter)
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Describe(FieldVisitor& v) override
    {
        v.Enum("horizontalFit", horizontalFit, FitModeNames);
        v.Enum("verticalFit", verticalFit, FitModeNames);
    }
};

} // namespace Engine
