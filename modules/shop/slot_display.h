#pragma once
// What both kinds of item slot show: the item's price and icon, and which of the open, closed and
// selected markers are on.

#include "engine/core/handle.h"

#include <memory>

namespace Engine {
class GameObject;
class Image;
class Text;
} // namespace Engine

namespace Loomwork::Modules::ShopSystem {

class Item;

// The price in decimal digits and the icon; either target may be missing.
void ShowItem(const Item& item, Engine::Image* itemImage, Engine::Text* costText);
// Open or closed marker by the item's state; a missing marker is skipped.
void ShowOpenState(const Item& item, Engine::GameObject* openObject, Engine::GameObject* closeObject);
void ShowObject(Engine::GameObject* object, bool shown);
// The open or closed marker, and the selected marker exactly when `selected` is the slot's item.
void ShowSelection(const std::shared_ptr<Item>& item, const std::shared_ptr<Item>& selected,
                   Engine::GameObject* openObject, Engine::GameObject* closeObject, Engine::GameObject* selectedObject);

} // namespace Loomwork::Modules::ShopSystem
