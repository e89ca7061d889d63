#pragma once
// The SDL seam of input, for the window run: SDL events become InputEvents.
// - The left mouse button is finger 0 (the mouse also moves finger 0 while hovering). SDL's mouse events
//   made up from touches are skipped: the touches themselves come through.
// - SDL touch fingers take the lowest free finger index, so the first touch is the primary pointer;
//   their normalised window positions are scaled to screen pixels.
// - Positions are flipped to the engine's screen convention: origin bottom-left, y up.
// - Key repeats are skipped; keys the engine does not name are skipped.

#include "engine/input/input.h"

#include <SDL.h>

#include <array>
#include <functional>

namespace Engine {

struct SdlInputState {
    Vec2 windowSize{540, 960}; // SDL window size (mouse coordinates)
    Vec2 pixelSize{540, 960};  // the drawable size in pixels (what Input::screenSize reports)
    bool mouseDown = false;
    std::array<bool, Input::MaxFingers> used{};
    std::array<SDL_FingerID, Input::MaxFingers> ids{};
};

// One SDL event into `out`; false when the event means nothing to input.
bool TranslateSdlEvent(const SDL_Event& event, InputEvent& out, SdlInputState& state);
// The engine key of an SDL key code; Key::None when the engine does not name it.
Key KeyFromSdl(SDL_Keycode code);
// Drains SDL's queue into `input` (use it as Input's poller); events that are not input go to `other`.
void PollSdlEvents(Input& input, SdlInputState& state, const std::function<void(const SDL_Event&)>& other = {});

} // namespace Engine
