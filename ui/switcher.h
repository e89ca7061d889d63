#pragma once
// An on/off switch: a handle that slides inside its container and takes the on or off colour. A
// click toggles it (with the click sound); a drag longer than half the container turns it on when
// dragged right and off when dragged left. Each enable resets it to `initValue`, placed at once.
//
// The animated placement uses the tween library's defaults for what it does not name: the colour
// fades with the default ease (out-quad), and both tweens run on scaled time.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"

namespace Loomwork::UI {

class Switcher : public Engine::Component, public Engine::IPointerClickHandler, public Engine::IDragHandler {
    KORVEND_COMPONENT(Switcher)
public:
    float colorFadeDuration = 0.3f; // seconds, authored within 0 to 1
    float moveDuration = 0.3f;      // seconds, authored within 0 to 1
    Engine::Ease moveEase = Engine::Ease::OutBack;
    float posOffSet = 20; // inset of the handle from the container's end, UI units
    Engine::Color onColor{0, 1, 0, 1};
    Engine::Color offColor{1, 0, 0, 1};
    Engine::Ref<Engine::Image> container;
    Engine::Ref<Engine::Image> handle;
    bool initValue = true;
    bool clickSound = true; // on toggles by a click
    // Raised with the new value when it changes.
    Engine::Event<bool> OnValueChanged;

    void Describe(Engine::FieldVisitor& v) override;

    bool IsOn() const { return _isOn; }
    // A different value is stored and announced; the handle does not move.
    void SetIsOn(bool value);

    void Awake() override;
    void OnEnable() override;
    virtual void Setup(bool value);
    virtual void Toggle();
    // Without `force` the value already held changes nothing; with it, the handle is placed at once.
    virtual void SetValue(bool newValue, bool force);
    void OnPointerClick(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;

    // The handle's x when on; off is its negation.
    float HandlePos() const { return _handlePos; }

protected:
    // Moves and recolours the handle to the current value: at once with `force`, else by tweens
    // (earlier ones of the handle keep running).
    void UpdateUI(bool force);
    // Stores a different value and announces it.
    void StoreValue(bool value);

    bool _isOn = false;
    float _containerWidth = 0;
    float _handleWidth = 0;
    float _handlePos = 0;
};

} // namespace Loomwork::UI
