/*
 * Holds an on/off value and shows it through the position and colour of a handle. Clicks and drags
 * both end in SetValue, which stores the value through StoreValue and then has UpdateUI place or
 * tween the handle. Awake has to measure the rectangles before OnEnable's first Setup, because the
 * handle's two resting places come from those widths.
 */
#include "ui/switcher.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "modules/sound/sound_manager.h"

#include <cmath>

namespace Loomwork::UI {
namespace {

Engine::RectTransform* RectOf(const Engine::Ref<Engine::Image>& image)
{
    return image ? image->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
}

} // namespace

void Switcher::Describe(Engine::FieldVisitor& v)
{
    v("colorFadeDuration", colorFadeDuration)("moveDuration", moveDuration);
    v.Enum("moveEase", moveEase, Engine::EaseNames);
    v("posOffSet", posOffSet)("onColor", onColor)("offColor", offColor)("container", container)("handle", handle)(
        "initValue", initValue)("clickSound", clickSound);
}

void Switcher::SetIsOn(bool value) { StoreValue(value); }

void Switcher::StoreValue(bool value)
{
    if (value == _isOn) return;
    // Stored before the event is raised, so a listener that reads IsOn already sees the new value.
    _isOn = value;
    OnValueChanged(value);
}

void Switcher::Awake()
{
    const std::string where = std::string(TypeName()) + " '" + gameObject().Path() + "': ";
    if (auto* rect = RectOf(container)) _containerWidth = rect->sizeDelta.x;
    else Engine::Log::Error(where + "container is not set (or has no rectangle); drags cannot turn it");
    if (auto* rect = RectOf(handle)) _handleWidth = rect->sizeDelta.x;
    else Engine::Log::Error(where + "handle is not set (or has no rectangle); nothing shows its value");
    // With a container of 200, a handle of 60 and an inset of 20 this is 100 - 30 - 20 = 50: on
    // rests at x 50, off at -50.
    _handlePos = _containerWidth / 2 - _handleWidth / 2 - posOffSet;
}

void Switcher::OnEnable() { Setup(initValue); }

void Switcher::Setup(bool value) { SetValue(value, true); }

void Switcher::Toggle()
{
    SetValue(!IsOn(), false);
    if (clickSound && Modules::SoundSystem::SoundManager::Instance)
        Modules::SoundSystem::SoundManager::Instance->Click();
}

void Switcher::SetValue(bool newValue, bool force)
{
    // A forced call passes even with an equal value: _isOn starts false, so a first Setup(false)
    // still has to place the handle, though it raises no event.
    if (!force && newValue == _isOn) return;
    StoreValue(newValue);
    UpdateUI(force);
}

void Switcher::UpdateUI(bool force)
{
    Engine::RectTransform* rect = RectOf(handle);
    if (!rect) return;
    Engine::Color color = _isOn ? onColor : offColor;
    float x = _isOn ? _handlePos : -_handlePos;
    if (force) {
        handle->color = color;
        rect->anchoredPosition.x = x;
        return;
    }
    Engine::TweenColor(*handle, color, colorFadeDuration);
    Engine::TweenAnchorPosX(*rect, x, moveDuration).SetEase(moveEase);
}

void Switcher::OnPointerClick(Engine::PointerEventData&) { Toggle(); }

void Switcher::OnDrag(Engine::PointerEventData& data)
{
    // Press minus current position, so a drag to the right is negative. A container of 200 at
    // scale 2 gives a threshold of 200 pixels; from 300 to 550, d is -250 and the switch turns on.
    float d = data.pressPosition.x - data.position.x;
    // The container's width is in canvas units and the drag in screen pixels: compare like with like.
    Engine::RectTransform* rect = RectOf(container);
    Engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    float halfWidth = _containerWidth / 2 * (canvas ? canvas->scaleFactor() : 1.0f);
    // Further drag events past the threshold carry the value already held, which the unforced
    // SetValue drops, so the tweens are not restarted on each one.
    if (std::abs(d) > halfWidth) SetValue(d <= 0, false);
}

} // namespace Loomwork::UI
