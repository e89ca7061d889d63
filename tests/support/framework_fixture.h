#pragma once
// FrameworkTest: the headless fixture for framework tests. Before and after each test the game
// state and action channels and the debug flags are reset; the stores are the runtime's in-memory
// ones (`Save()`, `Ints()`).
//
// A root manager with chosen managers below it, created as a whole so its set-up sees them all:
//
//   auto* root = CreateRoot([](Engine::GameObject& o) { o.AddComponent<WalletsManager>(); });
//
// One manager set up by hand, without the root's creation steps (the root never wakes):
//
//   auto* wallets = Create("Wallets")->AddComponent<WalletsManager>();
//   wallets->Setup(InactiveRoot());
//
// What touches the framework is inline here, because the support library links only the engine.

#include "core/game_state.h"
#include "core/loomwork_manager.h"
#include "engine/content/asset_database.h"
#include "engine/input/input.h"
#include "engine/store/stores.h"
#include "support/headless_fixture.h"
#include "support/temp_dir.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Loomwork::Testing {

// The framework's static state back to how a fresh run starts.
inline void ResetFrameworkStatics()
{
    Core::GameStateEvent::Reset();
    Core::GameActionEvent::Reset();
    Core::LoomworkManager::SetDebugFlags(false, false);
}

class FrameworkTest : public Engine::Testing::HeadlessTest {
protected:
    void SetUp() override { ResetFrameworkStatics(); }
    void TearDown() override
    {
        HeadlessTest::TearDown();
        ResetFrameworkStatics();
    }

    Engine::SaveStore& Save() { return runtime().Service<Engine::Stores>().save(); }
    Engine::IntStore& Ints() { return runtime().Service<Engine::Stores>().ints(); }

    // A root object "Loomwork" holding a LoomworkManager: `build` adds components and children
    // while it is inactive, then it is activated and the manager's creation steps run.
    Core::LoomworkManager* CreateRoot(const std::function<void(Engine::GameObject&)>& build = {})
    {
        Engine::GameObject* root = Create("Loomwork");
        root->SetActive(false);
        auto* manager = root->AddComponent<Core::LoomworkManager>();
        if (build) build(*root);
        root->SetActive(true);
        return manager;
    }

    // A manager on an object that stays inactive, to hand to Setup calls made by hand.
    Core::LoomworkManager& InactiveRoot()
    {
        if (!_inactiveRoot) {
            Engine::GameObject* holder = Create("Loomwork (inactive)");
            holder->SetActive(false);
            _inactiveRoot = holder->AddComponent<Core::LoomworkManager>();
        }
        return *_inactiveRoot;
    }

    // An asset made in code, handed out by the asset database under `name`.
    template <class T>
    std::shared_ptr<T> AddAsset(std::string name)
    {
        auto asset = std::make_shared<T>();
        asset->SetName(std::move(name));
        runtime().Service<Engine::AssetDatabase>().Add(asset);
        return asset;
    }

    // Holds the keys down for one frame and releases them in the next (debug keys).
    void PressKeys(const std::vector<Engine::Key>& keys)
    {
        auto& input = runtime().Service<Engine::Input>();
        for (Engine::Key key : keys) input.Push(Engine::InputEvent::KeyDown(key));
        StepFrames(1);
        for (Engine::Key key : keys) input.Push(Engine::InputEvent::KeyUp(key));
        StepFrames(1);
    }

    // Points the content folder at a temporary one holding only a one-layer layers.json: only
    // what the test writes or adds in code exists.
    void UseEmptyContent();
    // Writes a file into that folder ("build.json", "scenes/Level.json"), making it first if needed.
    void WriteContent(const std::string& relative, std::string_view text);

private:
    Core::LoomworkManager* _inactiveRoot = nullptr;
    std::unique_ptr<Engine::Testing::TempDir> _content;
};

} // namespace Loomwork::Testing
