#pragma once
// The shipped content in-process: the splash hands over to the Game scene, and the test drives it
// through touches only, the way a player would.

#include "support/framework_fixture.h"

#include "core/framework_types.h"
#include "enemies/enemy_types.h"
#include "engine/content/content_settings.h"
#include "engine/content/scene_manager.h"
#include "engine/content/type_registry.h"
#include "engine/input/input.h"
#include "engine/platform/engine_types.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "player/player_types.h"
#include "world/world_types.h"

#include <cstdlib>

namespace Korvend::World::Testing {

class ShippedGameTest : public Loomwork::Testing::FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        if (DrawsFrames()) {
            setenv("SDL_VIDEODRIVER", "dummy", 0);
            ASSERT_TRUE(runtime().Service<Engine::Renderer>().UseSoftwareTarget(540, 960));
        }
        Engine::SetupEngine(runtime());
        auto& types = runtime().Service<Engine::TypeRegistry>();
        Loomwork::RegisterFrameworkTypes(types);
        RegisterWorldTypes(types);
        Player::RegisterPlayerTypes(types);
        EnemySystem::RegisterEnemyTypes(types);
        runtime().Service<Engine::ContentSettings>().EnsureLoaded();
        ASSERT_NE(runtime().Service<Engine::SceneManager>().LoadScene("Splash"), nullptr);
        StepFrames(10);
        ASSERT_EQ(runtime().activeScene().name(), "Game");
    }

    // Tests of pictures draw every frame into a 540 x 960 software target.
    virtual bool DrawsFrames() const { return false; }

    Engine::Vec2 Screen(Engine::Vec3 world) { return Engine::Camera::Main(runtime())->WorldToScreen(world); }
    Engine::Input& input() { return runtime().Service<Engine::Input>(); }

    void Tap(Engine::Vec3 world)
    {
        input().Push(Engine::InputEvent::PointerDown(0, Screen(world)));
        StepFrames(1);
        input().Push(Engine::InputEvent::PointerUp(0, Screen(world)));
        StepFrames(1);
    }
    // Holds past the drag time, carries the finger over in steps and lets go.
    void Drag(Engine::Vec3 from, Engine::Vec3 to)
    {
        input().Push(Engine::InputEvent::PointerDown(0, Screen(from)));
        StepSeconds(0.3f);
        for (int i = 1; i <= 10; ++i) {
            input().Push(Engine::InputEvent::PointerMove(0, Screen(Engine::Lerp(from, to, float(i) / 10))));
            StepFrames(1);
        }
        StepSeconds(0.2f);
        input().Push(Engine::InputEvent::PointerUp(0, Screen(to)));
        StepSeconds(0.8f);
    }
};

} // namespace Korvend::World::Testing
