#pragma once
// The shipped content in-process: the splash hands over to the Game scene, and the test drives it
// through touches only, the way a player would.

#include "support/framework_fixture.h"

#include "core/framework_types.h"
#include "core/game_manager.h"
#include "enemies/enemy_types.h"
#include "engine/content/content_settings.h"
#include "engine/content/scene_manager.h"
#include "engine/content/type_registry.h"
#include "engine/input/input.h"
#include "engine/platform/engine_types.h"
#include "engine/platform/report_sections.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "player/player_types.h"
#include "world/world_types.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>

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
        Loomwork::Core::RegisterFrameworkTypes(types);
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
    static constexpr Engine::Vec3 Field{0, 1, 0}; // between the danger line and the enemies

    Loomwork::Core::GameState State() { return Loomwork::Core::GameManager::Instance->CurrentState(); }
    nlohmann::json Report()
    {
        nlohmann::json report;
        runtime().Service<Engine::ReportSections>().Fill(report);
        return report;
    }
    // An active object by name, or "Parent/Child" for a child of a named object.
    Engine::GameObject* FindShown(const std::string& path)
    {
        auto slash = path.find('/');
        Engine::GameObject* object = runtime().Find(path.substr(0, slash));
        if (!object || slash == std::string::npos) return object;
        for (std::size_t i = 0; Engine::Transform* child = object->transform().GetChild(i); ++i)
            if (child->gameObject().name() == path.substr(slash + 1)) return &child->gameObject();
        return nullptr;
    }
    // A tap on the centre of a screen element; fails when it is not shown.
    void TapUi(const std::string& name)
    {
        Engine::GameObject* object = FindShown(name);
        ASSERT_TRUE(object && object->activeInHierarchy()) << name << " is not on screen";
        Engine::Rect r = object->GetComponent<Engine::RectTransform>()->ScreenRect();
        Engine::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
        input().Push(Engine::InputEvent::PointerDown(0, at));
        StepFrames(1);
        input().Push(Engine::InputEvent::PointerUp(0, at));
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
