#pragma once
// The shapes test: a red square outline with white corners, a grey disc on the object and a green
// arrow-like polygon, drawn with the immediate-mode shape drawer. The renderer asks for it on every
// drawn frame, so it shows whether or not the frame ran any game updates.

#include "engine/core/component.h"
#include "engine/render/shape_drawer.h"

#include <string_view>

namespace Korvend::Player {

class Test : public Engine::Component, public Engine::IDrawShapes {
public:
    // Qualified: the framework has a keyboard harness of the same class name.
    static constexpr std::string_view StaticTypeName = "Korvend.Player.Test";
    std::string_view TypeName() const override { return StaticTypeName; }

    void DrawShapes(Engine::ShapeDrawer& draw) override;
};

} // namespace Korvend::Player
