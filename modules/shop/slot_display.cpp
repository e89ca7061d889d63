/*
 * Turns an item's state into what a slot displays, for callers that hand over whichever targets
 * they have. Price and icon are written separately from the markers, so a selection change can
 * repaint the markers alone.
 */
#include "modules/shop/slot_display.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modules/shop/item.h"

#include <string>

namespace Loomwork::Modules::ShopSystem {

void ShowItem(const Item& item, Engine::Image* itemImage, Engine::Text* costText)
{
    if (costText) costText->text = std::to_string(item.Cost());
    if (itemImage) item.ItemSprite().ApplyTo(*itemImage);
}

void ShowOpenState(const Item& item, Engine::GameObject* openObject, Engine::GameObject* closeObject)
{
    ShowObject(openObject, item.IsOpen());
    ShowObject(closeObject, !item.IsOpen());
}

void ShowSelection(const std::shared_ptr<Item>& item, const std::shared_ptr<Item>& selected,
                   Engine::GameObject* openObject, Engine::GameObject* closeObject, Engine::GameObject* selectedObject)
{
    // Without an item there is no state to read, and an empty slot would equal an empty selection
    // below.
    if (!item) return;
    ShowOpenState(*item, openObject, closeObject);
    ShowObject(selectedObject, selected == item);
}

void ShowObject(Engine::GameObject* object, bool shown)
{
    if (object) object->SetActive(shown);
}

} // namespace Loomwork::Modules::ShopSystem
