#pragma once
// The classes content files may name: components and data assets, each under its type name.
// Modules register their classes explicitly (static registration would be dropped by the linker).

#include "engine/content/asset.h"
#include "engine/core/component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Runtime;

class TypeRegistry {
public:
    explicit TypeRegistry(Runtime&) {}

    using ComponentFactory = std::function<std::shared_ptr<Component>()>;
    using AssetFactory = std::function<std::shared_ptr<Asset>()>;

    template <class T>
    void RegisterComponent()
    {
        RegisterComponent(std::string(T::StaticTypeName), [] { return std::make_shared<T>(); });
    }
    template <class T>
    void RegisterAsset()
    {
        RegisterAsset(std::string(T::StaticTypeName), [] { return std::make_shared<T>(); });
    }
    void RegisterComponent(std::string name, ComponentFactory factory);
    void RegisterAsset(std::string name, AssetFactory factory);

    // Null when the name is unknown.
    std::shared_ptr<Component> CreateComponent(std::string_view name) const;
    std::shared_ptr<Asset> CreateAsset(std::string_view name) const;
    bool HasComponent(std::string_view name) const { return _components.find(name) != _components.end(); }
    bool HasAsset(std::string_view name) const { return _assets.find(name) != _assets.end(); }
    std::vector<std::string> ComponentNames() const;

private:
    std::map<std::string, ComponentFactory, std::less<>> _components;
    std::map<std::string, AssetFactory, std::less<>> _assets;
};

} // namespace Engine
