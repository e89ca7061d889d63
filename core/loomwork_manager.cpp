#include "core/loomwork_manager.h"

namespace Loomwork::Core {

LoomworkManager* LoomworkManager::Instance = nullptr;

} // namespace Loomwork::Core
