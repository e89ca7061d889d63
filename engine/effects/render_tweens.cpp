/*
 * Builds tweens that drive renderer fields. Single values go through a getter and setter pair
 * handed to the generic tween functions, with the renderer as target; the sprite, text and mesh
 * versions share two templates that pick the field by member pointer. A line's two colours use
 * their own core, which takes its start values in Startup or from SetFrom and blends both ends in
 * Apply.
 */
#include "engine/effects/render_tweens.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/tween/tweens.h"

#include <memory>
#include <string>

namespace Engine {
namespace {

// The two gradient colours of a line move together; no single TweenValue holds both.
class LineColorsTween : public Detail::TweenCore {
public:
    LineColorsTween(LineRenderer& line, Color toStart, Color toEnd, double duration)
        : _line(line), _endStart(toStart), _endEnd(toEnd), _duration(duration)
    {
    }
    double Duration() const override { return _duration; }
    bool SetFrom(const TweenValue& value) override
    {
        const Color* c = std::get_if<Color>(&value);
        if (!c) return false;
        _fromStart = _fromEnd = *c;
        _hasFrom = true;
        // Shows the start colour without waiting for Apply. _line is a plain reference, so it is
        // touched only while the target lives.
        if (target.IsAlive()) _line.SetColors(*c, *c);
        return true;
    }

protected:
    void Startup() override
    {
        // Start colours are read here, not in the constructor, so changes made to the line before
        // Startup count. A colour given to SetFrom wins.
        if (!_hasFrom) {
            _fromStart = _line.startColor;
            _fromEnd = _line.endColor;
        }
        // A relative tween takes the given colours as offsets from each end's own start, so the
        // starts must be settled first.
        _toStart = relative ? TweenMath::Offset(_fromStart, _endStart) : _endStart;
        _toEnd = relative ? TweenMath::Offset(_fromEnd, _endEnd) : _endEnd;
    }
    void Apply(double time, Detail::TweenActions&) override
    {
        // A zero duration gives 1, the end colours, and avoids dividing by zero; 0.5 s of 2 s
        // passes 0.25 to the ease.
        float u = _duration > 0 ? EaseValue(ease, float(time / _duration)) : 1.0f;
        _line.SetColors(TweenMath::Blend(_fromStart, _toStart, u), TweenMath::Blend(_fromEnd, _toEnd, u));
    }

private:
    LineRenderer& _line;
    Color _endStart, _endEnd;
    Color _fromStart, _fromEnd, _toStart, _toEnd;
    double _duration;
    bool _hasFrom = false;
};

// Colour and alpha of any renderer with one `Color` member.
template <class R>
Tween ColorOf(R& r, Color R::*member, Color end, float duration)
{
    return TweenColor(
        &r, [&r, member] { return r.*member; }, [&r, member](Color c) { r.*member = c; }, end, duration);
}

template <class R>
Tween AlphaOf(R& r, Color R::*member, float end, float duration)
{
    // Writes only the alpha of the colour as it is at that step, so red, green and blue set
    // meanwhile survive.
    return TweenAlpha(
        &r, [&r, member] { return (r.*member).a; }, [&r, member](float a) { (r.*member).a = a; }, end, duration);
}

} // namespace

Tween TweenColor(SpriteRenderer& sprite, Color end, float duration)
{
    return ColorOf(sprite, &SpriteRenderer::color, end, duration);
}
Tween TweenAlpha(SpriteRenderer& sprite, float end, float duration)
{
    return AlphaOf(sprite, &SpriteRenderer::color, end, duration);
}

Tween TweenColor(WorldText& text, Color end, float duration) { return ColorOf(text, &WorldText::color, end, duration); }
Tween TweenAlpha(WorldText& text, float end, float duration) { return AlphaOf(text, &WorldText::color, end, duration); }

Tween TweenColor(MeshRenderer& mesh, Color end, float duration)
{
    return ColorOf(mesh, &MeshRenderer::color, end, duration);
}
Tween TweenAlpha(MeshRenderer& mesh, float end, float duration)
{
    return AlphaOf(mesh, &MeshRenderer::color, end, duration);
}

Tween TweenColor(LineRenderer& line, Color endOfStart, Color endOfEnd, float duration)
{
    // Negative durations become 0, which Apply treats as finished.
    auto core = std::make_shared<LineColorsTween>(line, endOfStart, endOfEnd, std::max(0.0f, duration));
    core->target = &line;
    return line.runtime().Service<Tweens>().Add(std::move(core));
}

Tween TweenColor(LineRenderer& line, Color end, float duration) { return TweenColor(line, end, end, duration); }

Tween TweenAlpha(LineRenderer& line, float end, float duration)
{
    return TweenProperty<Vec2>(
        &line,
        [&line] {
            // Each end keeps its own start: alphas 1 and 0.4 begin as Vec2{1, 0.4} and both head
            // for the same end.
            return Vec2{line.startColor.a, line.endColor.a};
        },
        [&line](Vec2 a) {
            line.startColor.a = a.x;
            line.endColor.a = a.y;
        },
        Vec2{end, end}, duration);
}

Tween TweenLinePoint(LineRenderer& line, int index, Vec3 end, float duration)
{
    // Checked once, here; the index is then captured by value, so the line has to keep that point
    // while the tween runs. With 2 points, 0 and 1 pass, while 2 is logged and returns an empty
    // Tween.
    if (index < 0 || index >= line.positionCount()) {
        Log::Error("TweenLinePoint: line '" + line.gameObject().Path() + "' has " +
                   std::to_string(line.positionCount()) + " points, so no point " + std::to_string(index));
        return {};
    }
    return TweenProperty<Vec3>(
        &line, [&line, index] { return line.GetPosition(index); },
        [&line, index](Vec3 p) { line.SetPosition(index, p); }, end, duration);
}

} // namespace Engine
