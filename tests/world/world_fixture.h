#pragma once
// WorldTest: the headless fixture of the board side. It clears the class-wide callbacks before and
// after each test, and builds boards, holders and buttons in code:
// a one-cell button template (layer "Button", four connection lines) kept under an inactive
// holder, boards of tiles (layer "Holder") at whole-number cells, and a buttons manager.

#include "core/game_manager.h"
#include "core/game_state.h"
#include "engine/content/instantiate.h"
#include "engine/content/type_registry.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/platform/engine_types.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/world_text.h"
#include "support/headless_fixture.h"
#include "world/board.h"
#include "world/board_tile.h"
#include "world/button_tile.h"
#include "world/buttons_manager.h"
#include "world/connection_line.h"
#include "world/game_button.h"
#include "world/pool_manager.h"
#include "world/safe_area.h"
#include "world/world_types.h"

#include <vector>

namespace Korvend::World::Testing {

// The layers of content/layers.json.
inline constexpr int ButtonLayer = 8;
inline constexpr int HolderLayer = 9;

inline void ResetWorldStatics()
{
    GameButton::OnAnyGameButtonChangedLocation.Clear();
    Loomwork::Core::GameStateEvent::Reset();
    Loomwork::Core::GameActionEvent::Reset();
}

class WorldTest : public Engine::Testing::HeadlessTest {
protected:
    void SetUp() override
    {
        ResetWorldStatics();
        auto& types = runtime().Service<Engine::TypeRegistry>();
        Engine::RegisterEngineTypes(types);
        RegisterWorldTypes(types);
    }
    void TearDown() override
    {
        HeadlessTest::TearDown();
        ResetWorldStatics();
    }

    // A pool manager whose pools copy the given templates (null: left without one).
    PoolManager* MakePools(Engine::GameObject* projectile, Engine::GameObject* burst = nullptr)
    {
        Engine::GameObject* object = Create("Pool Manager");
        object->SetActive(false);
        auto* pools = object->AddComponent<PoolManager>();
        pools->projectilePool.prefab = projectile;
        pools->projectileDieEffectPool.prefab = burst;
        object->SetActive(true);
        return pools;
    }

    Engine::GameObject& Holder()
    {
        if (!_holder) {
            _holder = Create("Templates");
            _holder->SetActive(false);
        }
        return *_holder;
    }

    // A one-cell button: collider on the root, body and shadow under "Elements", one value text,
    // and lines probing up, left, down and right.
    Engine::GameObject* MakeTemplate(const char* name = "Button Template", int index = 0,
                                     std::vector<Engine::Color> colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}})
    {
        Engine::GameObject* root = Create(name, &Holder());
        root->SetLayer(ButtonLayer);
        auto* button = root->AddComponent<GameButton>();
        root->AddComponent<Engine::BoxCollider2D>()->size = {0.9f, 0.9f};
        button->index = index;
        button->buttonColors = std::move(colors);
        button->holderLayer = Engine::LayerMask::Only(HolderLayer);
        button->buttonLayer = Engine::LayerMask::Only(ButtonLayer);

        button->tiles.emplace_back(Create("Base Tile", root)->AddComponent<ButtonTile>());
        button->middlePoint = Create("Middle Point", root);
        Engine::GameObject* elements = Create("Elements", root);
        button->elementsContainer = elements;
        button->mainBodyShadowSpriteRenderer = Create("Shadow", elements)->AddComponent<Engine::SpriteRenderer>();
        Engine::GameObject* body = Create("Body", elements);
        button->body = body;
        button->mainBodySpriteRenderer = body->AddComponent<Engine::SpriteRenderer>();
        button->texts.emplace_back(Create("Value", body)->AddComponent<Engine::WorldText>());
        button->trailRenderers.emplace_back(Create("Trail", root)->AddComponent<Engine::TrailRenderer>());

        Engine::GameObject* lines = Create("Connections", root);
        for (float angle : {0.0f, 90.0f, 180.0f, 270.0f}) {
            Engine::GameObject* lineObject = Create("Line", lines);
            lineObject->transform().SetLocalRotation(Engine::Quat::Euler(0, 0, angle));
            lineObject->transform().SetLocalScale({0, 0, 0});
            auto* line = lineObject->AddComponent<ConnectionLine>();
            line->spriteRenderer = Create("Bar", lineObject)->AddComponent<Engine::SpriteRenderer>();
            button->connectionLines.emplace_back(line);
        }
        return root;
    }

    Engine::GameObject& Template()
    {
        if (!_template) _template = MakeTemplate();
        return *_template;
    }

    // A live copy of the template at a cell, set up at `level` (0: left without a set-up).
    GameButton* MakeButton(Engine::Vec2 cell, int level = 1, Engine::GameObject* from = nullptr)
    {
        Engine::GameObject* copy =
            Engine::Instantiate(from ? *from : Template(), Engine::Vec3{cell}, Engine::Quat::Identity());
        auto* button = copy->GetComponent<GameButton>();
        if (level > 0) button->Setup(true, level);
        return button;
    }

    // A board with a tile at each cell and a safe area at each holder position, built inactive so
    // that the board collects them all when it wakes.
    Board* MakeBoard(const std::vector<Engine::Vec2>& cells, const std::vector<Engine::Vec2>& holders = {})
    {
        Engine::GameObject* root = Create("Board");
        root->SetActive(false);
        auto* board = root->AddComponent<Board>();
        for (Engine::Vec2 cell : cells) AddHolder<BoardTile>(*root, "Tile", cell);
        for (Engine::Vec2 place : holders) AddHolder<SafeArea>(*root, "Safe Area", place);
        root->SetActive(true);
        return board;
    }

    // Cells (x, y) for x in [0, columns), y in [0, rows).
    static std::vector<Engine::Vec2> Grid(int columns, int rows)
    {
        std::vector<Engine::Vec2> cells;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x) cells.push_back({float(x), float(y)});
        return cells;
    }

    ButtonsManager* MakeManager()
    {
        Engine::GameObject* object = Create("Buttons Manager");
        object->SetActive(false);
        auto* manager = object->AddComponent<ButtonsManager>();
        manager->mainButton = &Template();
        manager->buttonsInOrder = {&Template(), &Template()};
        object->SetActive(true);
        return manager;
    }

    // Lets every pending refresh, line tween and bounce finish.
    void Settle() { StepSeconds(0.5f); }

private:
    template <class T>
    T* AddHolder(Engine::GameObject& parent, const char* name, Engine::Vec2 place)
    {
        Engine::GameObject* object = Create(name, &parent);
        object->SetLayer(HolderLayer);
        object->transform().SetLocalPosition(Engine::Vec3{place});
        object->AddComponent<Engine::BoxCollider2D>();
        auto* holder = object->AddComponent<T>();
        holder->buttonLayer = Engine::LayerMask::Only(ButtonLayer);
        return holder;
    }

    Engine::GameObject* _holder = nullptr;
    Engine::GameObject* _template = nullptr;
};

} // namespace Korvend::World::Testing
