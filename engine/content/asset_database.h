#pragma once
// Data assets by name: `content/assets/<Name>.json` is loaded on first use and the same object is
// handed to every caller for the rest of the run.
//
//   { "type": "Wallet", "fields": { "startAmount": 100, "icon": {"asset": "CoinIcon"} } }
//
// The asset's name is its file name. A missing file, a broken file or the wrong type gives an
// error and null; a failed name is not read again.

#include "engine/content/asset.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class Runtime;

class AssetDatabase {
public:
    explicit AssetDatabase(Runtime& runtime) : _runtime(runtime) {}
    // Clears the asset references of every loaded asset, so assets that refer to each other go too.
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    // The asset of that name, of whatever type its file says.
    std::shared_ptr<Asset> Load(std::string_view name);
    // The asset of that name if it is a T; otherwise an error naming both types, and null.
    template <class T>
    std::shared_ptr<T> Load(std::string_view name);

    // Makes `asset` the one Load returns for its name (assets made in code by tools and tests).
    void Add(std::shared_ptr<Asset> asset);
    bool IsLoaded(std::string_view name) const;
    // Every asset loaded so far, in loading order.
    const std::vector<std::shared_ptr<Asset>>& loaded() const { return _order; }

private:
    void ReportWrongType(std::string_view name, const Asset& asset, std::string_view expected);

    Runtime& _runtime;
    std::unordered_map<std::string, std::shared_ptr<Asset>> _byName; // null: failed once
    std::vector<std::shared_ptr<Asset>> _order;
};

template <class T>
std::shared_ptr<T> AssetDatabase::Load(std::string_view name)
{
    auto asset = Load(name);
    if (!asset) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (!typed) ReportWrongType(name, *asset, T::StaticTypeName);
    return typed;
}

} // namespace Engine
