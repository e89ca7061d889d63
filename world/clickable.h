#pragma once
// Something a tap can press: game buttons and the purchase button.

namespace Korvend::World {

class IClickable {
public:
    virtual ~IClickable() = default;
    virtual bool CanClick() = 0;
    // Whether the click was taken.
    virtual bool Click() = 0;
};

} // namespace Korvend::World
