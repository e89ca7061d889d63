/*
 * Runs the base button's click first, then sets each listed hint to false, skipping empty entries.
 */
#include "world/reset_hints_button.h"

namespace Korvend::World {

void ResetHintsButton::Click()
{
    SimpleButton::Click();
    for (auto& hint : hints)
        if (hint) hint->SetValue(false);
}

} // namespace Korvend::World
