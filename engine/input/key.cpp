/*
 * One table indexed by a key's numeric value serves both directions, a direct lookup for the name
 * and a scan ignoring case for the key, so a written name other than "None" reads back as the same
 * key.
 */
#include "engine/input/key.h"

#include <array>
#include <cctype>

namespace Engine {
namespace {

// Entries stand in the order of the Key enumerators, since an entry's position is the key's value.
constexpr std::array<std::string_view, KeyCount> Names = {
    "None",  "A",      "B",     "C",         "D",         "E",          "F",        "G",         "H",       "I",
    "J",     "K",      "L",     "M",         "N",         "O",          "P",        "Q",         "R",       "S",
    "T",     "U",      "V",     "W",         "X",         "Y",          "Z",        "0",         "1",       "2",
    "3",     "4",      "5",     "6",         "7",         "8",          "9",        "F1",        "F2",      "F3",
    "F4",    "F5",     "F6",    "F7",        "F8",        "F9",         "F10",      "F11",       "F12",     "Escape",
    "Space", "Return", "Tab",   "Backspace", "Delete",    "Insert",     "Home",     "End",       "PageUp",  "PageDown",
    "Up",    "Down",   "Left",  "Right",     "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
    "Minus", "Equals", "Comma", "Period",    "Slash",
};
// A list that is too short leaves empty views at its end and fails here.
static_assert(Names.back() == "Slash", "every key needs a name");

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

std::string_view KeyName(Key key)
{
    // Key::Count and larger values fall outside the table and come back as "None".
    auto index = std::size_t(key);
    return index < KeyCount ? Names[index] : "None";
}

std::optional<Key> KeyFromName(std::string_view name)
{
    for (std::size_t i = 1; i < KeyCount; ++i)
        if (SameIgnoringCase(Names[i], name)) return Key(i);
    return std::nullopt;
}

} // namespace Engine
