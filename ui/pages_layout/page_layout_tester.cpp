/*
 * Clones a template in Awake and hands each copy to the paged layout, which picks the page for it.
 * A missing template or layout is logged and ends the fill before the first copy.
 */
#include "ui/pages_layout/page_layout_tester.h"

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace Loomwork::UI::PagesLayout {

void PageLayoutTester::Awake()
{
    const std::string where = "PageLayoutTester '" + gameObject().Path() + "': ";
    Engine::GameObject* prefab = slotPrefab.Get();
    if (!prefab) {
        Engine::Log::Error(where + "slotPrefab is not set; nothing is added");
        return;
    }
    // Hides the template itself, so that only its copies are seen.
    prefab->SetActive(false);
    PagesLayoutGroup* layout = pagesLayoutGroup.Get();
    if (!layout) {
        Engine::Log::Error(where + "pagesLayoutGroup is not set; nothing is added");
        return;
    }
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* copy = Engine::Instantiate(*prefab);
        // The copy comes from a template that is now inactive, so it is switched on here.
        copy->SetActive(true);
        layout->AddItem(copy);
    }
}

} // namespace Loomwork::UI::PagesLayout
