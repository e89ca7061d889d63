#pragma once
// GridLayoutGroup: children in cells of `cellSize`, `spacing` apart, filled row by row from the top
// left. `constraint` fixes the number of columns or rows (`constraintCount`), or lets as many
// columns as fit the width. The block of cells is placed in the rectangle by `childAlignment`.

#include "engine/ui/layout_group.h"

namespace Engine {

enum class GridConstraint : int { Flexible, FixedColumnCount, FixedRowCount };
inline constexpr const char* GridConstraintNames[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};

class GridLayoutGroup : public LayoutGroup {
    KORVEND_COMPONENT(GridLayoutGroup)
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    GridConstraint constraint = GridConstraint::FixedColumnCount;
    int constraintCount = 3;

    void Describe(FieldVisitor& v) override;
    Vec2 PreferredSize(const std::vector<LayoutChild>& children) const override;
    void Place(Rect own, const std::vector<LayoutChild>& children) const override;

    // Columns used for `count` children in a rectangle `width` wide.
    int Columns(std::size_t count, float width) const;
};

} // namespace Engine
