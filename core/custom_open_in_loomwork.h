#pragma once
// An authored marker for editor tools: a picture and a label. Nothing reads it at run time.

#include "engine/core/component.h"

#include <string>

namespace Loomwork::Core {

class CustomOpenInLoomwork : public Engine::Component {
    KORVEND_COMPONENT(CustomOpenInLoomwork)
public:
    std::string sprite; // a PNG under content/
    std::string text = "Custom";

    const std::string& Sprite() const { return sprite; }
    const std::string& Text() const { return text; }

    void Describe(Engine::FieldVisitor& v) override { v("sprite", sprite)("text", text); }
};

} // namespace Loomwork::Core
