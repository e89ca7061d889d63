/*
 * Builds the levels menu by copying a slot prefab once per level record, and hands each copy to
 * the paged layout. Awake hides the prefab and adds the report section, Start builds the slots,
 * and OnEnable turns back to the remembered current slot. Clicks go from a slot to
 * LevelsManager::OpenCustomLevel, so the manager has to be set up before Start runs.
 */
#include "modules/levels/ui/levels_menu.h"

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/platform/report_sections.h"
#include "modules/levels/levels_manager.h"
#include "ui/menu_system/menu.h"

namespace Loomwork::Modules::LevelsSystem::UI {
namespace {

constexpr const char* ReportSection = "levelsMenu";

} // namespace

void LevelsMenu::Awake()
{
    if (LevelSlot* prefab = levelSlotPrefab.Get()) prefab->gameObject().SetActive(false);
    // Lets OnDestroy remove the report section only if Awake added it.
    _reporting = true;
    runtime().Service<Engine::ReportSections>().Add(ReportSection, [self = Engine::Ref<LevelsMenu>(this)] {
        if (!self) return nlohmann::json();
        auto* layout = self->pagesLayoutGroup.Get();
        auto* levels = LevelsManager::Instance.Get();
        return nlohmann::json{{"open", self->IsShown()},
                              {"page", layout ? layout->TargetPage() : 0},
                              {"pages", layout ? layout->AllPages().size() : 0},
                              {"slots", self->_slots.size()},
                              {"endless", levels && levels->Endless()}};
    });
}

void LevelsMenu::Start() { UpdateUI(); }

void LevelsMenu::OnEnable()
{
    // Opened again: back to the level to play, wherever the player left the pages.
    if (_currentSlot && pagesLayoutGroup) pagesLayoutGroup->SetPageTo(&_currentSlot->gameObject(), false);
}

bool LevelsMenu::IsShown() const
{
    if (!gameObject().activeInHierarchy()) return false;
    auto* menu = gameObject().GetComponent<Loomwork::UI::MenuSystem::Menu>();
    return !menu || menu->IsOpen();
}

void LevelsMenu::UpdateUI()
{
    const std::string where = "LevelsMenu '" + gameObject().Path() + "': ";
    LevelsManager* levels = LevelsManager::Instance;
    if (!levels) {
        Engine::Log::Error(where + "there is no LevelsManager; no level is shown");
        return;
    }
    // The placeholder is switched both ways, so it is also hidden when the game is not endless.
    if (endlessLevelsObject) endlessLevelsObject->SetActive(levels->Endless());
    else if (levels->Endless()) Engine::Log::Error(where + "endlessLevelsObject is not set; the menu stays empty");
    if (levels->Endless()) return;

    for (auto& slot : _slots)
        if (slot) runtime().Destroy(&slot->gameObject());
    _slots.clear();
    _currentSlot.Reset();

    const auto& allLevels = levels->GetAllLevels();
    const int continued = levels->CurrentContinuesLevelIndex();
    // While a picked level is pending this is the pick, so its slot is the one marked, not that of
    // the counter.
    const std::shared_ptr<LevelData> current = levels->GetCurrentLevel();
    if (allLevels.empty()) return;
    LevelSlot* prefab = levelSlotPrefab.Get();
    auto* layout = pagesLayoutGroup.Get();
    if (!prefab || !layout) {
        Engine::Log::Error(where + (prefab ? "pagesLayoutGroup" : "levelSlotPrefab") +
                           " is not set; no level is shown");
        return;
    }

    for (std::size_t i = 0; i < allLevels.size(); ++i) {
        const std::shared_ptr<LevelData>& level = allLevels[i];
        Engine::GameObject* copy = Engine::Instantiate(prefab->gameObject(), prefab->transform().parent());
        layout->AddItem(copy);
        auto* slot = copy->GetComponent<LevelSlot>();
        if (!slot) continue; // the copier has said what it could not make
        // With a continued index of 3, positions 0 to 2 (levels 1 to 3) are open and position 3 is
        // closed. Once the index passes the level count, every slot is open.
        bool isActive = int(i) <= continued - 1;
        // The lambda keeps its own shared pointer to the level, and looks the manager up at click
        // time because it may have gone since the slots were built.
        slot->Setup(*level, isActive, [level] {
            Engine::Log::Info("Clicked On Slot " + level->LevelName());
            if (LevelsManager* manager = LevelsManager::Instance) manager->OpenCustomLevel(level);
            else
                Engine::Log::Warning("LevelsMenu: there is no LevelsManager; " + level->LevelName() + " is not opened");
        });
        // Compares the records themselves, not their numbers; this works because the manager hands
        // out the same shared records in both calls.
        bool isCurrent = level == current;
        if (isCurrent) {
            layout->SetPageTo(copy, false);
            _currentSlot = slot;
        }
        slot->SetAsCurrentSelected(isCurrent);
        // The copy comes from the hidden prefab, so it is switched on once it has been filled in.
        copy->SetActive(true);
        _slots.emplace_back(slot);
    }
}

void LevelsMenu::OnDestroy()
{
    if (_reporting) runtime().Service<Engine::ReportSections>().Remove(ReportSection);
    _reporting = false;
}

} // namespace Loomwork::Modules::LevelsSystem::UI
