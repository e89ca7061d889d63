/*
 * Answers the pointer entering, clicking and leaving with 0.2-second tweens of the object's scale.
 */
#include "ui/button_animation.h"

#include "engine/tween/transform_tweens.h"

namespace Loomwork::UI {

void ButtonAnimation::OnPointerEnter(Engine::PointerEventData&)
{
    Engine::TweenLocalScale(transform(), Engine::Vec3{1.1f, 1.1f, 1.1f}, 0.2f)
        .SetEase(Engine::Ease::OutBack)
        .SetUpdate(true);
}

void ButtonAnimation::OnPointerClick(Engine::PointerEventData&)
{
    Engine::PunchScale(transform(), Engine::Vec3{0.1f, 0.1f, 0.1f}, 0.2f, 10, 1).SetUpdate(true);
}

void ButtonAnimation::OnPointerExit(Engine::PointerEventData&)
{
    // The target is absolute, not the scale held before the pointer entered: an object laid out at
    // 2 also ends at 1.
    Engine::TweenLocalScale(transform(), Engine::Vec3{1, 1, 1}, 0.2f).SetEase(Engine::Ease::InBack).SetUpdate(true);
}

} // namespace Loomwork::UI
