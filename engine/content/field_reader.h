#pragma once
// JSON -> fields, through a class's Describe. Fields the JSON leaves out keep their defaults; a
// field with a bad value is reported and keeps its default too.
//
// Values by field type:
//   bool true/false · int 3 · float 0.5 · string "text" · Vec2 [x, y] · Vec3 [x, y] or [x, y, z]
//   Quat [ex, ey, ez] (Euler degrees) · Color "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0-1
//   enum "MemberName" · LayerMask ["Enemy", "Default"] (or layer numbers) or "Everything"
//   arrays [ ... ]
//   nested structures { "field": ... } · null clears any reference
//   Ref<GameObject> {"ref": "id-or-path"} or {"template": "Name"}
//   Ref<SomeComponent> {"ref": "component-id"} or {"ref": "id-or-path", "component": "Type"}
//   std::shared_ptr<SomeAsset> {"asset": "Name"}

#include "engine/content/content_problems.h"
#include "engine/content/file_scope.h"
#include "engine/core/field.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <set>
#include <string>

namespace Engine {

class Runtime;

struct FieldReadContext {
    Runtime& runtime;
    ContentLocation at;
    const FileScope* scope = nullptr; // null: object and component references are refused (data assets)
};

class FieldReader : public FieldVisitor {
public:
    // `fields` must be a JSON object; `prefix` is put before field names in messages ("stats.").
    FieldReader(FieldReadContext& context, const nlohmann::json& fields, std::string prefix = "");

    void Visit(std::string_view name, FieldValue value) override;
    // Reports each key of the object that no described field took, leaving out `reserved`.
    void ReportUnknown(std::initializer_list<std::string_view> reserved = {});

protected:
    void CheckFile(std::string_view name, const std::string& value, ContentFileKind kind) override;
    void CheckAtLeast(std::string_view name, int value, int minimum) override;

private:
    bool Authored(std::string_view name) const { return _fields.is_object() && _fields.contains(name); }
    void Read(const nlohmann::json& json, const FieldValue& value, const std::string& field);
    // The kinds that look things up: layers by name, objects and components of this file, assets.
    void ReadLayerMask(const nlohmann::json& json, LayerMask& value, const std::string& field);
    void ReadObjectRef(const nlohmann::json& json, const ObjectRefField& ref, const std::string& field);
    void ReadComponentRef(const nlohmann::json& json, const ComponentRefField& ref, const std::string& field);
    void ReadAssetRef(const nlohmann::json& json, const AssetRefField& ref, const std::string& field);
    void Expected(const nlohmann::json& json, const std::string& field, const char* what);
    void Problem(const std::string& field, std::string message);
    bool CheckUnambiguous(const std::string& target, const std::string& field);

    FieldReadContext& _context;
    const nlohmann::json& _fields;
    std::string _prefix;
    std::set<std::string, std::less<>> _known;
};

// Reads `fields` into what `describe` lists, then reports keys nothing took.
void ReadFields(FieldReadContext& context, const std::function<void(FieldVisitor&)>& describe,
                const nlohmann::json& fields, std::initializer_list<std::string_view> reserved = {});

// "Wallet" from a typeid name such as "N6Engine6WalletE", for messages.
std::string ReadableTypeName(const char* typeidName);

} // namespace Engine
