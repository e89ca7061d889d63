#pragma once
// The clickable base of the game buttons and the purchase button: a click bounces the body.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "world/clickable.h"

namespace Korvend::World {

class ButtonsManager;

class GameButtonBase : public Engine::Component, public IClickable {
public:
    bool canClick = true;
    Engine::Ref<Engine::GameObject> body; // the part that bounces on a click
    // The scene's buttons manager, taken when the button starts and again at set-up.
    Engine::Ref<Korvend::World::ButtonsManager> ButtonsManager;

    void Describe(Engine::FieldVisitor& v) override { v("canClick", canClick)("body", body); }

    void Awake() override;
    void Start() override;

    bool CanClick() override { return canClick; }
    // Bounces and takes the click when CanClick allows it.
    bool Click() override;
    // Drops the body by 0.2 and lets it spring back over 0.2 s; a bounce still running starts
    // again from the lowered height. The tween is returned so that callers can group bounces.
    virtual Engine::Tween PreformClick();

protected:
    Engine::Vec3 _bodyLocalPos;

private:
    Engine::Tween _bounce;
};

} // namespace Korvend::World
