#pragma once
// The first scene's splash: once the framework is set up it loads the first scene to play and
// shows the loading progress on a slider. It makes this one scene change itself, without the
// scene loader's overlay.

#include "engine/core/component.h"

#include <string>

namespace Engine {
class Slider;
class Text;
} // namespace Engine

namespace Loomwork::Core {

enum class SplashScreenBehaviour : int { CustomScene = 0, NextLevel = 1 };
inline constexpr const char* SplashScreenBehaviourNames[] = {"CustomScene", "NextLevel"};

class SplashScreen : public Engine::Component {
    KORVEND_COMPONENT(SplashScreen)
public:
    SplashScreenBehaviour behaviour = SplashScreenBehaviour::NextLevel;
    std::string customSceneName = "Game";
    bool useSlider = true;
    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::Text> sliderText;

    void Describe(Engine::FieldVisitor& v) override;
    void Start() override;

    // The slider text for a load progress: "50 / 100" for 0.45.
    static std::string ProgressText(float loadProgress);
    static float SliderValue(float loadProgress);

private:
    Engine::Routine IELoadScene(std::string sceneName);
};

} // namespace Loomwork::Core
