/*
 * Clears the shared instance on destruction, unless a newer manager has taken its place.
 */
#include "ui/ui_manager.h"

namespace Loomwork::UI {

void UIManager::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

} // namespace Loomwork::UI
