#pragma once
// The layout pass of a canvas: first every ContentSizeFitter sizes its object (children before their
// parents, so a fitted strip of fitted items is right in one pass), then every layout group places
// its children (parents before their children).

#include "engine/ui/layout_group.h"
#include "engine/ui/ui_kinds.h"

#include <vector>

namespace Engine {

class FontLibrary;
class GameObject;

// The active children a group places: those with a RectTransform that are not canvases of their own.
std::vector<LayoutChild> LayoutChildren(GameObject& parent, Rect parentRect, FontLibrary& fonts);
std::vector<LayoutChild> LayoutChildren(GameObject& parent, Rect parentRect, FontLibrary& fonts, UiKinds& kinds);
// What an object's content would like: its layout group's size, else the largest preferred size of its
// graphics, else its rectangle as it stands in `parentRect`.
Vec2 PreferredSizeOf(GameObject& object, Rect parentRect, FontLibrary& fonts, UiKinds& kinds);
// Lays out everything below `root`, whose rectangle is `rootRect`.
void LayOutTree(GameObject& root, Rect rootRect, FontLibrary& fonts, UiKinds& kinds);

} // namespace Engine
