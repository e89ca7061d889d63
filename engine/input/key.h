#pragma once
// Keyboard keys, with the names that scripted-input files use ("A", "7", "LeftShift", "Escape").

#include <cstddef>
#include <optional>
#include <string_view>

namespace Engine {

// The keys stay grouped by kind, a group to a line.
// clang-format off
enum class Key : unsigned char {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape, Space, Return, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    Up, Down, Left, Right,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Minus, Equals, Comma, Period, Slash,
    Count
};
// clang-format on

constexpr std::size_t KeyCount = std::size_t(Key::Count);

// The file name of a key: letters "A".."Z", digits "0".."9", otherwise the enumerator ("LeftShift").
std::string_view KeyName(Key key);
// A key from its name, ignoring case; nothing for unknown names and for "None".
std::optional<Key> KeyFromName(std::string_view name);

} // namespace Engine
