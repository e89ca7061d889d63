#pragma once
// A pointer drawn over the game for screen recordings: a hand that follows the primary pointer and
// fades in while it is held, swaps to a pressed picture while down, a ripple at each press and a
// particle burst at each tap. Nothing calls it; it lives on a screen overlay of its own.
//
// Each frame: fade, follow, ripple, hand, in that order. Fade and follow use the fixed time step,
// not the frame time, so they move by the same share every frame.

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Finger;
}

namespace Loomwork::Modules::CreativeSystem {

class CreativePointer : public Engine::Component {
    KORVEND_COMPONENT(CreativePointer)
public:
    bool showOnlyWhenHold = true;
    float fadeSpeed = 20;
    float moveSpeed = 20;
    Engine::Ref<Engine::CanvasGroup> pointer; // its object is the one moved
    bool animateHand = false;                 // authored, read by nothing
    Engine::Ref<Engine::Image> hand;
    std::string handSprite; // PNGs under content/
    std::string handClickSprite;
    Engine::Ref<Engine::ParticleSystem> clickParticle; // may be empty
    float clickSpriteDur = 0.1f;                       // authored, read by nothing
    bool showClicks = true;
    std::vector<Engine::Ref<Engine::Image>> clicks; // ripples, used in turn
    Engine::Color fadeOutColor = Engine::Color::White();
    float clickMaxScale = 5;
    Engine::Vec2 axis{1, 1};
    Engine::Vec2 offset;

    void Describe(Engine::FieldVisitor& v) override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    int ClickIndex() const { return _clickIndex; }

private:
    void Fade();
    void Follow();
    void Ripple();
    void SwapHand();
    void OnTap(Engine::Finger& finger);
    void StopRipple(Engine::Image& ripple);

    std::int32_t _clickIndex = 0;
    Engine::Ref<Engine::Camera> _camera;
    int _tapId = 0;
    bool _reportedNoClicks = false;
};

} // namespace Loomwork::Modules::CreativeSystem
