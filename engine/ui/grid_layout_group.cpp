/*
 * Arranges children in equal cells, ignoring the sizes they ask for. Columns decides the column
 * count for both PreferredSize, which has no width yet, and Place, which has the real one; rows
 * follow by rounding up.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void GridLayoutGroup::Describe(FieldVisitor& v)
{
    DescribeLayoutGroup(v);
    v("cellSize", cellSize)("spacing", spacing);
    v.Enum("constraint", constraint, GridConstraintNames);
    v("constraintCount", constraintCount);
}

int GridLayoutGroup::Columns(std::size_t count, float width) const
{
    int n = std::max<int>(1, int(count));
    int fixed = std::max(1, constraintCount);
    switch (constraint) {
    case GridConstraint::FixedColumnCount: return fixed;
    // Rounds up so the children fit in the given rows: 7 children in 3 rows need (7 + 2) / 3 = 3
    // columns.
    case GridConstraint::FixedRowCount: return (n + fixed - 1) / fixed;
    case GridConstraint::Flexible: break;
    }
    float step = cellSize.x + spacing.x;
    if (width < 0) return std::max(1, int(std::ceil(std::sqrt(float(n))))); // no width yet: a square
    // n columns have only n - 1 gaps, so one spacing is added to the width before dividing: 320
    // wide with cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps float rounding
    // from losing an exact fit.
    return step > 0 ? std::max(1, int(std::floor((width - padding.Horizontal() + spacing.x + 0.001f) / step))) : 1;
}

Vec2 GridLayoutGroup::PreferredSize(const std::vector<LayoutChild>& children) const
{
    int n = int(children.size());
    int cols = Columns(children.size(), -1);
    int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    auto span = [](int cells, float cell, float gap) {
        return cells > 0 ? float(cells) * cell + float(cells - 1) * gap : 0;
    };
    return {padding.Horizontal() + span(cols, cellSize.x, spacing.x),
            padding.Vertical() + span(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::Place(Rect own, const std::vector<LayoutChild>& children) const
{
    if (children.empty()) return;
    int n = int(children.size());
    int cols = Columns(children.size(), own.width);
    int rows = (n + cols - 1) / cols;
    // Alignment counts only occupied columns: two children in a three-column grid are centred as a
    // block of two.
    int usedCols = std::min(cols, n);
    Vec2 block{float(usedCols) * cellSize.x + float(usedCols - 1) * spacing.x,
               float(rows) * cellSize.y + float(rows - 1) * spacing.y};
    Vec2 available{own.width - padding.Horizontal(), own.height - padding.Vertical()};
    Vec2 align = AnchorFraction(childAlignment);
    // Offsets run down while the alignment fraction runs up, hence 1 - align.y.
    Vec2 origin{padding.left + (available.x - block.x) * align.x,
                padding.top + (available.y - block.y) * (1 - align.y)};
    for (int i = 0; i < n; ++i) {
        Vec2 offset{origin.x + float(i % cols) * (cellSize.x + spacing.x),
                    origin.y + float(i / cols) * (cellSize.y + spacing.y)};
        SetChildRect(*children[std::size_t(i)].object, offset, cellSize, true, true);
    }
}

} // namespace Engine
