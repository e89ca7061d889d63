#pragma once
// Layout groups place the active children of their object (those with a RectTransform): they set
// each child's anchors to the group's top left, its anchored position and, where the group controls
// it, its size. The canvas lays out before it draws and before every hit test, so adding, removing,
// activating or deactivating children shows in the very next frame (and the next pointer event).

#include "engine/core/component.h"
#include "engine/ui/ui_geometry.h"

#include <vector>

namespace Engine {

class FontLibrary;
class GameObject;

// A child as a group sees it: its object and the size it asks for on each axis, canvas units.
struct LayoutChild {
    GameObject* object;
    Vec2 preferred; // what its content would like
    Vec2 current;   // its rectangle as it stands
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The size the group would like for these children.
    virtual Vec2 PreferredSize(const std::vector<LayoutChild>& children) const = 0;
    // Places the children inside the group's rectangle `own` (its own units).
    virtual void Place(Rect own, const std::vector<LayoutChild>& children) const = 0;

protected:
    void DescribeLayoutGroup(FieldVisitor& v);
};

// Puts a child at `offset` from the group's top left (x right, y down) with size `size`, on the axes
// `setWidth` / `setHeight` decide.
void SetChildRect(GameObject& child, Vec2 offset, Vec2 size, bool setWidth, bool setHeight);

// Children in a row (Horizontal) or a column (Vertical), `spacing` apart.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false; // sizes the children's widths (to their preferred width)
    bool childControlHeight = false;
    bool childForceExpandWidth = false; // with control, children share the free width
    bool childForceExpandHeight = false;

    void Describe(FieldVisitor& v) override;
    Vec2 PreferredSize(const std::vector<LayoutChild>& children) const override;
    void Place(Rect own, const std::vector<LayoutChild>& children) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int axis) : _axis(axis) {}

private:
    float ChildSize(const LayoutChild& child, int axis) const;
    int _axis; // 0 horizontal, 1 vertical
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    KORVEND_COMPONENT(HorizontalLayoutGroup)
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    KORVEND_COMPONENT(VerticalLayoutGroup)
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

} // namespace Engine
