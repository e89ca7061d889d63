#pragma once
// Data assets: authored data loaded once by name and shared for the whole run (wallets,
// scores, saved values, sounds, palettes, settings...).

#include "engine/core/field.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Asset : public std::enable_shared_from_this<Asset> {
public:
    virtual ~Asset() = default;
    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    virtual std::string_view TypeName() const = 0;
    virtual void Describe(FieldVisitor&) {}
    // Called once after the asset's fields were loaded.
    virtual void OnLoaded() {}

private:
    std::string _name;
};

#define KORVEND_ASSET(Class)                                                                                           \
public:                                                                                                                \
    static constexpr std::string_view StaticTypeName = #Class;                                                         \
    std::string_view TypeName() const override { return StaticTypeName; }                                              \
                                                                                                                       \
private:

} // namespace Engine
