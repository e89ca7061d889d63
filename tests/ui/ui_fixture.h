#pragma once
// The framework fixture with one canvas on the default 540 x 960 screen (1080 x 1920 canvas units
// at half a pixel each, the canvas origin at the screen centre), screen elements, a finger driven
// through the input queue one frame per step, and a sound manager whose plays can be read back.

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "modules/sound/sound_manager.h"
#include "support/framework_fixture.h"

#include <memory>
#include <string>

namespace Loomwork::UI::Testing {

class UiFrameworkTest : public Loomwork::Testing::FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        canvasObject = Create("Canvas");
        canvasObject->AddComponent<Engine::Canvas>();
    }

    // An element under `parent` (the canvas by default).
    Engine::RectTransform* Element(const std::string& name, Engine::GameObject* parent = nullptr,
                                   Engine::Vec2 position = {}, Engine::Vec2 size = {200, 100})
    {
        auto* rect = Create(name, parent ? parent : canvasObject)->AddComponent<Engine::RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return rect;
    }
    // An element with an image that catches the finger and an engine button.
    Engine::GameObject* Tappable(const std::string& name, Engine::GameObject* parent = nullptr,
                                 Engine::Vec2 position = {})
    {
        Engine::GameObject& object = Element(name, parent, position)->gameObject();
        object.AddComponent<Engine::Image>();
        object.AddComponent<Engine::Button>();
        return &object;
    }

    // The screen pixel of a point in canvas units.
    static Engine::Vec2 Screen(Engine::Vec2 canvasPoint) { return canvasPoint * 0.5f + Engine::Vec2{270, 480}; }
    void Push(const Engine::InputEvent& e) { runtime().Service<Engine::Input>().Push(e); }
    void Press(Engine::Vec2 screen)
    {
        Push(Engine::InputEvent::PointerDown(0, screen));
        StepFrames(1);
    }
    void MoveTo(Engine::Vec2 screen)
    {
        Push(Engine::InputEvent::PointerMove(0, screen));
        StepFrames(1);
    }
    void Release(Engine::Vec2 screen)
    {
        Push(Engine::InputEvent::PointerUp(0, screen));
        StepFrames(1);
    }
    void Tap(Engine::Vec2 screen)
    {
        Press(screen);
        Release(screen);
    }

    // A sound manager with a click sound on a source of its own, set up by hand.
    Modules::SoundSystem::SoundManager& SetUpSound()
    {
        Engine::GameObject* root = Create("Sound");
        auto* sfx = Create("Sfx", root)->AddComponent<Engine::AudioSource>();
        auto* sound = root->AddComponent<Modules::SoundSystem::SoundManager>();
        sound->sfxAudioSource = sfx;
        sound->click = std::make_shared<Modules::SoundSystem::SoundData>();
        sound->click->soundName = "Click";
        sound->click->clip = "Click";
        sound->Setup(InactiveRoot());
        log().Clear(); // its complaints about the settings and ambient source it lacks
        return *sound;
    }
    int ClickSounds()
    {
        int count = 0;
        for (const auto& play : runtime().Service<Engine::Audio>().RecentPlays()) count += play.clip == "Click";
        return count;
    }

    Engine::GameObject* canvasObject = nullptr;
};

} // namespace Loomwork::UI::Testing
