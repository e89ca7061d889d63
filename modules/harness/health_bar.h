#pragma once
// Shows a Loomwork::Gameplay::Health as a bar (a slider that takes no input, filled to the health
// ratio) and as "current / maximum". The health announces its value; a new maximum is not
// announced, so that is looked at once a frame.

#include "engine/core/component.h"

#include <string>

namespace Engine {
class Slider;
class Text;
} // namespace Engine
namespace Loomwork::Gameplay {
class Health;
}

namespace Loomwork::Test {

class HealthBar : public Engine::Component {
    KORVEND_COMPONENT(HealthBar)
public:
    Engine::Ref<Gameplay::Health> health;
    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::Text> label;

    void Describe(Engine::FieldVisitor& v) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // "80 / 100".
    static std::string Format(int current, int maximum);

private:
    void Show();

    Engine::Ref<Gameplay::Health> _listened;
    int _listener = 0;
    int _shownCurrent = 0;
    int _shownMax = 0;
};

} // namespace Loomwork::Test
