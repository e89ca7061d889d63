/*
 * Keeps type names mapped to factories, separately for components and assets, and creates an
 * instance by calling the factory found.
 */
#include "engine/content/type_registry.h"

namespace Engine {

// Registering a name again replaces its earlier factory.
void TypeRegistry::RegisterComponent(std::string name, ComponentFactory factory)
{
    _components[std::move(name)] = std::move(factory);
}

void TypeRegistry::RegisterAsset(std::string name, AssetFactory factory)
{
    _assets[std::move(name)] = std::move(factory);
}

std::shared_ptr<Component> TypeRegistry::CreateComponent(std::string_view name) const
{
    auto it = _components.find(name);
    return it == _components.end() ? nullptr : it->second();
}

std::shared_ptr<Asset> TypeRegistry::CreateAsset(std::string_view name) const
{
    auto it = _assets.find(name);
    return it == _assets.end() ? nullptr : it->second();
}

// The names come out sorted, as std::map iterates in key order.
std::vector<std::string> TypeRegistry::ComponentNames() const
{
    std::vector<std::string> names;
    for (auto& [name, f] : _components) names.push_back(name);
    return names;
}

} // namespace Engine
