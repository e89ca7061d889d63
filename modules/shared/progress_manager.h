#pragma once
// What the wallets and scores managers share: a main asset and a list of assets, set up from the save
// store once per run, found by ID (the first listed with an ID wins, then the main one), walked once
// each by saves and resets, and shown in a section of the run's report. A manager names where its
// assets live (Assets) and how its log lines and report speak of them (Naming).

#include "core/setup.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/report_sections.h"
#include "engine/store/stores.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Loomwork::Modules::Shared {

template <class T>
class ProgressManager : public Engine::Component, public Core::ISetup, public Core::ISave {
public:
    using Pointer = std::shared_ptr<T>;
    using Index = std::map<std::string, Pointer, std::less<>>;

protected:
    struct Naming {
        std::string T::*id;           // the asset's ID field
        std::string_view listField;   // "wallets", in the line about empty entries
        std::string_view assetNoun;   // "wallet", in the same line
        std::string_view missingMain; // what is wrong without a main asset: "no money wallet is set; Money is empty"
        const char* reportSection;
        nlohmann::json (*report)(const T&); // one asset's entry in the report section
        bool mainFirst;                     // walks start with the main asset, or end with it unless it is listed
    };
    // The derived manager's own fields.
    struct Parts {
        Pointer& main;
        std::vector<Pointer>& listed;
        Index& index;
    };

    explicit ProgressManager(Naming naming) : _naming(naming) {}

    virtual Parts Assets() = 0;

    // Drops the list's empty entries (one error line), sets up and indexes each listed asset, then the
    // main one, and adds the report section.
    void SetupAssets();

    // Each asset once, in the manager's walking order.
    template <class F>
    void ForEachAsset(F&& f);

    static bool Find(const Index& index, std::string_view id, Pointer& found)
    {
        auto it = index.find(id);
        if (it == index.end()) return false;
        found = it->second;
        return true;
    }

private:
    std::string Where() { return std::string(TypeName()) + " '" + gameObject().Path() + "': "; }

    Naming _naming;
};

template <class T>
void ProgressManager<T>::SetupAssets()
{
    Parts parts = Assets();
    parts.index.clear();
    auto& store = runtime().template Service<Engine::Stores>().save();

    std::size_t before = parts.listed.size();
    std::erase(parts.listed, nullptr);
    if (parts.listed.size() != before)
        Engine::Log::Error(Where() + std::to_string(before - parts.listed.size()) + " entries of " +
                           std::string(_naming.listField) + " name no " + std::string(_naming.assetNoun) +
                           "; they are left out");
    for (auto& asset : parts.listed) {
        parts.index.try_emplace((*asset).*_naming.id, asset);
        asset->Setup(store);
    }
    if (parts.main) {
        parts.main->Setup(store);
        parts.index.try_emplace((*parts.main).*_naming.id, parts.main);
    } else {
        Engine::Log::Error(Where() + std::string(_naming.missingMain));
    }

    runtime().template Service<Engine::ReportSections>().Add(_naming.reportSection,
                                                             [self = Engine::Ref<ProgressManager>(this)] {
                                                                 if (!self) return nlohmann::json();
                                                                 nlohmann::json section = nlohmann::json::object();
                                                                 for (const auto& [id, asset] : self->Assets().index)
                                                                     section[id] = self->_naming.report(*asset);
                                                                 return section;
                                                             });
}

template <class T>
template <class F>
void ProgressManager<T>::ForEachAsset(F&& f)
{
    Parts parts = Assets();
    if (_naming.mainFirst && parts.main) f(*parts.main);
    for (auto& asset : parts.listed)
        if (asset && !(_naming.mainFirst && asset == parts.main)) f(*asset);
    if (!_naming.mainFirst && parts.main &&
        std::find(parts.listed.begin(), parts.listed.end(), parts.main) == parts.listed.end())
        f(*parts.main);
}

} // namespace Loomwork::Modules::Shared
