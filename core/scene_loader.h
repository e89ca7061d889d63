#pragma once
// The framework's scene loader: every scene change after the first goes through it. It covers
// the screen with an overlay (a plain fade, or a growing circle), starts the load, uncovers and
// reports completion. Its fades run on unscaled time, so they play while the game is paused.
// It sits in core/ with the other managers of the game frame; its namespace is the module's name
// that scenes and callers know it by.

#include "core/setup.h"
#include "engine/core/component.h"
#include "engine/tween/tween.h"

#include <functional>
#include <string>

namespace Engine {
class CanvasGroup;
class RectTransform;
class Runtime;
} // namespace Engine

namespace Loomwork::Modules::SceneLoaderSystem {

class FadeInAnimation;
class FadeOutAnimation;

class SceneLoader : public Engine::Component, public Core::ISetup {
    KORVEND_COMPONENT(SceneLoader)
public:
    // Set when the root manager sets this up; cleared when it is destroyed.
    static Engine::InstanceRef<SceneLoader> Instance;

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    bool useCustomFadeAnimation = true;
    float fadeInDuration = 0.5f;  // authored between 0 and 1
    float fadeOutDuration = 0.5f; // authored between 0 and 1

    void Describe(Engine::FieldVisitor& v) override;
    void Setup(Core::LoomworkManager& manager) override;

    // A request abandons the load under way wherever it stands and starts again from the cover.
    void LoadScene(std::string sceneName, std::function<void()> callback = {});
    void LoadScene(int sceneIndex, std::function<void()> callback = {});
    // The active scene's build index again (by name for a scene outside the build list).
    void ReloadCurrentScene(std::function<void()> callback = {});

    void OnDestroy() override;

private:
    Engine::Routine Load(std::function<void()> startLoad, std::function<void()> callback);
    void SetOverlayTakesInput(bool value);
    Engine::Ref<FadeInAnimation> _fadeInAnimation;
    Engine::Ref<FadeOutAnimation> _fadeOutAnimation;
};

// The circle animations of the loader's overlay: a circle scaled on unscaled time.
class CircleFade : public Engine::Component {
public:
    float duration = 0.5f;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::RectTransform> circle;
    void Describe(Engine::FieldVisitor& v) override;

protected:
    // Makes the group opaque and scales the circle from `from` to `to` with the default ease.
    Engine::Tween Scale(float from, float to);
};

// Grows the circle over the screen (scale 0 to 50) to cover it.
class FadeInAnimation : public CircleFade {
    KORVEND_COMPONENT(FadeInAnimation)
public:
    Engine::Tween Animate() { return Scale(0, 50); }
};

// Shrinks the circle (scale 50 to 0) to uncover the screen.
class FadeOutAnimation : public CircleFade {
    KORVEND_COMPONENT(FadeOutAnimation)
public:
    Engine::Tween Animate() { return Scale(50, 0); }
};

// Reloads the active scene through the live loader, or straight through the engine's scene
// manager when none is set up (a level scene opened on its own), with a warning.
void ReloadActiveScene(Engine::Runtime& runtime);

} // namespace Loomwork::Modules::SceneLoaderSystem
