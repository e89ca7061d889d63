#pragma once
// One page of a paged layout: the items it holds, arranged by the grid layout on its object.

#include "engine/core/component.h"

#include <vector>

namespace Loomwork::UI::PagesLayout {

class Page : public Engine::Component {
    KORVEND_COMPONENT(Page)
public:
    const std::vector<Engine::Ref<Engine::GameObject>>& AllItems() const { return _allItems; }

    // Appends the item; an item that exists becomes a child of the page, keeping its world place.
    void AddItem(Engine::GameObject* item);

private:
    std::vector<Engine::Ref<Engine::GameObject>> _allItems;
};

} // namespace Loomwork::UI::PagesLayout
