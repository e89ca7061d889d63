#pragma once
// Screen-space geometry under construction: vertices and triangle indices for the painter, and the
// builders for thick polylines and filled discs that lines, trails and the shape drawer share.

#include "engine/render/painter.h"

#include <span>
#include <vector>

namespace Engine {

enum class LineJoins { Simple, Miter, Round, Bevel };
inline constexpr const char* LineJoinsNames[] = {"Simple", "Miter", "Round", "Bevel"};

struct LinePoint {
    Vec2 position; // screen pixels
    Color color;
};

struct MeshBuilder {
    std::vector<PaintVertex> vertices;
    std::vector<int> indices;
    // The builders' own working space, kept with the mesh so that one drawn every frame allocates
    // nothing once it has grown (Clear leaves it alone).
    std::vector<LinePoint> scratchPoints;
    std::vector<Vec2> scratchDirections;
    std::vector<SDL_Color> scratchColors;

    int Add(Vec2 position, SDL_Color color)
    {
        vertices.push_back({position, color, {0, 0}});
        return int(vertices.size()) - 1;
    }
    void Triangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    void Clear()
    {
        vertices.clear();
        indices.clear();
    }
    bool Empty() const { return indices.empty(); }
    void PaintInto(Painter& painter) const { painter.Triangles(nullptr, vertices, indices); }
};

// The painter's shared working space (Painter::scratch).
struct PaintScratch {
    std::vector<LinePoint> line;
    MeshBuilder mesh;
};

// A polyline `width` pixels thick. Each segment is a quad coloured from its two ends; joins fill the
// outer side of each bend (miters longer than four half-widths fall back to bevels).
void BuildPolyline(std::span<const LinePoint> points, bool closed, float width, LineJoins joins, MeshBuilder& out);

// A filled convex fan from screen points (a disc, a projected circle); one colour.
void BuildFan(Vec2 center, std::span<const Vec2> rim, Color color, MeshBuilder& out);

// Rim points for a circle of `radiusPixels`: enough that the edge looks round at that size.
int CircleSegments(float radiusPixels);

} // namespace Engine
