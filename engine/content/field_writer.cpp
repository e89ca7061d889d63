/*
 * Turns described fields into JSON, and separately gathers the objects and components they refer
 * to. Both jobs are visitors: a describe function hands over each field, and std::visit picks the
 * branch for the kind of value it holds. Structures and arrays go back through the same visitor
 * code, so nesting of any depth follows the same rules. The context is held by reference and must
 * outlive the writer that uses it.
 */
#include "engine/content/field_writer.h"

#include "engine/content/asset.h"
#include "engine/content/templates.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/overloaded.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Engine {

using json = nlohmann::ordered_json;

namespace {


// The shortest text that reads back as the same float: 0.1f is written 0.1, not 0.10000000149.
double Tidy(float v)
{
    char text[32];
    // to_chars adds no terminator, so one byte is held back for it. A float's shortest form is
    // well under 31 characters, so the result needs no error check.
    auto end = std::to_chars(text, text + sizeof text - 1, v).ptr;
    *end = '\0';
    // The text is parsed as a double because JSON numbers are stored as doubles; widening the
    // float directly would bring its binary error along.
    return std::strtod(text, nullptr);
}

// Euler angles come back from a quaternion with rounding noise; a ten-thousandth of a degree is plenty.
double TidyAngle(float degrees)
{
    // For example 89.99998 becomes 899999.8, rounds to 900000 and comes back as 90.
    double rounded = std::round(double(degrees) * 1e4) / 1e4;
    // Rounding can lift an angle to a full turn: 359.99997 becomes 360, which is written as 0.
    return rounded >= 360.0 ? rounded - 360.0 : rounded;
}

json Hex(Color c)
{
    // Adding a half before the cut to int rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
    auto byte = [](float v) { return int(Clamp01(v) * 255.0f + 0.5f); };
    // Hex only when it is exact, so writing back never changes a value.
    auto exact = [&](float v) { return std::abs(float(byte(v)) / 255.0f - v) < 1e-6f; };
    // One inexact channel sends the whole color to the list form. 0.5 would read back from 128 as
    // 0.50196, and 1.5 would be clamped to 1, so neither may be written as hex.
    if (!exact(c.r) || !exact(c.g) || !exact(c.b) || !exact(c.a))
        return json::array({Tidy(c.r), Tidy(c.g), Tidy(c.b), Tidy(c.a)});
    // Room for '#', eight hex digits and the terminator.
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    // An opaque color drops its alpha digits and keeps the first seven characters, as in
    // "#FF8000".
    return std::string(text, byte(c.a) == 255 ? 7 : 9);
}

// Appends live references to the output lists in the order visited. Null references are skipped,
// and an object referred to twice is listed twice.
class ReferenceCollector : public FieldVisitor {
public:
    explicit ReferenceCollector(FieldReferences& out) : _out(out) {}
    void Visit(std::string_view, FieldValue value) override { Collect(value); }

    void Collect(const FieldValue& value)
    {
        std::visit(Overloaded{
                       [&](const ObjectRefField& r) {
                           if (GameObject* o = r.ref->Get()) _out.objects.push_back(o);
                       },
                       [&](const ComponentRefField& r) {
                           if (Component* c = r.get()) _out.components.push_back(c);
                       },
                       [&](const StructField& s) { s.describe(*this); },
                       [&](const std::shared_ptr<ArrayField>& a) {
                           for (std::size_t i = 0, n = a->size(); i < n; ++i) Collect(a->element(i));
                       },
                       [](const auto&) {},
                   },
                   value);
    }

private:
    FieldReferences& _out;
};

} // namespace

// Ordered JSON keeps keys in the order they are visited, so the output follows the order of
// Describe. A name visited twice keeps its first place but takes the later value.
void FieldWriter::Visit(std::string_view name, FieldValue value) { _out[std::string(name)] = Write(value); }

