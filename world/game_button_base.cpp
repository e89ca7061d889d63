#include "world/game_button_base.h"

#include "engine/tween/transform_tweens.h"
#include "world/buttons_manager.h"

namespace Korvend::World {

void GameButtonBase::Awake()
{
    if (body) _bodyLocalPos = body->transform().localPosition();
}

void GameButtonBase::Start() { ButtonsManager = World::ButtonsManager::Instance; }

bool GameButtonBase::Click()
{
    if (!CanClick()) return false;
    PreformClick();
    return true;
}

Engine::Tween GameButtonBase::PreformClick()
{
    if (!body) return {};
    Engine::Transform& t = body->transform();
    // A bounce grouped into a press sequence is not a stand-alone tween of the body, so it is
    // stopped through its own handle.
    _bounce.Kill();
    Engine::KillTweensOf(t);
    _bounce = Engine::TweenLocalY(t, _bodyLocalPos.y, 0.2f).From(_bodyLocalPos.y - 0.2f).SetEase(Engine::Ease::OutBack);
    return _bounce;
}

} // namespace Korvend::World
