#pragma once
// The layout pass of a canvas: first every ContentSizeFitter sizes its object (children before their
// parents, so a fitted strip of fitted items is right in one pass), then every layout group places
// its children (parents before their children).

#include "engine/ui/layout_group.h"

#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Engine {

class Component;
class FontLibrary;
class GameObject;

// Which roles in the layout a component plays. That depends on its type alone, so the pass asks the
// type once and not every component every frame.
class LayoutKinds {
public:
    enum Bits : std::uint8_t { IsRect = 1, IsCanvas = 2, IsFitter = 4, IsGroup = 8, IsGraphic = 16 };
    std::uint8_t Of(const Component& component);

private:
    std::unordered_map<const std::type_info*, std::uint8_t> _kinds;
    const std::type_info* _lastType = nullptr; // consecutive components are often of one type
    std::uint8_t _lastKinds = 0;
};

// The active children a group places: those with a RectTransform that are not canvases of their own.
std::vector<LayoutChild> LayoutChildren(GameObject& parent, Rect parentRect, FontLibrary& fonts);
std::vector<LayoutChild> LayoutChildren(GameObject& parent, Rect parentRect, FontLibrary& fonts, LayoutKinds& kinds);
// What an object's content would like: its layout group's size, else the largest preferred size of its
// graphics, else its rectangle as it stands in `parentRect`.
Vec2 PreferredSizeOf(GameObject& object, Rect parentRect, FontLibrary& fonts, LayoutKinds& kinds);
// Lays out everything below `root`, whose rectangle is `rootRect`.
void LayOutTree(GameObject& root, Rect rootRect, FontLibrary& fonts, LayoutKinds& kinds);

} // namespace Engine