json FieldWriter::Write(const FieldValue& value) const
{
    return std::visit(Overloaded{
                          [](bool* v) -> json { return *v; },
                          [](int* v) -> json { return *v; },
                          [](float* v) -> json { return Tidy(*v); },
                          [](std::string* v) -> json { return *v; },
                          [](Vec2* v) -> json {
                              return json::array({Tidy(v->x), Tidy(v->y)});
                          },
                          [](Vec3* v) -> json {
                              return json::array({Tidy(v->x), Tidy(v->y), Tidy(v->z)});
                          },
                          [](Quat* v) -> json {
                              Vec3 e = v->EulerAngles();
                              return json::array({TidyAngle(e.x), TidyAngle(e.y), TidyAngle(e.z)});
                          },
                          [](Color* v) -> json { return Hex(*v); },
                          [&](LayerMask* v) -> json {
                              // Tested before the loop, which would otherwise list all 32 layers
                              // one by one.
                              if (*v == LayerMask::Everything()) return "Everything";
                              json names = json::array();
                              // With layer 0 named "Default" and layer 5 unnamed, a mask of both
                              // becomes ["Default", 5]. An empty mask becomes an empty list.
                              for (int i = 0; i < 32; ++i)
                                  if (v->Contains(i)) {
                                      const std::string* name = _context.layers ? &_context.layers->Name(i) : nullptr;
                                      if (name && !name->empty()) names.push_back(*name);
                                      else names.push_back(i); // an unnamed layer cannot be read back by name
                                  }
                              return names;
                          },
                          [](const EnumField& e) -> json {
                              // The sign is tested before the cast, since a negative value would
                              // turn into a huge index. A value outside the names, or one whose
                              // name is empty, is written as its number.
                              if (*e.value >= 0 && std::size_t(*e.value) < e.names.size() &&
                                  *e.names[std::size_t(*e.value)])
                                  return e.names[std::size_t(*e.value)];
                              return *e.value;
                          },
                          [&](const ObjectRefField& r) -> json {
                              GameObject* o = r.ref->Get();
                              if (!o) return nullptr;
                              // Templates are asked first, so a template root is written by name
                              // even if objectRef could also give a reference to it.
                              if (_context.templates)
                                  if (auto name = _context.templates->NameOf(o); !name.empty())
                                      return json{{"template", name}};
                              if (_context.objectRef)
                                  if (auto ref = _context.objectRef(o)) return json{{"ref", *ref}};
                              return nullptr;
                          },
                          [&](const ComponentRefField& r) -> json {
                              Component* c = r.get();
                              if (!c || !_context.componentRef) return nullptr;
                              auto ref = _context.componentRef(c);
                              // The callback supplies the complete JSON value here, whereas
                              // objectRef gives only the text to be wrapped in "ref".
                              return ref ? *ref : json(nullptr);
                          },
                          [](const AssetRefField& r) -> json {
                              auto a = r.get();
                              return a ? json{{"asset", a->name()}} : json(nullptr);
                          },
                          [&](const StructField& s) -> json {
                              // A fresh writer starts with its own empty object, so the
                              // structure's names cannot mix with the outer ones and a structure
                              // without fields becomes {}.
                              FieldWriter nested(_context);
                              s.describe(nested);
                              return std::move(nested._out);
                          },
                          [&](const std::shared_ptr<ArrayField>& a) -> json {
                              json list = json::array();
                              for (std::size_t i = 0, n = a->size(); i < n; ++i) list.push_back(Write(a->element(i)));
                              return list;
                          },
                      },
                      value);
}

json WriteFields(const FieldWriteContext& context, const std::function<void(FieldVisitor&)>& describe)
{
    FieldWriter writer(context);
    describe(writer);
    // result() returns a reference to the writer's member; moving from it avoids copying the whole
    // tree just before the writer goes away.
    return std::move(writer.result());
}

// Adds to `out` without clearing it, so calls for several descriptions can share one result.
void CollectReferences(const std::function<void(FieldVisitor&)>& describe, FieldReferences& out)
{
    ReferenceCollector collector(out);
    describe(collector);
}

} // namespace Engine
