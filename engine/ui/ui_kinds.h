#pragma once
// What roles a UI component plays (its rectangle, a canvas, a fitter, a layout group, a graphic, a
// canvas group, a mask). That depends on its type alone, so the layout and drawing walks ask each
// type once, not every component every frame.

#include <cstdint>
#include <typeinfo>
#include <unordered_map>

namespace Engine {

class Component;

class UiKinds {
public:
    enum Bits : std::uint8_t {
        IsRect = 1,
        IsCanvas = 2,
        IsFitter = 4,
        IsLayoutGroup = 8,
        IsGraphic = 16,
        IsCanvasGroup = 32,
        IsMask = 64,
    };
    std::uint8_t Of(const Component& component);

private:
    std::unordered_map<const std::type_info*, std::uint8_t> _kinds;
    const std::type_info* _lastType = nullptr; // consecutive components are often of one type
    std::uint8_t _lastKinds = 0;
};

} // namespace Engine
