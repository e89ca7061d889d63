/*
 * Makes the item selected in a shop the template of the game buttons. Awake remembers the buttons
 * manager's authored templates, looks up the shop and applies its current selection; while
 * enabled, the component runs Apply again on each change of selection. Apply writes straight into
 * the manager's mainButton and buttonsInOrder, using the remembered defaults to tell which places
 * it may replace. A report section exposes the shop, item, template and button count.
 */
#include "world/button_skin.h"

#include "engine/content/templates.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/report_sections.h"
#include "modules/shop/shop_manager.h"
#include "world/buttons_manager.h"
#include "world/game_button.h"

namespace Korvend::World {
namespace {

using Loomwork::Modules::ShopSystem::Item;
using Loomwork::Modules::ShopSystem::ShopManager;

// Shared by Awake and OnDestroy, since the section must be removed under the name it was added
// with.
constexpr const char* ReportSection = "skin";

} // namespace

void ButtonSkin::Awake()
{
    ButtonsManager* manager = buttonsManager.Get();
    if (!manager) {
        Engine::Log::Error("ButtonSkin '" + gameObject().Path() + "': no buttons manager is set; no skin is used");
        return;
    }
    // Both defaults must be copied before Apply runs below, because it overwrites these fields of
    // the manager.
    _default = manager->mainButton;
    _defaultOrder = manager->buttonsInOrder;
    _current = _default;
    if (!ShopManager::Instance || !ShopManager::Instance->TryGetShop(shopID, _shop))
        Engine::Log::Warning("ButtonSkin '" + gameObject().Path() + "': no shop '" + shopID +
                             "' is set up; the buttons keep their own template");
    else Apply(_shop->SelectedItem());

    runtime().Service<Engine::ReportSections>().Add(ReportSection, [self = Engine::Ref<ButtonSkin>(this)] {
        // The section can be asked for after this component is gone, and then yields null.
        if (!self) return nlohmann::json();
        auto selected = self->_shop ? self->_shop->SelectedItem() : nullptr;
        Engine::GameObject* current = self->_current.Get();
        // Counted by object name, so buttons whose name differs from the current template's, such
        // as those of an earlier skin, are left out.
        int made = 0;
        if (current && self->buttonsManager)
            for (auto& button : self->buttonsManager->AllGameButtons())
                if (button && button->gameObject().name() == current->name()) ++made;
        std::string_view name = current ? self->runtime().Service<Engine::Templates>().NameOf(current) : "";
        return nlohmann::json{{"shop", self->shopID},
                              {"item", selected ? nlohmann::json(selected->name()) : nlohmann::json()},
                              {"template", name.empty() ? nlohmann::json() : nlohmann::json(std::string(name))},
                              {"buttons", made}};
    });
}

void ButtonSkin::OnEnable()
{
    // Still empty when Awake returned early for want of a buttons manager; there is then no
    // selection to follow.
    if (!_shop) return;
    _subscription =
        _shop->OnSelectedItemChanged.Add([self = Engine::Ref<ButtonSkin>(this)](const std::shared_ptr<Item>& item) {
            if (self) self->Apply(item);
        });
}

void ButtonSkin::OnDisable()
{
    if (_shop) _shop->OnSelectedItemChanged.Remove(_subscription);
    _subscription = 0;
}

void ButtonSkin::OnDestroy() { runtime().Service<Engine::ReportSections>().Remove(ReportSection); }

void ButtonSkin::Apply(const std::shared_ptr<Item>& item)
{
    ButtonsManager* manager = buttonsManager.Get();
    // With no item selected, the templates stay as they are.
    if (!manager || !item) return;
    Engine::GameObject* skin = item->ItemGameObject();
    // Checked before anything is written, so a rejected item leaves both the main template and the
    // order untouched.
    if (!skin || !skin->GetComponent<GameButton>()) {
        Engine::Log::Error("ButtonSkin '" + gameObject().Path() + "': the item '" + item->name() +
                           "' has no game-button template; the buttons keep their look");
        return;
    }
    _current = Engine::Ref<Engine::GameObject>(skin);
    // The loop below compares with the authored order, not the present one, so skins can follow
    // each other: with default A and order A, B, A, skin S gives S, B, S and a later T gives T, B,
    // T. Its two size checks allow for a list whose length has changed since Awake.
    manager->mainButton = _current;
    // Only the places that held the default template take the skin; others stay as authored.
    for (std::size_t i = 0; i < manager->buttonsInOrder.size() && i < _defaultOrder.size(); ++i)
        if (_defaultOrder[i] == _default) manager->buttonsInOrder[i] = _current;
}

} // namespace Korvend::World
