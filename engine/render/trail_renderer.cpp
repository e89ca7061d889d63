/*
 * Records where the object has been and draws those points as one fading ribbon. LateUpdate drops
 * expired points, even when not emitting, and adds the new position at the back; Draw turns the
 * queue into a screen-space line, oldest point first, and paints its mesh.
 */
#include "engine/render/trail_renderer.h"

#include "engine/core/runtime.h"

namespace Engine {

void TrailRenderer::Describe(FieldVisitor& v)
{
    v("time", time)("width", width)("minVertexDistance", minVertexDistance)("startColor", startColor);
    v("endColor", endColor)("emitting", emitting);
    DescribeDrawable(v);
}

void TrailRenderer::DropOld(double now)
{
    while (!_points.empty() && now - _points.front().time > double(time)) _points.pop_front();
}

void TrailRenderer::LateUpdate()
{
    double now = runtime().time().time;
    DropOld(now);
    if (!emitting) return;
    Vec3 here = transform().position();
    // Measured from the last recorded point, not the last frame, so slow movement still adds up to
    // a new point.
    if (!_points.empty() && (here - _points.back().position).Length() < minVertexDistance) return;
    _points.push_back({here, now});
}

void TrailRenderer::Draw(Painter& painter)
{
    if (_points.empty() || !(time > 0) || !(width > 0)) return;
    double now = runtime().time().time;
    // With time 0.5, a point 0.25 seconds old is halfway from startColor to endColor.
    auto colorAt = [&](double when) { return Lerp(startColor, endColor, Clamp01(float((now - when) / double(time)))); };
    PaintScratch& scratch = painter.scratch();
    std::vector<LinePoint>& line = scratch.line;
    line.clear();
    for (const Sample& s : _points) line.push_back({painter.ToScreen(s.position), colorAt(s.time)});
    // The head follows the object between recordings.
    if (emitting) line.push_back({painter.ToScreen(transform().position()), startColor});
    scratch.mesh.Clear();
    BuildPolyline(line, false, width * painter.PixelsPerUnit(), LineJoins::Miter, scratch.mesh);
    scratch.mesh.PaintInto(painter);
}

} // namespace Engine
