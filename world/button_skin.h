#pragma once
// The look of the level's buttons, chosen in a shop: the selected item's template (a game-button
// template with its own colours and shape) becomes the buttons manager's template for bought
// buttons and for every merge result that used the default one. Read when the level opens and
// again whenever the selection changes, so only buttons made afterwards take the new look.
//
// The report's "skin": the shop, its selected item, the template in use and how many live buttons
// were made from it.

#include "engine/core/component.h"
#include "engine/core/handle.h"

#include <memory>
#include <string>
#include <vector>

namespace Loomwork::Modules::ShopSystem {
class Item;
class Shop;
} // namespace Loomwork::Modules::ShopSystem

namespace Korvend::World {

class ButtonsManager;

class ButtonSkin : public Engine::Component {
    KORVEND_COMPONENT(ButtonSkin)
public:
    std::string shopID = "Skins";
    Engine::Ref<ButtonsManager> buttonsManager;

    void Describe(Engine::FieldVisitor& v) override { v("shopID", shopID)("buttonsManager", buttonsManager); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The template new buttons are made from; null before the level opened.
    Engine::GameObject* CurrentTemplate() const { return _current.Get(); }

private:
    void Apply(const std::shared_ptr<Loomwork::Modules::ShopSystem::Item>& item);

    std::shared_ptr<Loomwork::Modules::ShopSystem::Shop> _shop;
    Engine::Ref<Engine::GameObject> _default;
    std::vector<Engine::Ref<Engine::GameObject>> _defaultOrder;
    Engine::Ref<Engine::GameObject> _current;
    int _subscription = 0;
};

} // namespace Korvend::World
