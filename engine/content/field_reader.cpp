/*
 * Fills described fields from JSON. The describe function calls Visit for each field; Visit looks
 * up the name and passes a value that is present to Read, which picks the conversion by the
 * field's type and calls itself for structures and lists. Missing keys leave the field at its
 * default, and values that do not fit are reported with their full path while reading goes on.
 * Names seen by Visit are remembered, so ReportUnknown can list leftover keys afterwards;
 * ReadFields runs these steps in the right order.
 */
#include "engine/content/field_reader.h"

#include "engine/content/asset_database.h"
#include "engine/content/content_file.h"
#include "engine/content/file_checks.h"
#include "engine/content/templates.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/overloaded.h"
#include "engine/core/runtime.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cxxabi.h>
#include <memory>

namespace Engine {

using nlohmann::json;

namespace {

// A number that stays finite as a float (1e39 would not).
bool FitsFloat(const json& j) { return j.is_number() && std::fabs(j.get<double>()) <= double(FLT_MAX); }

// The caller's array needs room for max numbers. Entries past the end of a shorter list are not
// written, so preset defaults survive. On failure some entries may already be overwritten, so the
// array counts only when this returns true.
bool NumberList(const json& j, std::size_t min, std::size_t max, float* out)
{
    if (!j.is_array() || j.size() < min || j.size() > max) return false;
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!FitsFloat(j[i])) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

std::string JoinNames(std::span<const char* const> names)
{
    std::string out;
    // Empty names are unused enum values, which Read does not accept either, so they are left out
    // of the list of choices.
    for (auto* n : names)
        if (*n) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

} // namespace

std::string ReadableTypeName(const char* typeidName)
{
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeidName, nullptr, nullptr, &status),
                                                     std::free);
    // Falls back to the raw name when demangling fails, so messages always have something to show.
    std::string name = status == 0 && demangled ? demangled.get() : typeidName;
    // Keeps what follows the last scope: "Engine::Spinner" becomes "Spinner".
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

FieldReader::FieldReader(FieldReadContext& context, const json& fields, std::string prefix)
    : _context(context), _fields(fields), _prefix(std::move(prefix))
{
}

void FieldReader::Problem(const std::string& field, std::string message)
{
    _context.runtime.Service<ContentProblems>().Report(_context.at, field, std::move(message));
}

void FieldReader::Visit(std::string_view name, FieldValue value)
{
    // Recorded before the early returns, so a field the file leaves out still counts as known and
    // appears in the list of known fields.
    _known.emplace(name);
    if (!_fields.is_object()) return;
    auto it = _fields.find(name);
    if (it == _fields.end()) return;
    Read(*it, value, _prefix + std::string(name));
}

// Reports only; the value is kept even when the font or sound file has a problem. An empty problem
// text means nothing was found.
void FieldReader::CheckFile(std::string_view name, const std::string& value, ContentFileKind kind)
{
    // Defaults are the engine's own files; only what the file names is checked.
    if (!Authored(name)) return;
    std::string problem = kind == ContentFileKind::Font ? FontFileProblem(_context.runtime, value)
                                                        : SoundFileProblem(_context.runtime, value);
    if (!problem.empty()) Problem(_prefix + std::string(name), problem);
}

// The value arrives as a copy, so this only writes the message. Using the minimum instead, as the
// message promises, is up to the caller.
void FieldReader::CheckAtLeast(std::string_view name, int value, int minimum)
{
    if (Authored(name) && value < minimum)
        Problem(_prefix + std::string(name), "must be at least " + std::to_string(minimum) + ", got " +
                                                 std::to_string(value) + "; " + std::to_string(minimum) + " is used");
}

// Call it after the description has run; before that no name is known and each key not reserved
// would be reported. Reserved keys are ones the caller handles itself, so they are passed over
// silently.
void FieldReader::ReportUnknown(std::initializer_list<std::string_view> reserved)
{
    if (!_fields.is_object()) return;
    for (auto& [key, value] : _fields.items()) {
        if (_known.contains(key)) continue;
        bool skip = false;
        for (auto r : reserved) skip = skip || r == key;
        if (skip) continue;
        std::string known;
        for (auto& k : _known) known += (known.empty() ? "" : ", ") + k;
        Problem(_prefix + key,
                known.empty() ? "unknown field (this has no fields)" : "unknown field (known: " + known + ")");
    }
}

// Ids win over paths: a target that matches an id is accepted even if the same text is also an
// ambiguous path. The scope must not be null, which both callers check first.
bool FieldReader::CheckUnambiguous(const std::string& target, const std::string& field)
{
    auto& scope = *_context.scope;
    if (scope.objectIds.contains(target) || scope.componentIds.contains(target)) return true;
    if (!scope.ambiguousPaths.contains(target)) return true;
    Problem(field, "the path '" + target + "' names more than one object; give the target an \"id\"");
    return false;
}

void FieldReader::Expected(const json& j, const std::string& field, const char* what)
{
    Problem(field, std::string("expected ") + what + ", got " + DescribeJson(j));
}

void FieldReader::ReadLayerMask(const json& j, LayerMask& v, const std::string& field)
{
    // Only the bare string means all layers. Inside a list, "Everything" is looked up like any
    // other layer name.
    if (j.is_string() && j == "Everything") {
        v = LayerMask::Everything();
        return;
    }
    if (!j.is_array()) {
        Expected(j, field, "a list of layer names or \"Everything\"");
        return;
    }
    auto& layers = _context.runtime.Service<Layers>();
    // Collected in a local mask, so one unknown layer leaves the field as it was instead of half
    // filled.
    LayerMask mask;
    for (auto& name : j) {
        int index = name.is_string() ? layers.Index(name.get<std::string>()) : -1;
        // Layers may also be given by number. The bounds keep the shift below within 32 bits;
        // index 3, for example, adds the value 8.
        if (name.is_number_integer() && name.get<int>() >= 0 && name.get<int>() < 32) index = name.get<int>();
        if (index < 0) {
            Problem(field, "unknown layer " + DescribeJson(name));
            return;
        }
        mask.bits |= 1u << index;
    }
    v = mask;
}

// {"template": "Name"} or {"ref": "id-or-path"}; a component's id stands for its object.
void FieldReader::ReadObjectRef(const json& j, const ObjectRefField& r, const std::string& field)
{
    // An explicit null clears the reference, unlike a missing key, which keeps the default.
    if (j.is_null()) {
        r.ref->Reset();
        return;
    }
    // Exactly one key is required, so a stray second key is reported instead of ignored. Templates
    // come before the scope check because they need no scene, so data assets may refer to them
    // too.
    if (j.is_object() && j.size() == 1 && j.contains("template") && j["template"].is_string()) {
        if (GameObject* root = _context.runtime.Service<Templates>().Load(j["template"].get<std::string>()))
            *r.ref = Ref<GameObject>(root);
        else Problem(field, "no template " + DescribeJson(j["template"]));
        return;
    }
    if (!j.is_object() || j.size() != 1 || !j.contains("ref") || !j["ref"].is_string()) {
        Expected(j, field, "{\"ref\": \"id-or-path\"}, {\"template\": \"Name\"} or null");
        return;
    }
    // There is no scope when a data asset is being read, so there are no scene objects to search.
    if (!_context.scope) {
        Problem(field, "a data asset cannot refer to scene objects");
        return;
    }
    std::string target = j["ref"].get<std::string>();
    if (!CheckUnambiguous(target, field)) return;
    // Objects are tried first; only when none matches is the target taken as a component id, which
    // then yields the object owning it.
    GameObject* object = _context.scope->FindObject(target);
    if (!object)
        if (Component* c = _context.scope->FindComponent(target)) object = &c->gameObject();
    if (object) *r.ref = Ref<GameObject>(object);
    else Problem(field, "dangling reference: no object with id or path '" + target + "' in this file");
}

// {"ref": "component-id"}, or {"ref": "id-or-path"} with an optional "component" type naming which
// of the object's components; without one, the first that fits the field.
void FieldReader::ReadComponentRef(const json& j, const ComponentRefField& r, const std::string& field)
{
    if (j.is_null()) {
        r.set(nullptr);
        return;
    }
    // Two keys are accepted only if the second is "component", so a misspelt key fails the shape
    // check.
    bool shaped = j.is_object() && j.contains("ref") && j["ref"].is_string() &&
                  (j.size() == 1 || (j.size() == 2 && j.contains("component") && j["component"].is_string()));
    if (!shaped) {
        Expected(j, field, "{\"ref\": \"id-or-path\", \"component\": \"Type\"} or null");
        return;
    }
    if (!_context.scope) {
        Problem(field, "a data asset cannot refer to scene components");
        return;
    }
    std::string target = j["ref"].get<std::string>();
    if (!CheckUnambiguous(target, field)) return;
    // Used for messages only; whether a component fits is decided by the field's accepts function.
    std::string wanted = ReadableTypeName(r.typeName);
    // A component id settles the choice directly, and "component" is then not consulted. Otherwise
    // the target must be an object whose components are searched.
    Component* found = _context.scope->FindComponent(target);
    if (!found) {
        GameObject* object = _context.scope->FindObject(target);
        if (!object) {
            Problem(field, "dangling reference: no object or component with id or path '" + target + "' in this file");
            return;
        }
        std::string type = j.contains("component") ? j["component"].get<std::string>() : "";
        // The first match in component order wins, so with two components of the same type the
        // second can only be reached by its id. A named type must also be one the field accepts.
        for (auto& c : object->components())
            if ((type.empty() || c->TypeName() == type) && r.accepts(c.get())) {
                found = c.get();
                break;
            }
        if (!found) {
            Problem(field, "object '" + target + "' has no " + (type.empty() ? wanted : type) + " component for this " +
                               wanted + " field");
            return;
        }
    }
    // Only a component found by its id can fail here, since the search above already checked
    // acceptance.
    if (!r.accepts(found)) {
        Problem(field, "'" + target + "' is a " + std::string(found->TypeName()) + ", not a " + wanted);
        return;
    }
    r.set(found);
}

// {"asset": "Name"}: loaded once and shared, so every reference to it is the same object.
void FieldReader::ReadAssetRef(const json& j, const AssetRefField& r, const std::string& field)
{
    if (j.is_null()) {
        r.set(nullptr);
        return;
    }
    if (!j.is_object() || j.size() != 1 || !j.contains("asset") || !j["asset"].is_string()) {
        Expected(j, field, "{\"asset\": \"Name\"} or null");
        return;
    }
    std::string name = j["asset"].get<std::string>();
    auto asset = _context.runtime.Service<AssetDatabase>().Load(name);
    if (!asset) {
        Problem(field, "no data asset '" + name + "'");
        return;
    }
    // Checked before setting, so an asset of the wrong class leaves the field's earlier value in
    // place.
    if (!r.accepts(*asset)) {
        Problem(field, "asset '" + name + "' is a " + std::string(asset->TypeName()) + ", not a " +
                           ReadableTypeName(r.typeName));
        return;
    }
    r.set(asset);
}

// A simple value that does not fit leaves its target untouched. Structures and lists are read part
// by part, so their good parts are kept even when others are reported.
void FieldReader::Read(const json& j, const FieldValue& value, const std::string& field)
{
    auto expected = [&](const char* what) { Expected(j, field, what); };
    std::visit(Overloaded{
                   [&](bool* v) {
                       if (j.is_boolean()) *v = j.get<bool>();
                       else expected("true or false");
                   },
                   [&](int* v) {
                       // Unsigned numbers are tested in their own type first, because a huge one
                       // read as a signed 64-bit number could turn negative and pass. 3000000000
                       // is reported as out of range, while 2.5 is not an integer at all and gets
                       // the "whole number" message.
                       bool fits = j.is_number_unsigned() ? j.get<std::uint64_t>() <= std::uint64_t(INT_MAX)
                                                          : j.is_number_integer() && j.get<std::int64_t>() >= INT_MIN &&
                                                                j.get<std::int64_t>() <= INT_MAX;
                       if (fits) *v = j.get<int>();
                       else if (j.is_number_integer()) Problem(field, "the number " + j.dump() + " is out of range");
                       else expected("a whole number");
                   },
                   [&](float* v) {
                       if (FitsFloat(j)) *v = j.get<float>();
                       else if (j.is_number()) Problem(field, "the number " + j.dump() + " is out of range");
                       else expected("a number");
                   },
                   [&](std::string* v) {
                       if (j.is_string()) *v = j.get<std::string>();
                       else expected("a string");
                   },
                   [&](Vec2* v) {
                       float f[2];
                       if (NumberList(j, 2, 2, f)) *v = {f[0], f[1]};
                       else expected("[x, y]");
                   },
                   [&](Vec3* v) {
                       // The third number is optional: [1, 2] gives (1, 2, 0).
                       float f[3] = {0, 0, 0};
                       if (NumberList(j, 2, 3, f)) *v = {f[0], f[1], f[2]};
                       else expected("[x, y, z]");
                   },
                   [&](Quat* v) {
                       // No defaults are needed, because all three angles are required.
                       float f[3];
                       if (NumberList(j, 3, 3, f)) *v = Quat::Euler(f[0], f[1], f[2]);
                       else expected("Euler angles [x, y, z] in degrees");
                   },
                   [&](Color* v) {
                       // Alpha may be left out and is then 1, so [0.5, 0, 0] is an opaque dark
                       // red.
                       float f[4] = {1, 1, 1, 1};
                       Color c;
                       // Parsed into a temporary, so a bad hex string cannot disturb the field.
                       // Such a string then fails the list test too and ends in the message below.
                       if (j.is_string() && Color::FromHex(j.get_ref<const std::string&>().c_str(), c)) *v = c;
                       else if (NumberList(j, 3, 4, f)) *v = {f[0], f[1], f[2], f[3]};
                       else expected("a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
                   },
                   [&](LayerMask* v) { ReadLayerMask(j, *v, field); },
                   [&](EnumField e) {
                       if (!j.is_string()) {
                           expected("the name of a member");
                           return;
                       }
                       // The stored value is the position in the names list: with names Slow and
                       // Fast, "Fast" stores 1. Reordering the names therefore changes what is
                       // stored. Empty names cannot be chosen, and the comparison is
                       // case-sensitive.
                       for (std::size_t i = 0; i < e.names.size(); ++i)
                           if (*e.names[i] && j == e.names[i]) {
                               *e.value = int(i);
                               return;
                           }
                       Problem(field, "unknown value " + DescribeJson(j) + " (one of: " + JoinNames(e.names) + ")");
                   },
                   [&](ObjectRefField r) { ReadObjectRef(j, r, field); },
                   [&](const ComponentRefField& r) { ReadComponentRef(j, r, field); },
                   [&](const AssetRefField& r) { ReadAssetRef(j, r, field); },
                   [&](const StructField& s) {
                       if (!j.is_object()) {
                           expected("an object of fields");
                           return;
                       }
                       // The nested reader keeps its own set of known names, so unknown keys are
                       // judged against this structure alone. The prefix builds the full path:
                       // field "items[2]" with member "price" is reported as "items[2].price".
                       FieldReader nested(_context, j, field + ".");
                       s.describe(nested);
                       nested.ReportUnknown();
                   },
                   [&](const std::shared_ptr<ArrayField>& a) {
                       if (!j.is_array()) {
                           expected("a list");
                           return;
                       }
                       // The file's list replaces the default length, so [] empties the array.
                       // Resizing comes first so that each element exists when it is read; a bad
                       // element is reported and the others are still read.
                       a->resize(j.size());
                       for (std::size_t i = 0; i < j.size(); ++i)
                           Read(j[i], a->element(i), field + "[" + std::to_string(i) + "]");
                   },
               },
               value);
}

void ReadFields(FieldReadContext& context, const std::function<void(FieldVisitor&)>& describe, const json& fields,
                std::initializer_list<std::string_view> reserved)
{
    // One reader must serve both steps, since the names gathered during describe are what
    // ReportUnknown compares against.
    FieldReader reader(context, fields);
    describe(reader);
    reader.ReportUnknown(reserved);
}

} // namespace Engine
