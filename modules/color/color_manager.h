#pragma once
// The authored colour palettes and which one is current; the index is kept in the save store
// under "CurrentPaletteIndexKey". There is always at least one palette once set up.

#include "core/setup.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "modules/color/color_palette.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Loomwork::Modules::ColorSystem {

class ColorManager : public Engine::Component, public Core::ISetup, public Core::ISave {
    KORVEND_COMPONENT(ColorManager)

    static inline Engine::InstanceRef<ColorManager> _instance;

public:
    // Set when the root manager sets this up; cleared when it is destroyed. Read only.
    static inline const Engine::InstanceRef<ColorManager>& Instance = _instance;

    static constexpr std::string_view CurrentPaletteIndexKey = "CurrentPaletteIndexKey";

    std::vector<std::shared_ptr<ColorPalette>> palettes;

    void Describe(Engine::FieldVisitor& v) override { v("palettes", palettes); }

    int CurrentPaletteIndex() const { return _currentPaletteIndex; }
    // Raised by NextPalette with the new current palette.
    Engine::Event<const std::shared_ptr<ColorPalette>&> OnPaletteChanged;

    void Setup(Core::LoomworkManager& manager) override;
    // Writes the index once it has changed since set-up.
    void Save() override;

    const std::shared_ptr<ColorPalette>& GetCurrentPalette();
    // Moves on to the next palette (back to the first after the last) and announces it.
    const std::shared_ptr<ColorPalette>& NextPalette();
    // A random palette other than the current one, not announced; with fewer than three
    // palettes it is NextPalette.
    const std::shared_ptr<ColorPalette>& GenerateRandomPalette();

    void OnDestroy() override;

private:
    // Mends what the authored list or the save got wrong, so a palette can always be handed out.
    void KeepUsable();

    int _currentPaletteIndex = 0;
    bool _hasChanged = false;
};

} // namespace Loomwork::Modules::ColorSystem
