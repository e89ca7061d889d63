#pragma once
// Paints the renderers on its own object (camera background, sprite, mesh, world text) in one
// colour of the current palette, and again whenever the palette moves on.

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace Loomwork::Modules::ColorSystem {

class ColorPalette;

enum class PaletteColorRole : int { Player = 0, Background = 1 };

class PaletteColored : public Engine::Component {
    KORVEND_COMPONENT(PaletteColored)
public:
    static constexpr const char* RoleNames[] = {"Player", "Background"};

    PaletteColorRole role = PaletteColorRole::Player;

    void Describe(Engine::FieldVisitor& v) override { v.Enum("role", role, RoleNames); }

    void OnEnable() override;
    void OnDisable() override;

    // Paints the object's renderers with this role's colour of `palette`.
    void Apply(const ColorPalette& palette);

private:
    int _subscription = 0;
};

} // namespace Loomwork::Modules::ColorSystem
