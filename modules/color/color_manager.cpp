/*
 * Keeps an index into the palette list valid and hands out the palette it selects. Setup loads the
 * index from the save store and has KeepUsable repair list and index. The getter and both
 * switching methods repeat that repair, because `palettes` is public and may have changed since. A
 * switch sets `_hasChanged`, without which Save writes nothing.
 */
#include "modules/color/color_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/report_sections.h"
#include "engine/store/stores.h"

#include <algorithm>
#include <string>

namespace Loomwork::Modules::ColorSystem {
namespace {

constexpr const char* ReportSection = "palette";

} // namespace

void ColorManager::Setup(Core::LoomworkManager&)
{
    _instance = this;
    _currentPaletteIndex = runtime().Service<Engine::Stores>().save().GetInt(CurrentPaletteIndexKey, 0);
    _hasChanged = false;
    KeepUsable();
    runtime().Service<Engine::ReportSections>().Add(ReportSection, [self = Engine::Ref<ColorManager>(this)] {
        if (!self) return nlohmann::json();
        return nlohmann::json{{"current", self->_currentPaletteIndex}, {"count", self->palettes.size()}};
    });
}

void ColorManager::KeepUsable()
{
    std::size_t before = palettes.size();
    // Null entries go first so that the checks below count only real palettes. With three entries,
    // one of them null, a saved index of 2 no longer fits the count of 2 and becomes 0.
    std::erase(palettes, nullptr);
    if (palettes.size() != before)
        Engine::Log::Error("ColorManager '" + gameObject().Path() + "': " + std::to_string(before - palettes.size()) +
                           " entries of palettes name no palette; they are left out");
    if (palettes.empty()) {
        Engine::Log::Error("ColorManager '" + gameObject().Path() +
                           "': no colour palettes are listed; a default palette (green on white) is used");
        palettes.push_back(std::make_shared<ColorPalette>());
    }
    int count = int(palettes.size());
    if (_currentPaletteIndex < 0 || _currentPaletteIndex >= count) {
        // Palettes were removed since the index was saved, or the save is damaged.
        Engine::Log::Warning("ColorManager '" + gameObject().Path() + "': the saved palette index " +
                             std::to_string(_currentPaletteIndex) + " is not one of the " + std::to_string(count) +
                             " palettes; the first palette is used");
        // `_hasChanged` is left alone, so this fallback does not by itself cause a write to the
        // save.
        _currentPaletteIndex = 0;
    }
}

void ColorManager::Save()
{
    if (!_hasChanged) return;
    runtime().Service<Engine::Stores>().save().SetInt(CurrentPaletteIndexKey, _currentPaletteIndex);
}

const std::shared_ptr<ColorPalette>& ColorManager::GetCurrentPalette()
{
    KeepUsable();
    // The reference points into `palettes` and lasts only until the list changes; copy the
    // shared_ptr to keep the palette longer.
    return palettes[std::size_t(_currentPaletteIndex)];
}

const std::shared_ptr<ColorPalette>& ColorManager::NextPalette()
{
    KeepUsable();
    // With three palettes, calls starting from index 0 give 1, 2, 0.
    if (++_currentPaletteIndex >= int(palettes.size())) _currentPaletteIndex = 0;
    _hasChanged = true;
    // The list may change while listeners run; announce a copy.
    std::shared_ptr<ColorPalette> current = GetCurrentPalette();
    OnPaletteChanged.Invoke(current);
    // Looked up again because a listener may have edited the list or switched once more; the
    // result can differ from the palette announced.
    return GetCurrentPalette();
}

const std::shared_ptr<ColorPalette>& ColorManager::GenerateRandomPalette()
{
    KeepUsable();
    int count = int(palettes.size());
    // With one palette the loop below could never find a different index and would not end; with
    // two, the next palette is the only other one.
    if (count < 3) return NextPalette();
    int before = _currentPaletteIndex;
    do {
        // Draws again until the index differs: with four palettes and index 1 current, a drawn 1
        // is discarded and a 3 is kept.
        _currentPaletteIndex = runtime().random().Range(0, count);
    } while (_currentPaletteIndex == before);
    _hasChanged = true;
    return GetCurrentPalette();
}

void ColorManager::OnDestroy()
{
    // A manager that has been replaced leaves both Instance and the report section, which share
    // one name, to its successor.
    if (_instance != this) return;
    _instance = nullptr;
    runtime().Service<Engine::ReportSections>().Remove(ReportSection);
}

} // namespace Loomwork::Modules::ColorSystem
