/*
 * Lays children out in a row or column with one algorithm, where `_axis` is the direction of the
 * run and 1 - _axis the one across it. PreferredSize and Place both take child sizes from
 * ChildSize, so the wish and the placement start from the same numbers. Place then shares or
 * aligns the free space and hands each child to SetChildRect, which turns a top-left offset into
 * anchors and a pivot-based position.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace Engine {
namespace {

float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

} // namespace

void LayoutGroup::DescribeLayoutGroup(FieldVisitor& v)
{
    v("padding", padding);
    v.Enum("childAlignment", childAlignment, TextAnchorNames);
}

void SetChildRect(GameObject& child, Vec2 offset, Vec2 size, bool setWidth, bool setHeight)
{
    auto* r = child.GetComponent<RectTransform>();
    // A child without a RectTransform is left untouched.
    if (!r) return;
    r->anchorMin = r->anchorMax = {0, 1};
    if (setWidth) r->sizeDelta.x = size.x;
    // The position needs the final size, so this must come first. For offset (10, 20), size (100,
    // 40) and a centred pivot it is (60, -40); y is negated because anchored positions run up.
    if (setHeight) r->sizeDelta.y = size.y;
    // With anchors in one point, sizeDelta is the size.
    r->anchoredPosition = {offset.x + r->sizeDelta.x * r->pivot.x, -offset.y - r->sizeDelta.y * (1 - r->pivot.y)};
}

void HorizontalOrVerticalLayoutGroup::Describe(FieldVisitor& v)
{
    DescribeLayoutGroup(v);
    v("spacing", spacing)("childControlWidth", childControlWidth)("childControlHeight", childControlHeight)(
        "childForceExpandWidth", childForceExpandWidth)("childForceExpandHeight", childForceExpandHeight);
}

float HorizontalOrVerticalLayoutGroup::ChildSize(const LayoutChild& child, int axis) const
{
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    // Graphics without a preference report -1, which counts as 0 here, so a controlled child of
    // that kind collapses on that axis.
    return std::max(0.0f, Axis(control ? child.preferred : child.current, axis));
}

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize(const std::vector<LayoutChild>& children) const
{
    float along = 0, across = 0;
    for (const auto& child : children) {
        along += ChildSize(child, _axis);
        across = std::max(across, ChildSize(child, 1 - _axis));
    }
    // The guard matters: size() - 1 is unsigned and would wrap round for an empty list.
    if (!children.empty()) along += spacing * float(children.size() - 1);
    Vec2 size = _axis == 0 ? Vec2{along, across} : Vec2{across, along};
    return size + Vec2{padding.Horizontal(), padding.Vertical()};
}

void HorizontalOrVerticalLayoutGroup::Place(Rect own, const std::vector<LayoutChild>& children) const
{
    if (children.empty()) return;
    const int cross = 1 - _axis;
    const bool controlAlong = _axis == 0 ? childControlWidth : childControlHeight;
    const bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
    // Expanding changes a child's size, so it takes effect only on an axis the group controls.
    const bool expandAlong = controlAlong && (_axis == 0 ? childForceExpandWidth : childForceExpandHeight);
    const bool expandCross = controlCross && (cross == 0 ? childForceExpandWidth : childForceExpandHeight);
    Vec2 available{own.width - padding.Horizontal(), own.height - padding.Vertical()};
    Vec2 start{padding.left, padding.top};
    Vec2 align = AnchorFraction(childAlignment);
    // Offsets run right and down; alignment fractions run right and up.
    Vec2 fromStart{align.x, 1 - align.y};

    std::vector<float> sizes;
    float total = spacing * float(children.size() - 1);
    for (const auto& child : children) {
        sizes.push_back(ChildSize(child, _axis));
        total += sizes.back();
    }
    float free = Axis(available, _axis) - total;
    // Only surplus is shared, equally and on top of each child's own size: 300 available, three
    // children of 60 and gaps of 10 leave 100, so each gains 33.3. Children are not shrunk when
    // space is short.
    if (expandAlong && free > 0) {
        for (float& s : sizes) s += free / float(children.size());
        free = 0;
    }
    // Overflow is treated as no free space, so a run that is too long starts at the padding and
    // spills past the far end whatever the alignment.
    float pos = Axis(start, _axis) + std::max(0.0f, free) * Axis(fromStart, _axis);
    for (std::size_t i = 0; i < children.size(); ++i) {
        float crossSize = expandCross ? Axis(available, cross) : ChildSize(children[i], cross);
        // Unlike along the run, the difference is not clamped here: a centred child larger than
        // the group sticks out equally on both sides.
        float crossPos = Axis(start, cross) + (Axis(available, cross) - crossSize) * Axis(fromStart, cross);
        Vec2 offset = _axis == 0 ? Vec2{pos, crossPos} : Vec2{crossPos, pos};
        Vec2 size = _axis == 0 ? Vec2{sizes[i], crossSize} : Vec2{crossSize, sizes[i]};
        // Translates along / across back to width / height; an uncontrolled axis keeps the child's
        // own sizeDelta.
        bool setWidth = _axis == 0 ? controlAlong : controlCross;
        bool setHeight = _axis == 0 ? controlCross : controlAlong;
        SetChildRect(*children[i].object, offset, size, setWidth, setHeight);
        pos += sizes[i] + spacing;
    }
}

} // namespace Engine
