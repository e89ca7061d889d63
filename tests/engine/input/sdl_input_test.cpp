/*
 * Feeds hand-built SDL events to the translator and checks the engine event that comes out, or
 * that none does. The translator keeps its memory in an SdlInputState: the window and pixel sizes,
 * whether the mouse is held, and which touch has which finger. One state therefore runs through a
 * whole test, and the order of its events matters.
 */
#include "engine/input/sdl_input.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace Engine {
namespace {

// SDL_Event is a union, so only the member that belongs to the type is filled in. The defaults
// describe a left click of a real mouse.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

// SDL gives touch positions as fractions of the window from 0 to 1, not in pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, Uint8 repeat = 0)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    return e;
}

// Window events share one type and are told apart by the code in window.event.
SDL_Event Window(Uint8 what)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// The output is read only when the translator returns true, so a dropped event shows up as
// nullopt.
std::optional<InputEvent> Translate(const SDL_Event& e, SdlInputState& state)
{
    InputEvent out;
    if (!TranslateSdlEvent(e, out, state)) return std::nullopt;
    return out;
}

TEST(SdlInput, TranslatesMouseKeysAndWindowEvents)
{
    SdlInputState state;
    state.windowSize = {540, 960};
    state.pixelSize = {1080, 1920}; // a high-density screen
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    struct Case {
        const char* label;
        SDL_Event event;
        std::optional<InputEvent> expected;
    };
    // The rows share one state. The second press is dropped because the first still holds the
    // mouse, and the left release still counts because the two releases before it were ignored.
    // Mouse y is flipped within 960 rows and then doubled: row 0 gives (959 - 0) * 2 = 1918, and
    // row 959 gives 0.
    const std::vector<Case> cases = {
        {"left press, y flipped and scaled", MouseButton(SDL_MOUSEBUTTONDOWN, 10, 0),
         InputEvent::PointerDown(0, {20, 1918})},
        {"a second press while held", MouseButton(SDL_MOUSEBUTTONDOWN, 10, 0), std::nullopt},
        {"right button", MouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_BUTTON_RIGHT), std::nullopt},
        {"mouse made up from a touch", MouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
         std::nullopt},
        {"left release", MouseButton(SDL_MOUSEBUTTONUP, 0, 959), InputEvent::PointerUp(0, {0, 0})},
        {"key", KeyEvent(SDL_KEYDOWN, SDLK_s), InputEvent::KeyDown(Key::S)},
        {"key repeat", KeyEvent(SDL_KEYDOWN, SDLK_s, 1), std::nullopt},
        {"shift release", KeyEvent(SDL_KEYUP, SDLK_LSHIFT), InputEvent::KeyUp(Key::LeftShift)},
        {"digit", KeyEvent(SDL_KEYDOWN, SDLK_7), InputEvent::KeyDown(Key::Digit7)},
        {"unnamed key", KeyEvent(SDL_KEYDOWN, SDLK_F13), std::nullopt},
        {"focus lost", Window(SDL_WINDOWEVENT_FOCUS_LOST), InputEvent::FocusLost()},
        {"focus gained", Window(SDL_WINDOWEVENT_FOCUS_GAINED), InputEvent::FocusGained()},
        {"resize", Window(SDL_WINDOWEVENT_RESIZED), std::nullopt},
        {"quit", quit, InputEvent::Quit()},
    };
    for (const Case& c : cases) EXPECT_EQ(Translate(c.event, state), c.expected) << c.label;
}

TEST(SdlInput, TouchesTakeTheLowestFreeFinger)
{
    SdlInputState state; // 540 x 960
    // x is 0.5 * 540 = 270, and y is flipped: (1 - 0.25) * 960 = 720.
    EXPECT_EQ(Translate(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), state), InputEvent::PointerDown(0, {270, 720}));
    EXPECT_EQ(Translate(Finger(SDL_FINGERDOWN, 99, 0, 1), state), InputEvent::PointerDown(1, {0, 0}));
    EXPECT_EQ(Translate(Finger(SDL_FINGERMOTION, 99, 1, 1), state), InputEvent::PointerMove(1, {540, 0}));
    // While a touch is the primary pointer, the mouse does not take finger 0.
    EXPECT_EQ(Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5), state), std::nullopt);
    EXPECT_EQ(Translate(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f), state), InputEvent::PointerUp(0, {270, 480}));
    // The release above freed finger 0, so the new touch takes it although finger 1 is still down.
    EXPECT_EQ(Translate(Finger(SDL_FINGERDOWN, 5, 0, 0), state), InputEvent::PointerDown(0, {0, 960}));
    EXPECT_EQ(Translate(Finger(SDL_FINGERMOTION, 1234, 0, 0), state), std::nullopt) << "an unknown finger";
}

} // namespace
} // namespace Engine
