#pragma once
// Sets the shops up once per run and finds them by ID. There is nothing to save: the shops write
// their state the moment it changes. Adds the report's "shop" section: per shop ID, the selected
// item and the open items, by their asset names.

#include "core/setup.h"
#include "engine/core/component.h"
#include "modules/shop/shop.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Loomwork::Modules::ShopSystem {

class ShopManager : public Engine::Component, public Core::ISetup {
    KORVEND_COMPONENT(ShopManager)
public:
    // Set when the root manager sets this up; cleared when it is destroyed.
    static inline Engine::InstanceRef<ShopManager> Instance;

    std::vector<std::shared_ptr<Shop>> allShops;

    void Describe(Engine::FieldVisitor& v) override { v("allShops", allShops); }

    // Sets up every listed shop; the first shop listed with an ID is the one found by it.
    void Setup(Core::LoomworkManager& manager) override;
    // Exact, case-sensitive.
    bool TryGetShop(std::string_view shopID, std::shared_ptr<Shop>& shop) const;

    void OnDestroy() override;

private:
    std::map<std::string, std::shared_ptr<Shop>, std::less<>> _shopsDic;
};

} // namespace Loomwork::Modules::ShopSystem
