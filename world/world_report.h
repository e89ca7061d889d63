#pragma once
// The game's sections of the program's report: the live buttons and the purchases.

namespace Engine {
class Runtime;
}

namespace Korvend::World {

// "buttons": every live button with its level, value, template index and where it lies
// ("board" or "holder") and its world position. "purchases": how many were bought and the next price.
void AddWorldReportSections(Engine::Runtime& runtime);
void RemoveWorldReportSections(Engine::Runtime& runtime);

} // namespace Korvend::World
