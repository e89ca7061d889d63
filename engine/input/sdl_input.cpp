/*
 * Drains SDL's event queue and turns what matters to the engine into InputEvents, at most one per
 * SDL event, handing the rest to a callback. The mouse and touches share the finger numbers, and
 * SdlInputState remembers between events who holds which. Finger 0 belongs to the held mouse
 * button or to a touch, not both: a held button makes new touches start at 1, and a touch on 0
 * silences the mouse. The same state must be passed at every poll, or releases would not find
 * their presses.
 */
#include "engine/input/sdl_input.h"

namespace Engine {
namespace {

// Mouse rows run from 0 at the top to height - 1 at the bottom, hence the extra 1 in the flip.
// With a 540x960 window and a 1080x1920 drawable, (100, 59) becomes (200, 1800). An empty window
// size scales by 1 instead of dividing by zero.
Vec2 MousePixels(const SdlInputState& s, int x, int y)
{
    float sx = s.windowSize.x > 0 ? s.pixelSize.x / s.windowSize.x : 1;
    float sy = s.windowSize.y > 0 ? s.pixelSize.y / s.windowSize.y : 1;
    return {float(x) * sx, (s.windowSize.y - 1 - float(y)) * sy};
}

// Touch positions run 0 to 1 from the top left: (0.5, 0.25) on 540x960 pixels gives (270, 720).
Vec2 TouchPixels(const SdlInputState& s, float x, float y) { return {x * s.pixelSize.x, (1 - y) * s.pixelSize.y}; }

int FindFinger(const SdlInputState& s, SDL_FingerID id)
{
    // Ids stay in their slots after a release, so the used flag decides whether one counts.
    for (int i = 0; i < Input::MaxFingers; ++i)
        if (s.used[std::size_t(i)] && s.ids[std::size_t(i)] == id) return i;
    return -1;
}

int FreeFinger(const SdlInputState& s)
{
    for (int i = s.mouseDown ? 1 : 0; i < Input::MaxFingers; ++i)
        if (!s.used[std::size_t(i)]) return i;
    return -1;
}

bool Touch(const SDL_TouchFingerEvent& t, Uint32 type, InputEvent& out, SdlInputState& s)
{
    Vec2 p = TouchPixels(s, t.x, t.y);
    int index = FindFinger(s, t.fingerId);
    if (type == SDL_FINGERDOWN) {
        if (index < 0) index = FreeFinger(s);
        if (index < 0) return false; // more fingers than the engine follows
        s.used[std::size_t(index)] = true;
        s.ids[std::size_t(index)] = t.fingerId;
        out = InputEvent::PointerDown(index, p);
        return true;
    }
    // Without a matching down, for example after a focus loss cleared the slots, motion and
    // release are dropped.
    if (index < 0) return false;
    if (type == SDL_FINGERMOTION) {
        out = InputEvent::PointerMove(index, p);
        return true;
    }
    s.used[std::size_t(index)] = false;
    out = InputEvent::PointerUp(index, p);
    return true;
}

bool Mouse(const SDL_Event& e, InputEvent& out, SdlInputState& s)
{
    bool touchHoldsPrimary = s.used[0];
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || touchHoldsPrimary ||
            s.mouseDown)
            return false;
        s.mouseDown = true;
        out = InputEvent::PointerDown(0, MousePixels(s, e.button.x, e.button.y));
        return true;
    case SDL_MOUSEBUTTONUP:
        // No check for a touch is needed: mouseDown cannot be set while a touch holds finger 0. A
        // release after a focus loss finds mouseDown cleared and is dropped.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !s.mouseDown) return false;
        s.mouseDown = false;
        out = InputEvent::PointerUp(0, MousePixels(s, e.button.x, e.button.y));
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || touchHoldsPrimary) return false;
        out = InputEvent::PointerMove(0, MousePixels(s, e.motion.x, e.motion.y));
        return true;
    default: return false;
    }
}

} // namespace

Key KeyFromSdl(SDL_Keycode code)
{
    // SDL's codes and the Key enumerators both run without gaps in these three ranges, so an
    // offset carries over: SDLK_c is 2 past SDLK_a and gives Key::C.
    if (code >= SDLK_a && code <= SDLK_z) return Key(int(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return Key(int(Key::Digit0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return Key(int(Key::F1) + (code - SDLK_F1));
    switch (code) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftCtrl;
    case SDLK_RCTRL: return Key::RightCtrl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_MINUS: return Key::Minus;
    case SDLK_EQUALS: return Key::Equals;
    case SDLK_COMMA: return Key::Comma;
    case SDLK_PERIOD: return Key::Period;
    case SDLK_SLASH: return Key::Slash;
    default: return Key::None;
    }
}

// When this returns false, out and state are as they were.
bool TranslateSdlEvent(const SDL_Event& e, InputEvent& out, SdlInputState& state)
{
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (e.key.repeat) return false;
        Key key = KeyFromSdl(e.key.keysym.sym);
        if (key == Key::None) return false;
        out = e.type == SDL_KEYDOWN ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key);
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: return Mouse(e, out, state);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return Touch(e.tfinger, e.type, out, state);
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out = InputEvent::FocusGained();
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out = InputEvent::FocusLost();
        else return false;
        return true;
    case SDL_QUIT: out = InputEvent::Quit(); return true;
    default: return false;
    }
}

void PollSdlEvents(Input& input, SdlInputState& state, const std::function<void(const SDL_Event&)>& other)
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        InputEvent translated;
        if (TranslateSdlEvent(event, translated, state)) {
            if (translated.type == InputEventType::FocusLost) {
                // Input releases everything on a focus loss; forget SDL's side of it too.
                state.mouseDown = false;
                state.used.fill(false);
            }
            input.Push(translated);
        } else if (other) {
            // Also reached by input the translation skipped, such as key repeats and mouse events
            // made from touches.
            other(event);
        }
    }
}

} // namespace Engine
