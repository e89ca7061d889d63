#pragma once
// The base of every on-screen number display (wallets, scores, levels): puts `prefix`, the
// shown text and `suffix` into a screen Text. Without an authored `text`, the Text on the
// display's own object is used.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

#include <string>

namespace Loomwork::Modules::Shared {

class BaseDisplay : public Engine::Component {
public:
    std::string prefix;
    std::string suffix;
    Engine::Ref<Engine::Text> text;

    void Describe(Engine::FieldVisitor& v) override { v("prefix", prefix)("suffix", suffix)("text", text); }

    // A descriptive name of the display, for logs and tools.
    virtual std::string GetDisplayName() const = 0;

protected:
    void Awake() override;
    // Does nothing when there is no Text to write to.
    virtual void UpdateText(const std::string& txt);
    // Plain decimal digits, a minus sign when negative, no grouping.
    static std::string FormatNumber(int number) { return std::to_string(number); }
};

} // namespace Loomwork::Modules::Shared
