/*
 * Appends thick polylines and filled fans to a mesh without clearing it, so several shapes can
 * share one. BuildPolyline drops repeated points, writes a quad per segment, then has Join fill
 * the gap at each bend. Its working space belongs to the mesh it writes to.
 */
#include "engine/render/mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

Vec2 Perp(Vec2 d) { return {-d.y, d.x}; }
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Both directions must be unit length: the offsets and the miter's reach are scaled from them.
void Join(const LinePoint& p, SDL_Color c, Vec2 dirIn, Vec2 dirOut, float half, LineJoins joins, MeshBuilder& out)
{
    // This is the sine of the bend, near zero for a straight run and for a full reversal alike, so
    // neither gets a join.
    float turn = Cross(dirIn, dirOut);
    if (joins == LineJoins::Simple || std::fabs(turn) < 1e-6f) return;
    // The outer side of the bend is to the right of a left turn and to the left of a right turn.
    float side = turn > 0 ? -1.0f : 1.0f;
    Vec2 nIn = Perp(dirIn) * (half * side), nOut = Perp(dirOut) * (half * side);
    int center = out.Add(p.position, c);
    int a = out.Add(p.position + nIn, c);
    int b = out.Add(p.position + nOut, c);
    LineJoins kind = joins;
    Vec2 miter;
    if (kind == LineJoins::Miter) {
        // The tip lies on the bisector, half / cosHalf from the point. A 90 degree bend has
        // cosHalf 0.707, putting it 1.41 half-widths out.
        Vec2 m = (nIn + nOut).Normalized();
        float cosHalf = m.Dot(nOut.Normalized());
        if (cosHalf < 0.25f) kind = LineJoins::Bevel;
        else miter = p.position + m * (half / cosHalf);
    }
    if (kind == LineJoins::Bevel) {
        out.Triangle(center, a, b);
    } else if (kind == LineJoins::Miter) {
        int tip = out.Add(miter, c);
        out.Triangle(center, a, tip);
        out.Triangle(center, tip, b);
    } else { // round
        float from = std::atan2(nIn.y, nIn.x), to = std::atan2(nOut.y, nOut.x);
        // Angles jump at Pi: going from 170 to -170 degrees gives -340, which the loops bring to
        // 20, the short way round.
        float sweep = to - from;
        while (sweep > Pi) sweep -= 2 * Pi;
        while (sweep < -Pi) sweep += 2 * Pi;
        // Steps span at most 15 degrees, so a 100 degree bend takes 7.
        int steps = std::max(1, int(std::ceil(std::fabs(sweep) / (Pi / 12))));
        int previous = a;
        for (int s = 1; s <= steps; ++s) {
            float angle = from + sweep * float(s) / float(steps);
            // The last step reuses b, so the arc ends exactly on the next segment's corner.
            int next = s == steps ? b : out.Add(p.position + Vec2{std::cos(angle), std::sin(angle)} * half, c);
            out.Triangle(center, previous, next);
            previous = next;
        }
    }
}

} // namespace

// The input must not view out.scratchPoints, which is cleared before the input is read.
void BuildPolyline(std::span<const LinePoint> input, bool closed, float width, LineJoins joins, MeshBuilder& out)
{
    if (!(width > 0) || input.size() < 2) return;
    // Repeated points have no direction; keep the first of each run.
    std::vector<LinePoint>& points = out.scratchPoints;
    points.clear();
    for (const LinePoint& p : input)
        if (points.empty() || (p.position - points.back().position).Length() > 1e-3f) points.push_back(p);
    // An outline that repeats its first point at the end would otherwise get a closing segment
    // without a direction.
    if (closed && points.size() > 2 && (points.front().position - points.back().position).Length() <= 1e-3f)
        points.pop_back();
    if (points.size() < 2) return;
    if (points.size() < 3) closed = false;

    float half = width * 0.5f;
    std::size_t n = points.size();
    // Four points make three segments when open, four when closed.
    std::size_t segments = closed ? n : n - 1;
    // Only a closed line's last segment wraps round: no division per point.
    auto after = [n](std::size_t i) { return i + 1 == n ? 0 : i + 1; };
    std::vector<Vec2>& dirs = out.scratchDirections;
    dirs.resize(segments);
    for (std::size_t s = 0; s < segments; ++s) dirs[s] = (points[after(s)].position - points[s].position).Normalized();

    // Each point's colour converted once, for its segments and its join.
    std::vector<SDL_Color>& colors = out.scratchColors;
    colors.resize(n);
    for (std::size_t i = 0; i < n; ++i) colors[i] = ToSdlColor(points[i].color);
    // The segments' quads written in place: four corners and two triangles each.
    const std::size_t firstVertex = out.vertices.size(), firstIndex = out.indices.size();
    out.vertices.resize(firstVertex + 4 * segments);
    out.indices.resize(firstIndex + 6 * segments);
    // These pointers hold only until the vectors grow. Join appends to both, so all quads are
    // written before any join.
    PaintVertex* corner = out.vertices.data() + firstVertex;
    int* index = out.indices.data() + firstIndex;
    for (std::size_t s = 0; s < segments; ++s) {
        const LinePoint& p0 = points[s];
        const LinePoint& p1 = points[after(s)];
        Vec2 offset = Perp(dirs[s]) * half;
        SDL_Color c0 = colors[s], c1 = colors[after(s)];
        corner[0] = {p0.position + offset, c0, {0, 0}};
        corner[1] = {p0.position - offset, c0, {0, 0}};
        corner[2] = {p1.position - offset, c1, {0, 0}};
        corner[3] = {p1.position + offset, c1, {0, 0}};
        corner += 4;
        // Indices count from the mesh's start: with 10 vertices already there, segment 1 begins at
        // 14.
        const int a = int(firstVertex + 4 * s);
        for (int k : {0, 1, 2, 0, 2, 3}) *index++ = a + k;
    }
    // An open line's ends have no bend. A closed line also joins at point 0, where the last
    // segment comes in.
    for (std::size_t v = closed ? 0 : 1; v < (closed ? n : n - 1); ++v) {
        Vec2 dirIn = dirs[v == 0 ? segments - 1 : v - 1];
        Vec2 dirOut = dirs[v];
        Join(points[v], colors[v], dirIn, dirOut, half, joins, out);
    }
}

void BuildFan(Vec2 center, std::span<const Vec2> rim, Color color, MeshBuilder& out)
{
    if (rim.size() < 3) return;
    SDL_Color c = ToSdlColor(color);
    int middle = out.Add(center, c);
    int first = int(out.vertices.size());
    for (Vec2 p : rim) out.Add(p, c);
    int count = int(rim.size());
    // The modulo closes the fan: with five rim points, the last triangle uses rim points 4 and 0.
    for (int i = 0; i < count; ++i) out.Triangle(middle, first + i, first + (i + 1) % count);
}

int CircleSegments(float radiusPixels)
{
    if (!(radiusPixels > 0)) return 12;
    // A radius of 40 gives 30 points; a radius of 10 would give 8 and is raised to 12.
    return std::clamp(int(std::ceil(radiusPixels * 0.75f)), 12, 128);
}

} // namespace Engine
