/*
 * Writes an input event as one line of script text; pointer events share a helper that adds
 * finger, x and y, separated by single spaces.
 */
#include "engine/input/input_event.h"

#include <charconv>

namespace Engine {
namespace {

void AppendFloat(std::string& out, float value)
{
    char buffer[32];
    // to_chars ignores the locale, so the decimal mark is a point everywhere; 270.0f gives "270".
    // A failed conversion appends nothing.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, ec == std::errc() ? end : buffer);
}

std::string Pointer(const char* verb, const InputEvent& e)
{
    std::string out = verb;
    out += ' ';
    out += std::to_string(e.finger);
    out += ' ';
    AppendFloat(out, e.position.x);
    out += ' ';
    AppendFloat(out, e.position.y);
    return out;
}

} // namespace

std::string FormatInputEvent(const InputEvent& e)
{
    switch (e.type) {
    case InputEventType::None: return "none";
    case InputEventType::KeyDown: return "key down " + std::string(KeyName(e.key));
    case InputEventType::KeyUp: return "key up " + std::string(KeyName(e.key));
    case InputEventType::PointerDown: return Pointer("down", e);
    case InputEventType::PointerMove: return Pointer("move", e);
    case InputEventType::PointerUp: return Pointer("up", e);
    case InputEventType::FocusLost: return "focus lost";
    case InputEventType::FocusGained: return "focus gained";
    case InputEventType::Quit: return "quit";
    }
    // Reached only by a type value outside the enumerators.
    return "none";
}

} // namespace Engine
