#pragma once
// The "popups" section of the end-of-run report: the question and the notification on screen,
// each null when none is shown.

namespace Engine {
class Runtime;
}

namespace Loomwork::Modules::AskSystem {

// Adds (or replaces) the section; both popup managers call it at set-up.
void AddPopupsReport(Engine::Runtime& runtime);

} // namespace Loomwork::Modules::AskSystem
