#include "ui/ui_manager.h"

namespace Loomwork::UI {

UIManager::~UIManager()
{
    if (Instance == this) Instance = nullptr;
}

void UIManager::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

} // namespace Loomwork::UI
