/*
 * Loads assets by name and keeps them until the database goes. Load looks in the name map first,
 * then resolves the file, parses it, creates an object of the type it states and fills its fields
 * through Describe. Problems go to the ContentProblems service rather than being thrown. The map
 * serves lookups, while _order owns the assets in sequence and drives the clearing at destruction.
 */
#include "engine/content/asset_database.h"

#include "engine/content/content_file.h"
#include "engine/content/field_reader.h"
#include "engine/content/type_registry.h"
#include "engine/core/runtime.h"

namespace Engine {

namespace {

// Sets every asset reference among the visited fields to null, descending into structs and array
// elements because references can sit at any depth. One left set in a ring of assets would keep
// their shared_ptr counts above zero. Other kinds of field are left as they are.
class AssetRefClearer : public FieldVisitor {
public:
    void Visit(std::string_view, FieldValue value) override { Clear(value); }
    void Clear(const FieldValue& value)
    {
        if (auto* asset = std::get_if<AssetRefField>(&value)) asset->set(nullptr);
        else if (auto* nested = std::get_if<StructField>(&value)) nested->describe(*this);
        else if (auto* array = std::get_if<std::shared_ptr<ArrayField>>(&value))
            for (std::size_t i = 0, n = (*array)->size(); i < n; ++i) Clear((*array)->element(i));
    }
};

} // namespace

AssetDatabase::~AssetDatabase()
{
    AssetRefClearer clearer;
    for (auto& asset : _order) asset->Describe(clearer);
}

std::shared_ptr<Asset> AssetDatabase::Load(std::string_view name)
{
    std::string key(name);
    // A hit may hold null, the mark of an earlier failure, and is returned without a second
    // report.
    if (auto it = _byName.find(key); it != _byName.end()) return it->second;
    _byName[key] = nullptr; // a failure is reported once
    auto file = ResolveContent(_runtime, ContentKind::Asset, name);
    if (!file) return nullptr;
    auto data = ReadContentJson(_runtime, *file);
    if (!data) return nullptr;

    auto& problems = _runtime.Service<ContentProblems>();
    auto report = [&](std::string field, std::string message) {
        problems.Report({file->display, "", "", std::move(field), std::move(message)});
    };
    if (!data->is_object() || !data->contains("type") || !(*data)["type"].is_string()) {
        report("type", "expected {\"type\": \"AssetType\", \"fields\": {...}}");
        return nullptr;
    }
    // Unknown keys are reported but do not stop the load.
    for (auto& [k, v] : data->items())
        if (k != "type" && k != "fields") report(k, "unknown field (known: fields, type)");
    std::string type = (*data)["type"].get<std::string>();
    auto asset = _runtime.Service<TypeRegistry>().CreateAsset(type);
    if (!asset) {
        report("type", "unknown asset type '" + type + "'");
        return nullptr;
    }
    asset->SetName(key);
    // Known before its fields are read, so assets that refer to each other share one object.
    _byName[key] = asset;
    _order.push_back(asset);
    if (auto it = data->find("fields"); it != data->end()) {
        if (!it->is_object()) report("fields", "expected an object of fields, got " + DescribeJson(*it));
        else {
            FieldReadContext context{_runtime, {file->display, "", ""}, nullptr};
            ReadFields(
                context, [&](FieldVisitor& v) { asset->Describe(v); }, *it);
        }
    }
    // Runs even when fields were missing or reported, since field problems do not fail the load.
    asset->OnLoaded();
    return asset;
}

// An earlier asset of the same name stays in _order, so its references are still cleared at the
// end, but Load now returns the new one.
void AssetDatabase::Add(std::shared_ptr<Asset> asset)
{
    if (!asset) return;
    _byName[asset->name()] = asset;
    _order.push_back(std::move(asset));
}

bool AssetDatabase::IsLoaded(std::string_view name) const
{
    auto it = _byName.find(std::string(name));
    // An entry with a null pointer is a load that failed or has not yet created its object.
    return it != _byName.end() && it->second;
}

void AssetDatabase::ReportWrongType(std::string_view name, const Asset& asset, std::string_view expected)
{
    // An asset added in code has a name but perhaps no file; the bare name stands in when no path
    // resolves.
    auto file = ResolveContent(_runtime, ContentKind::Asset, name);
    _runtime.Service<ContentProblems>().Report({file ? file->display : std::string(name), "", "", "",
                                                "asset '" + std::string(name) + "' is a " +
                                                    std::string(asset.TypeName()) + ", not a " +
                                                    std::string(expected)});
}

} // namespace Engine
