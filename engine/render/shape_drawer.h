#pragma once
// Immediate-mode vector shapes: polylines, discs and ear-clipped polygons in world coordinates,
// drawn from a component's DrawShapes callback:
//
//   void DrawShapes(Engine::ShapeDrawer& draw) override {
//       auto block = draw.Begin();                 // closed when `block` goes, even on a throw
//       draw.Polyline(points, true, 0.1f, {1, 0, 0, 1});
//       draw.style().thicknessSpace = Engine::ThicknessSpace::Pixels;
//       draw.Disc(transform().position(), transform().rotation(), {0.5f, 0.5f, 0.5f, 1});
//   }
//
// Shapes collect inside a drawing block and are handed to the painter when the block closes, in
// the drawing order of their component. Style changes made inside a block end with it.

#include "engine/render/mesh_builder.h"

#include <span>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

enum class ThicknessSpace { World, Pixels };
inline constexpr const char* ThicknessSpaceNames[] = {"World", "Pixels"};
// The view is orthographic and flat, so volumetric lines draw as camera-facing ribbons like flat ones.
enum class LineGeometry { Flat2D, Volumetric3D };
inline constexpr const char* LineGeometryNames[] = {"Flat2D", "Volumetric3D"};

struct ShapeStyle {
    Color color = Color::White();
    float thickness = 0.1f;
    ThicknessSpace thicknessSpace = ThicknessSpace::World;
    LineGeometry lineGeometry = LineGeometry::Flat2D;
    LineJoins joins = LineJoins::Miter;
    float radius = 1; // discs
};

struct PolylinePoint {
    Vec3 position;
    Color color = Color::White();
};

class ShapeDrawer {
public:
    // A drawing block; it closes when it goes out of scope.
    class [[nodiscard]] Block {
    public:
        Block(Block&& other) noexcept : _drawer(other._drawer) { other._drawer = nullptr; }
        Block(const Block&) = delete;
        Block& operator=(const Block&) = delete;
        Block& operator=(Block&&) = delete;
        ~Block();

    private:
        friend class ShapeDrawer;
        explicit Block(ShapeDrawer* drawer) : _drawer(drawer) {}
        ShapeDrawer* _drawer;
    };

    // Opens a block (blocks nest; the outermost one hands the shapes over when it closes).
    Block Begin();
    bool InBlock() const { return !_styles.empty(); }
    std::size_t blocksClosed() const { return _blocksClosed; }

    ShapeStyle& style() { return _style; }
    const ShapeStyle& style() const { return _style; }

    // Point colours are multiplied by `color`; thickness is in the style's thickness space.
    void Polyline(std::span<const PolylinePoint> points, bool closed, float thickness, Color color);
    void Polyline(std::span<const PolylinePoint> points, bool closed);
    void Polyline(std::span<const Vec3> points, bool closed, float thickness, Color color);
    // A filled disc in the plane of `rotation` around `position`; the style's radius unless given.
    void Disc(Vec3 position, Quat rotation, float radius, Color color);
    void Disc(Vec3 position, Quat rotation, Color color) { Disc(position, rotation, _style.radius, color); }
    void Disc(Vec3 position, float radius, Color color) { Disc(position, Quat::Identity(), radius, color); }
    // A filled polygon on the z = 0 plane, concave allowed, triangulated by ear clipping.
    void Polygon(std::span<const Vec2> points, Color color);

    // The renderer points the drawer at the frame's painter and says who draws (for messages).
    void SetPainter(Painter* painter) { _painter = painter; }
    void SetOwner(const GameObject* owner) { _owner = owner; }

private:
    void End();
    bool Ready(const char* what);
    float ThicknessPixels(float thickness) const;

    Painter* _painter = nullptr;
    const GameObject* _owner = nullptr;
    ShapeStyle _style;
    std::vector<ShapeStyle> _styles; // the style at each open Begin
    MeshBuilder _mesh;
    std::vector<LinePoint> _points;
    std::vector<Vec2> _rim;
    std::size_t _blocksClosed = 0;
    bool _warnedOutside = false;
};

// Components that draw immediate-mode shapes. The renderer calls DrawShapes once per frame for each
// active and enabled one, in drawing order with the other renderers.
class IDrawShapes {
public:
    virtual ~IDrawShapes() = default;
    virtual void DrawShapes(ShapeDrawer& draw) = 0;
    virtual int ShapesSortingOrder() const { return 0; }
};

} // namespace Engine
