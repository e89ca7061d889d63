#pragma once
// The kind of a change reported by wallets and scores.

namespace Loomwork::Modules::Shared {

enum class ModifyOperation : int { Add = 0, Remove = 1, Reset = 2 };

} // namespace Loomwork::Modules::Shared
