/*
 * Runs each scene change as one coroutine, Load: cover the screen, start the load, uncover, call
 * back. The public requests differ only in the function they hand it, and each one stops the
 * running coroutine first. Setup has to come before them, since it publishes Instance and looks up
 * the two optional fade components. ReloadActiveScene is the entry for callers without a loader at
 * hand and shares StartReload with the loader's own reload.
 */
#include "core/scene_loader.h"

#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace Loomwork::Modules::SceneLoaderSystem {
namespace {

void StartReload(Engine::Runtime& runtime)
{
    auto& scenes = runtime.Service<Engine::SceneManager>();
    Engine::Scene& active = runtime.activeScene();
    // A scene with build index 3 is loaded as 3; a negative index cannot be loaded, so the name is
    // used.
    if (active.buildIndex() >= 0) scenes.LoadSceneAsync(active.buildIndex());
    else scenes.LoadSceneAsync(active.name());
}

} // namespace

Engine::InstanceRef<SceneLoader> SceneLoader::Instance;

void SceneLoader::Describe(Engine::FieldVisitor& v)
{
    v("canvasGroup", canvasGroup)("useCustomFadeAnimation", useCustomFadeAnimation)("fadeInDuration", fadeInDuration)(
        "fadeOutDuration", fadeOutDuration);
}

void SceneLoader::Setup(Core::LoomworkManager&)
{
    Instance = this;
    // The overlay starts transparent and lets input through; otherwise it would hide or block the
    // first scene before any load.
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
    } else {
        Engine::Log::Error("The SceneLoader on '" + gameObject().Path() +
                           "' has no canvasGroup: scene changes show no cover");
    }
    // Either component may be absent; Load then fades the group's alpha instead.
    _fadeInAnimation = gameObject().GetComponent<FadeInAnimation>();
    _fadeOutAnimation = gameObject().GetComponent<FadeOutAnimation>();
}

void SceneLoader::SetOverlayTakesInput(bool value)
{
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->interactable = value;
        group->blocksRaycasts = value;
    }
}

void SceneLoader::LoadScene(std::string sceneName, std::function<void()> callback)
{
    // Keeps a single Load running, so two fades never compete for the overlay. The callback of the
    // abandoned request is not called.
    StopAllRoutines();
    // The name is captured by value because the function runs only after the cover has finished,
    // long after this call has returned.
    StartRoutine(Load([this, sceneName] { runtime().Service<Engine::SceneManager>().LoadSceneAsync(sceneName); },
                      std::move(callback)));
}

void SceneLoader::LoadScene(int sceneIndex, std::function<void()> callback)
{
    StopAllRoutines();
    StartRoutine(Load([this, sceneIndex] { runtime().Service<Engine::SceneManager>().LoadSceneAsync(sceneIndex); },
                      std::move(callback)));
}

void SceneLoader::ReloadCurrentScene(std::function<void()> callback)
{
    StopAllRoutines();
    StartRoutine(Load([this] { StartReload(runtime()); }, std::move(callback)));
}

Engine::Routine SceneLoader::Load(std::function<void()> startLoad, std::function<void()> callback)
{
    Engine::CanvasGroup* group = canvasGroup.Get();
    // Blocks the interface behind the overlay from the first frame of the cover until the uncover
    // has ended.
    SetOverlayTakesInput(true);

    Engine::Tween cover;
    if (useCustomFadeAnimation && _fadeInAnimation) cover = _fadeInAnimation->Animate();
    else if (group) cover = Engine::TweenAlpha(*group, 1, fadeInDuration).SetUpdate(true);
    co_await cover;

    startLoad(); // not waited for: the uncover plays while the scene comes up

    Engine::Tween uncover;
    // The group is looked up again because it may have been destroyed while the cover was playing.
    if (_fadeOutAnimation) uncover = _fadeOutAnimation->Animate();
    else if ((group = canvasGroup.Get())) uncover = Engine::TweenAlpha(*group, 0, fadeOutDuration).SetUpdate(true);
    co_await uncover;

    SetOverlayTakesInput(false);
    // Marks the end of the uncover, not of the load, which may still be running at this point.
    if (callback) callback();
}

void SceneLoader::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void CircleFade::Describe(Engine::FieldVisitor& v)
{
    v("duration", duration)("canvasGroup", canvasGroup)("circle", circle);
}

Engine::Tween CircleFade::Scale(float from, float to)
{
    // These fades show through scale rather than alpha, and Setup left the group at alpha 0, so
    // without this line the circle would stay invisible.
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 1;
    Engine::RectTransform* target = circle.Get();
    if (!target) {
        Engine::Log::Error("The " + std::string(TypeName()) + " on '" + gameObject().Path() +
                           "' has no circle to scale");
        return {};
    }
    // Puts the circle at its start size right away, so the size left by the previous fade does not
    // show before the tween takes over.
    target->transform().SetLocalScale({from, from, from});
    return Engine::TweenScale(*target, to, duration).SetUpdate(true);
}

void ReloadActiveScene(Engine::Runtime& runtime)
{
    if (SceneLoader::Instance) {
        SceneLoader::Instance->ReloadCurrentScene();
        return;
    }
    Engine::Log::Warning("No SceneLoader is set up: the scene '" + runtime.activeScene().name() +
                         "' is reloaded directly");
    StartReload(runtime);
}

} // namespace Loomwork::Modules::SceneLoaderSystem
