/*
 * Records an item and moves it under the page; a null item still takes a place in the list but is
 * attached to nothing.
 */
#include "ui/pages_layout/page.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace Loomwork::UI::PagesLayout {

void Page::AddItem(Engine::GameObject* item)
{
    _allItems.emplace_back(item);
    if (item) item->transform().SetParent(&transform(), true);
}

} // namespace Loomwork::UI::PagesLayout
