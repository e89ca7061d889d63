#pragma once
// A notification of the touch library: each handler gets the finger record it concerns.

#include "engine/core/event.h"

namespace Engine {

class Finger;

using FingerEvent = Event<Finger&>;

} // namespace Engine
