/*
 * Prepares the listed shops against the save store, then indexes them by ID. Setup has to run
 * before TryGetShop can find a shop. The report walks the same index, reading live state through a
 * callback rather than a snapshot taken at set-up.
 */
#include "modules/shop/shop_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/report_sections.h"
#include "engine/store/stores.h"

namespace Loomwork::Modules::ShopSystem {
namespace {

constexpr const char* ReportSection = "shop";

// With nothing selected, "selected" becomes JSON null; closed items are left out of "open".
nlohmann::json ReportOf(const Shop& shop)
{
    nlohmann::json open = nlohmann::json::array();
    for (const auto& item : shop.AllItems())
        if (item->IsOpen()) open.push_back(item->name());
    std::shared_ptr<Item> selected = shop.SelectedItem();
    return {{"selected", selected ? nlohmann::json(selected->name()) : nlohmann::json()},
            {"selectedIndex", shop.SelectedItemIndex()},
            {"open", std::move(open)}};
}

} // namespace

void ShopManager::Setup(Core::LoomworkManager&)
{
    Instance = this;
    _shopsDic.clear();
    auto& store = runtime().Service<Engine::Stores>().save();

    std::size_t before = allShops.size();
    // The loop below dereferences each entry, so empty ones go first; five entries with two empty
    // leave three and log 2.
    std::erase(allShops, nullptr);
    if (allShops.size() != before)
        Engine::Log::Error("ShopManager '" + gameObject().Path() + "': " + std::to_string(before - allShops.size()) +
                           " entries of allShops name no shop; they are left out");
    for (auto& shop : allShops) {
        shop->Setup(store);
        // A later shop with a taken ID is set up too but stays out of the index, and so out of the
        // report.
        _shopsDic.try_emplace(shop->ShopID(), shop);
    }

    runtime().Service<Engine::ReportSections>().Add(ReportSection, [self = Engine::Ref<ShopManager>(this)] {
        if (!self) return nlohmann::json();
        nlohmann::json section = nlohmann::json::object();
        for (const auto& [id, shop] : self->_shopsDic) section[id] = ReportOf(*shop);
        return section;
    });
}

bool ShopManager::TryGetShop(std::string_view shopID, std::shared_ptr<Shop>& shop) const
{
    auto it = _shopsDic.find(shopID);
    if (it == _shopsDic.end()) return false;
    shop = it->second;
    return true;
}

void ShopManager::OnDestroy()
{
    // A manager that has been replaced must not clear its successor or remove the section under
    // the shared name.
    if (Instance != this) return;
    Instance = nullptr;
    runtime().Service<Engine::ReportSections>().Remove(ReportSection);
}

} // namespace Loomwork::Modules::ShopSystem
