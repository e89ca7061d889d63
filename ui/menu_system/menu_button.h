#pragma once
// A button that opens and closes menus by name (Custom), or closes the menu it sits in (CloseMe).

#include "ui/simple_button.h"

#include <string>
#include <vector>

namespace Loomwork::UI::MenuSystem {

enum class MenuButtonType : int { None = 0, Custom = 1, CloseMe = 2 };
inline constexpr const char* MenuButtonTypeNames[] = {"None", "Custom", "CloseMe"};

class MenuButton : public SimpleButton {
    KORVEND_COMPONENT(MenuButton)
public:
    MenuButtonType menuButtonType = MenuButtonType::Custom;
    std::vector<std::string> toOpen{"", ""}; // empty names are skipped
    std::vector<std::string> toClose{"", ""};

    void Describe(Engine::FieldVisitor& v) override
    {
        SimpleButton::Describe(v);
        v.Enum("menuButtonType", menuButtonType, MenuButtonTypeNames);
        v("toOpen", toOpen)("toClose", toClose);
    }

    // Custom: "Button - Open => <first toOpen> - Close => <first toClose>", each part only when
    // that name is set; otherwise "Menu Button - <type>".
    std::string GetButtonName() const override;
    // Custom opens before it closes, so a name in both lists ends closed.
    void Click() override;
};

} // namespace Loomwork::UI::MenuSystem
