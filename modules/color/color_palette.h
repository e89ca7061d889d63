#pragma once
// An authored colour palette: the colour of the player's pieces and the background behind them.

#include "engine/content/asset.h"
#include "engine/math/vec.h"

namespace Loomwork::Modules::ColorSystem {

class ColorPalette : public Engine::Asset {
    KORVEND_ASSET(ColorPalette)
public:
    Engine::Color playerColor{0, 1, 0, 1};
    Engine::Color backgroundColor{1, 1, 1, 1};

    Engine::Color PlayerColor() const { return playerColor; }
    Engine::Color BackgroundColor() const { return backgroundColor; }

    void Describe(Engine::FieldVisitor& v) override
    {
        v("playerColor", playerColor)("backgroundColor", backgroundColor);
    }
};

} // namespace Loomwork::Modules::ColorSystem
