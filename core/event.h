#pragma once
#include "engine/core/event.h"

namespace Loomwork::Core {
using Engine::Event;
} // namespace Loomwork::Core
