/*
 * Paints with the current palette on enable, then listens for later ones until disabled. Changes
 * made while disabled are missed, so the repaint on enable catches up. `_subscription` holds the
 * listener's id, with 0 standing for none.
 */
#include "modules/color/palette_colored.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "modules/color/color_manager.h"

namespace Loomwork::Modules::ColorSystem {

void PaletteColored::OnEnable()
{
    ColorManager* manager = ColorManager::Instance;
    if (!manager) return; // no palettes in this run: the authored colours stay
    // Dereferenced without a check because GetCurrentPalette drops null entries and keeps at least
    // one palette.
    Apply(*manager->GetCurrentPalette());
    // The listener captures a bare `this`, so OnDisable has to remove it before the component goes
    // away.
    _subscription = manager->OnPaletteChanged.Add([this](const std::shared_ptr<ColorPalette>& palette) {
        if (palette) Apply(*palette);
    });
}

void PaletteColored::OnDisable()
{
    // The manager may be destroyed first, in which case there is no event left to unsubscribe
    // from.
    if (_subscription && ColorManager::Instance) ColorManager::Instance->OnPaletteChanged.Remove(_subscription);
    _subscription = 0;
}

void PaletteColored::Apply(const ColorPalette& palette)
{
    // A role other than Background takes the player colour.
    Engine::Color color = role == PaletteColorRole::Background ? palette.BackgroundColor() : palette.PlayerColor();
    for (auto* camera : gameObject().GetComponents<Engine::Camera>()) camera->backgroundColor = color;
    for (auto* sprite : gameObject().GetComponents<Engine::SpriteRenderer>()) sprite->color = color;
    for (auto* mesh : gameObject().GetComponents<Engine::MeshRenderer>()) mesh->color = color;
    for (auto* text : gameObject().GetComponents<Engine::WorldText>()) text->color = color;
}

} // namespace Loomwork::Modules::ColorSystem
