#pragma once
// The kind of a change reported by wallets and scores.

namespace Loomwork::Modules::Shared {

enum class ModifyOperation : int { Add = 0, Remove = 1, Reset = 2 };

// The member's name, for log lines and reports.
constexpr const char* ToString(ModifyOperation op)
{
    switch (op) {
    case ModifyOperation::Add: return "Add";
    case ModifyOperation::Remove: return "Remove";
    case ModifyOperation::Reset: return "Reset";
    }
    return "Add";
}

} // namespace Loomwork::Modules::Shared
