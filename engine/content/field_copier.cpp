/*
 * Copies described fields between two objects without knowing their types. The source is described
 * first into a flat list of FieldValue handles; the destination is then described to a Pairer,
 * which matches its fields to that list by position and hands each pair to Copy. Structures and
 * lists recurse from there. CopyRemap travels along the whole way, so object and component
 * references are redirected at any depth.
 */
#include "engine/content/field_copier.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine {

namespace {

using FieldList = std::vector<std::pair<std::string, FieldValue>>;

// Records the handles, not the values behind them, so the source must stay alive and unmoved until
// pairing is done.
class Collector : public FieldVisitor {
public:
    explicit Collector(FieldList& out) : _out(out) {}
    void Visit(std::string_view name, FieldValue value) override { _out.emplace_back(name, std::move(value)); }

private:
    FieldList& _out;
};

void Copy(const FieldValue& from, const FieldValue& to, const CopyRemap& remap);

// Visits the destination's description and takes the source field of the same place.
class Pairer : public FieldVisitor {
public:
    Pairer(const FieldList& source, const CopyRemap& remap) : _source(source), _remap(remap) {}
    void Visit(std::string_view name, FieldValue value) override
    {
        // Advances even when the field is then rejected, so one mismatch does not shift the
        // pairing of the fields after it.
        std::size_t i = _next++;
        // A description that differs between two objects of one class is a bug in that class.
        if (i >= _source.size() || _source[i].first != name || _source[i].second.index() != value.index()) {
            // Warns about the first mismatch only; later ones are skipped silently.
            if (!_warned)
                Log::Warning("Copy: the fields of '" + std::string(name) + "' differ between original and copy");
            _warned = true;
            return;
        }
        Copy(_source[i].second, value, _remap);
    }

private:
    const FieldList& _source;
    const CopyRemap& _remap;
    std::size_t _next = 0;
    bool _warned = false;
};

template <class T>
void Assign(const FieldValue& from, T* to)
{
    *to = *std::get<T*>(from);
}

void Copy(const FieldValue& from, const FieldValue& to, const CopyRemap& remap)
{
    // The case numbers are positions in the FieldValue variant, so reordering its types means
    // reordering these cases. Both sides must hold the same alternative, otherwise std::get
    // throws; Pairer checks this before calling.
    switch (to.index()) {
    case 0: Assign(from, std::get<bool*>(to)); break;
    case 1: Assign(from, std::get<int*>(to)); break;
    case 2: Assign(from, std::get<float*>(to)); break;
    case 3: Assign(from, std::get<std::string*>(to)); break;
    case 4: Assign(from, std::get<Vec2*>(to)); break;
    case 5: Assign(from, std::get<Vec3*>(to)); break;
    case 6: Assign(from, std::get<Quat*>(to)); break;
    case 7: Assign(from, std::get<Color*>(to)); break;
    case 8: Assign(from, std::get<LayerMask*>(to)); break;
    case 9: *std::get<EnumField>(to).value = *std::get<EnumField>(from).value; break;
    case 10:
        *std::get<ObjectRefField>(to).ref = Ref<GameObject>(remap.Map(std::get<ObjectRefField>(from).ref->Get()));
        break;
    case 11: std::get<ComponentRefField>(to).set(remap.Map(std::get<ComponentRefField>(from).get())); break;
    // Assets are shared, not duplicated, so there is nothing to remap.
    case 12: std::get<AssetRefField>(to).set(std::get<AssetRefField>(from).get()); break;
    // Starts a fresh collect and pair round, with its own position counter and its own single
    // warning.
    case 13: CopyFields(std::get<StructField>(from).describe, std::get<StructField>(to).describe, remap); break;
    case 14: {
        auto& source = *std::get<std::shared_ptr<ArrayField>>(from);
        auto& destination = *std::get<std::shared_ptr<ArrayField>>(to);
        std::size_t n = source.size();
        // Resized before elements are touched, so that every index exists and no element handle is
        // taken before the storage may move. A source of 3 over a destination of 5 leaves 3.
        destination.resize(n);
        for (std::size_t i = 0; i < n; ++i) Copy(source.element(i), destination.element(i), remap);
        break;
    }
    }
}

// The switch has no default, so without this check a new alternative would compile and simply not
// be copied.
static_assert(std::variant_size_v<FieldValue> == 15, "a new field type needs its copy above");

} // namespace

void CopyFields(const std::function<void(FieldVisitor&)>& describeSource,
                const std::function<void(FieldVisitor&)>& describeDestination, const CopyRemap& remap)
{
    // The whole source list is needed first: each describe call runs through all its fields in one
    // go, so the two cannot be stepped side by side.
    FieldList source;
    Collector collector(source);
    describeSource(collector);
    Pairer pairer(source, remap);
    describeDestination(pairer);
}

void CopyFields(Component& source, Component& destination, const CopyRemap& remap)
{
    FieldList fields;
    Collector collector(fields);
    source.Describe(collector);
    Pairer pairer(fields, remap);
    destination.Describe(pairer);
}

} // namespace Engine
