/*
 * Checks the type of a stored entry before reading it, so a typed getter runs only on an entry of
 * its own type. The three readers take the same path: Usable compares the held type with the
 * wanted one, and on false the reader returns its default without reading the entry. Each passes
 * its default as text too, because the warning quotes it.
 */
#include "modules/shared/checked_store.h"

#include "engine/core/log.h"
#include "engine/store/save_store.h"

#include <charconv>
#include <optional>
#include <string>

namespace Loomwork::Modules::Shared {
namespace {

const char* NameOf(Engine::StoreType type)
{
    switch (type) {
    case Engine::StoreType::Bool: return "boolean";
    case Engine::StoreType::Int: return "32-bit int";
    case Engine::StoreType::Float: return "float";
    }
    // Reached only by a value outside the cases above; the warning still reads as a sentence.
    return "value";
}

// True when the key holds the wanted type; warns when it holds another one.
bool Usable(const Engine::SaveStore& store, std::string_view key, Engine::StoreType wanted, std::string_view owner,
            const std::string& defaultText)
{
    std::optional<Engine::StoreType> held = store.TypeOf(key);
    if (!held) return false;
    if (*held == wanted) return true;
    Engine::Log::Warning(std::string(owner) + ": the save store holds \"" + std::string(key) + "\" as a " +
                         NameOf(*held) + ", not a " + NameOf(wanted) + "; " + defaultText +
                         " is used until a new value is saved");
    return false;
}

} // namespace

int ReadStoredInt(const Engine::SaveStore& store, std::string_view key, int def, std::string_view owner)
{
    if (!Usable(store, key, Engine::StoreType::Int, owner, std::to_string(def))) return def;
    return store.GetInt(key, def);
}

bool ReadStoredBool(const Engine::SaveStore& store, std::string_view key, bool def, std::string_view owner)
{
    if (!Usable(store, key, Engine::StoreType::Bool, owner, def ? "true" : "false")) return def;
    return store.GetBool(key, def);
}

float ReadStoredFloat(const Engine::SaveStore& store, std::string_view key, float def, std::string_view owner)
{
    if (!Usable(store, key, Engine::StoreType::Float, owner, FormatFloat(def))) return def;
    return store.GetFloat(key, def);
}

std::string FormatFloat(float value)
{
    // The shortest form needs at most 15 characters (sign, nine digits, point, e-38), so it fits.
    // No terminating null is written, hence the end taken from result.ptr.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace Loomwork::Modules::Shared
