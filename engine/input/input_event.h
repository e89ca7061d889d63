#pragma once
// One thing the platform (or a script) tells the engine: a key, a finger, focus, quit.
// Screen positions are in pixels with the origin at the bottom-left and y growing upward.

#include "engine/input/key.h"
#include "engine/math/vec.h"

#include <string>

namespace Engine {

// None is what a default event holds; Input drops it.
enum class InputEventType : unsigned char {
    None,
    KeyDown,
    KeyUp,
    PointerDown,
    PointerMove,
    PointerUp,
    FocusLost,
    FocusGained,
    Quit
};

struct InputEvent {
    InputEventType type = InputEventType::None;
    Key key = Key::None; // key events
    int finger = 0;      // pointer events; 0 is the primary pointer (the mouse, or the first touch)
    Vec2 position;       // pointer events, screen pixels

    static InputEvent KeyDown(Key k) { return {InputEventType::KeyDown, k, 0, {}}; }
    static InputEvent KeyUp(Key k) { return {InputEventType::KeyUp, k, 0, {}}; }
    static InputEvent PointerDown(int f, Vec2 p) { return {InputEventType::PointerDown, Key::None, f, p}; }
    static InputEvent PointerMove(int f, Vec2 p) { return {InputEventType::PointerMove, Key::None, f, p}; }
    static InputEvent PointerUp(int f, Vec2 p) { return {InputEventType::PointerUp, Key::None, f, p}; }
    static InputEvent FocusLost() { return {InputEventType::FocusLost, Key::None, 0, {}}; }
    static InputEvent FocusGained() { return {InputEventType::FocusGained, Key::None, 0, {}}; }
    static InputEvent Quit() { return {InputEventType::Quit, Key::None, 0, {}}; }

    bool IsPointer() const
    {
        return type == InputEventType::PointerDown || type == InputEventType::PointerMove ||
               type == InputEventType::PointerUp;
    }
    bool operator==(const InputEvent&) const = default;
};

// The event as scripted-input files write it, without the frame: "down 0 270 480", "key up S",
// "focus lost", "quit". Positions use the shortest text that reads back to the same float.
std::string FormatInputEvent(const InputEvent& event);

} // namespace Engine
