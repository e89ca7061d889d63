/*
 * Moves a pointer graphic after the input position and marks presses with ripples, a hand sprite
 * swap and a particle burst. Update runs four separate steps, each returning early when its
 * feature is off or what it needs is missing. Taps arrive instead through a touch subscription
 * made in OnEnable and dropped in OnDisable. Ripples take turns using the images in `clicks`, with
 * `_clickIndex` marking the next, and StopRipple ends an image's tweens before it is reused or
 * when the component is disabled.
 */
#include "modules/creative/creative_pointer.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/touch.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "modules/creative/screen_place.h"

#include <algorithm>

namespace Loomwork::Modules::CreativeSystem {
namespace {

// The tap burst stands this far in front of the camera.
constexpr float ParticleDepth = 10;

} // namespace

void CreativePointer::Describe(Engine::FieldVisitor& v)
{
    v("showOnlyWhenHold", showOnlyWhenHold)("fadeSpeed", fadeSpeed)("moveSpeed", moveSpeed)("pointer", pointer)(
        "animateHand", animateHand)("hand", hand)("handSprite", handSprite)("handClickSprite", handClickSprite)(
        "clickParticle", clickParticle)("clickSpriteDur", clickSpriteDur)("showClicks", showClicks)("clicks", clicks)(
        "fadeOutColor", fadeOutColor)("clickMaxScale", clickMaxScale)("axis", axis)("offset", offset);
}

void CreativePointer::OnEnable()
{
    if (!pointer)
        Engine::Log::Error("CreativePointer '" + gameObject().Path() +
                           "': pointer is not set; nothing follows the finger");
    // Looked up once per enable; a camera that becomes the main one later is not used until the
    // next enable.
    _camera = Engine::Camera::Main(runtime());
    // The listener captures a bare `this`, so the id is kept for OnDisable to remove it.
    _tapId = runtime().Service<Engine::Touch>().OnFingerTap().Add([this](Engine::Finger& f) { OnTap(f); });
}

void CreativePointer::OnDisable()
{
    // Found with a null check, so disabling also works when the touch service is absent.
    if (auto* touch = runtime().FindService<Engine::Touch>()) touch->OnFingerTap().Remove(_tapId);
    _tapId = 0;
    // Ripple tweens are not driven by Update and could run on after the component is disabled.
    for (auto& click : clicks)
        if (Engine::Image* ripple = click.Get()) StopRipple(*ripple);
}

void CreativePointer::Update()
{
    Fade();
    Follow();
    Ripple();
    SwapHand();
}

void CreativePointer::Fade()
{
    if (!showOnlyWhenHold) return;
    Engine::CanvasGroup* group = pointer.Get();
    if (!group) return;
    float held = runtime().Service<Engine::Input>().GetPointer() ? 1.0f : 0.0f;
    float f = Engine::Clamp01(runtime().time().fixedDeltaTime * fadeSpeed);
    // Closes the fraction `f` of the remaining gap on each call: with `f` at 0.25, a press takes
    // alpha from 0 to 0.25 and then 0.4375. The clamp on `f` keeps a large fadeSpeed from
    // overshooting.
    group->alpha += (held - group->alpha) * f;
}

void CreativePointer::Follow()
{
    Engine::CanvasGroup* group = pointer.Get();
    Engine::RectTransform* rect = group ? group->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect) return;
    Engine::Vec2 m = runtime().Service<Engine::Input>().PointerPosition();
    Engine::Vec3 p = ScreenPlace(*rect);
    float f = Engine::Clamp01(moveSpeed * runtime().time().fixedDeltaTime);
    // The scale is applied before the offset: a pointer x of 400 with axis.x 0.5 and offset.x 20
    // gives 220. If `p.x` is 100 and `f` is 0.5, this step moves it to 160.
    Engine::Vec3 target{m.x * axis.x + offset.x, m.y * axis.y + offset.y, 0};
    SetScreenPlace(*rect, p + (target - p) * f);
}

void CreativePointer::Ripple()
{
    if (!showClicks) return;
    auto& input = runtime().Service<Engine::Input>();
    if (!input.GetPointerDown()) return;
    if (clicks.empty()) {
        // Reported once per component, or each press would repeat the error.
        if (!_reportedNoClicks)
            Engine::Log::Error("CreativePointer '" + gameObject().Path() +
                               "': clicks is empty; presses show no ripple");
        _reportedNoClicks = true;
        return;
    }
    // `clicks` is public and may have shrunk since the last press: an index of 4 with three images
    // becomes 2. The empty check above keeps the upper bound from falling below 0.
    _clickIndex = std::clamp<std::int32_t>(_clickIndex, 0, std::int32_t(clicks.size()) - 1);
    if (Engine::Image* ripple = clicks[std::size_t(_clickIndex)].Get()) {
        ripple->gameObject().SetActive(true);
        // An image may come round again while its last ripple is still playing; without this, old
        // and new tweens would both write its scale and colour.
        StopRipple(*ripple);
        if (Engine::RectTransform* rect = ripple->rectTransform()) {
            Engine::Vec2 m = input.PointerPosition();
            SetScreenPlace(*rect, {m.x, m.y, rect->transform().localPosition().z});
            Engine::TweenScale(*rect, Engine::Vec3{clickMaxScale, clickMaxScale, clickMaxScale}, 1)
                .From(Engine::Vec3{0, 0, 0})
                .SetUpdate(true);
        }
        // The fade takes 0.5 seconds and the growth 1, so the second half of the growth happens in
        // fadeOutColor. A transparent fadeOutColor therefore hides the ripple before it reaches
        // full size.
        Engine::TweenColor(*ripple, fadeOutColor, 0.5f).From(Engine::Color::White()).SetUpdate(true);
    }
    // Three images are used in the order 0, 1, 2, 0. The index also moves past an empty slot, so a
    // missing image costs one press per round.
    _clickIndex = (_clickIndex + 1) % std::int32_t(clicks.size());
}

void CreativePointer::SwapHand()
{
    if (!showClicks) return;
    Engine::Image* image = hand.Get();
    if (!image) return;
    auto& input = runtime().Service<Engine::Input>();
    if (input.GetPointerDown()) image->sprite = handClickSprite;
    else if (input.GetPointerUp()) image->sprite = handSprite;
}

void CreativePointer::OnTap(Engine::Finger& finger)
{
    Engine::ParticleSystem* particle = clickParticle.Get();
    if (!particle) return;
    // Without a camera the burst still plays, at the place where the particle system already
    // stands.
    if (Engine::Camera* camera = _camera.Get())
        particle->transform().SetPosition(camera->ScreenToWorld(finger.screenPosition(), ParticleDepth));
    // A recorded run must play the same game as one without the pointer, so the burst hands the
    // draws it took from the seeded generator back.
    Engine::Random kept = runtime().random();
    particle->Play();
    // `kept` is a copy of the generator taken before Play, so writing it back undoes only the
    // draws made during that call.
    runtime().random() = kept;
}

void CreativePointer::StopRipple(Engine::Image& ripple)
{
    // The scale tween belongs to the ripple's object, the colour tween to its image.
    Engine::KillTweensOf(ripple.transform());
    // The colour tween is looked up by the image's address, so the pointer passed here has to be
    // the image itself, not its object or transform.
    if (auto* tweens = runtime().FindService<Engine::Tweens>()) tweens->KillTweensOf(&ripple);
}

} // namespace Loomwork::Modules::CreativeSystem
