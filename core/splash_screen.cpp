/*
 * Picks a scene name from the authored behaviour and loads it in a coroutine that copies the
 * progress to the slider and text each frame. Start needs a LoomworkManager that has already
 * claimed its Instance, and for NextLevel also a LevelsManager; without them it logs an error and
 * loads nothing.
 */
#include "core/splash_screen.h"

#include "core/loomwork_manager.h"
#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "modules/levels/level_data.h"
#include "modules/levels/levels_manager.h"

#include <algorithm>
#include <cmath>

namespace Loomwork::Core {

using Modules::LevelsSystem::LevelsManager;

void SplashScreen::Describe(Engine::FieldVisitor& v)
{
    v.Enum("behaviour", behaviour, SplashScreenBehaviourNames);
    v("customSceneName", customSceneName)("useSlider", useSlider)("slider", slider)("sliderText", sliderText);
}

// Rescales so that a progress of 0.9 already fills the slider: 0.45 gives 0.5, and 0.95 would give
// about 1.06 but is clamped to 1.
float SplashScreen::SliderValue(float loadProgress) { return std::clamp(loadProgress / 0.9f, 0.0f, 1.0f); }

std::string SplashScreen::ProgressText(float loadProgress)
{
    // Rounds to the nearest whole number: 0.3 gives 0.333 on the slider and "33 / 100" here.
    return std::to_string(int(std::lround(SliderValue(loadProgress) * 100))) + " / 100";
}

void SplashScreen::Start()
{
    // Done before the checks below, so the slider has its range and visibility even when no load
    // starts.
    if (Engine::Slider* s = slider.Get()) {
        s->SetRange(0, 1);
        s->gameObject().SetActive(useSlider);
    }
    if (!LoomworkManager::Instance) {
        Engine::Log::Error(
            "No LoomworkManager in the scene, please insure you have an instance of loomwork in the splashScreen");
        return;
    }
    std::string sceneName;
    switch (behaviour) {
    case SplashScreenBehaviour::NextLevel: {
        LevelsManager* levels = LevelsManager::Instance;
        if (!levels) {
            Engine::Log::Error("The splash screen loads the next level, but there is no LevelsManager");
            return;
        }
        if (levels->UseOneScene()) sceneName = levels->MainSceneName();
        else if (auto level = levels->GetCurrentLevel()) sceneName = level->LevelName();
        break;
    }
    case SplashScreenBehaviour::CustomScene: sceneName = customSceneName; break;
    // A value outside the enum, as authored data could hold, loads nothing.
    default: return;
    }
    StartRoutine(IELoadScene(sceneName));
}

// Takes the name by value, since the coroutine resumes after Start and its local string are gone.
Engine::Routine SplashScreen::IELoadScene(std::string sceneName)
{
    auto load = runtime().Service<Engine::SceneManager>().LoadSceneAsync(sceneName);
    while (!load->isDone()) {
        float progress = load->progress();
        // Both widgets are optional and are looked up anew each frame, because they may be
        // destroyed while the load is running.
        if (Engine::Slider* s = slider.Get()) s->SetValue(SliderValue(progress));
        if (Engine::Text* t = sliderText.Get()) t->text = ProgressText(progress);
        co_await Engine::NextFrame{};
    }
}

} // namespace Loomwork::Core
