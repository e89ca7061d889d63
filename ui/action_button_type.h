#pragma once
// What an action button does after its own click: game actions from 0, test actions from 100.

#include <array>
#include <string>

namespace Loomwork::UI {

enum class ActionButtonType : int {
    None = 0,
    StartGame = 1,
    Pause = 2,
    UnPause = 3,
    RestartGame = 4,
    OpenPrivacyPolicy = 5,
    WinGame = 100,
    LoseGame = 101,
    AddMoney = 102,
    AddDiamond = 103,
    AddScore = 104,
    TestAsk = 105,
    TestNotification = 106,
};

// Indexed by value; "" where no member has the value.
inline constexpr auto ActionButtonTypeNames = [] {
    std::array<const char*, 107> names{};
    names.fill("");
    names[0] = "None";
    names[1] = "StartGame";
    names[2] = "Pause";
    names[3] = "UnPause";
    names[4] = "RestartGame";
    names[5] = "OpenPrivacyPolicy";
    names[100] = "WinGame";
    names[101] = "LoseGame";
    names[102] = "AddMoney";
    names[103] = "AddDiamond";
    names[104] = "AddScore";
    names[105] = "TestAsk";
    names[106] = "TestNotification";
    return names;
}();

// The member's name; the number for a value no member has.
std::string ToString(ActionButtonType type);

} // namespace Loomwork::UI
