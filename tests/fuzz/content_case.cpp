/*
 * Runs arbitrary bytes through the content loader and scene runner, each input in a new headless
 * runtime. The bytes are written as Fuzz.json into a temporary copy of the content, because the
 * loaders work by name from a content folder. ContentCase parses first and picks the folder from
 * the shape of the JSON, while SceneRunCase hands the bytes straight to the background scene
 * loader. The scratch folder is shared by all inputs of a process, and class-wide game state is
 * reset between them.
 */
#include "fuzz_cases.h"

#include "core/framework_types.h"
#include "core/game_manager.h"
#include "core/game_state.h"
#include "core/loomwork_manager.h"
#include "core/loomwork_time_manager.h"
#include "core/scene_loader.h"
#include "enemies/enemy_types.h"
#include "engine/content/asset_database.h"
#include "engine/content/content_file.h"
#include "engine/content/content_problems.h"
#include "engine/content/object_builder.h"
#include "engine/content/scene_manager.h"
#include "engine/content/templates.h"
#include "engine/content/type_registry.h"
#include "engine/core/content_root.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/engine_types.h"
#include "modules/levels/levels_manager.h"
#include "modules/score/score_manager.h"
#include "modules/sound/sound_manager.h"
#include "modules/wallet/wallets_manager.h"
#include "player/player_types.h"
#include "samples/samples_types.h"
#include "world/world_types.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string_view>
#include <unistd.h>

namespace Korvend::Fuzz {

namespace fs = std::filesystem;

namespace {

// The game's class-wide channels and flags outlive the runtime of the last input; each input starts fresh.
void ResetStatics()
{
    Loomwork::Core::GameStateEvent::Reset();
    Loomwork::Core::GameActionEvent::Reset();
    Loomwork::Core::LoomworkManager::SetDebugFlags(false, false);
}

// A headless runtime on the scratch content with every engine and game type, as the program has.
std::unique_ptr<Engine::Runtime> MakeRuntime()
{
    Engine::Log::SetTerminal(false);
    ResetStatics();
    auto runtime = std::make_unique<Engine::Runtime>();
    // The path is set before the engine and its types are set up, so content is looked up in the
    // scratch copy from the start.
    runtime->Service<Engine::ContentRoot>().SetPath(ScratchContent());
    Engine::SetupEngine(*runtime);
    auto& types = runtime->Service<Engine::TypeRegistry>();
    Samples::RegisterSampleTypes(types);
    Loomwork::Core::RegisterFrameworkTypes(types);
    World::RegisterWorldTypes(types);
    Player::RegisterPlayerTypes(types);
    EnemySystem::RegisterEnemyTypes(types);
    runtime->Service<Engine::ContentProblems>().SetEcho(false);
    return runtime;
}

void WriteFile(const fs::path& file, std::string_view bytes)
{
    // Truncating matters because the same file name is used for each input: a shorter one would
    // otherwise keep the tail of a longer one. The stream closes on return, so the file is
    // complete before anything loads it.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// The view borrows the caller's bytes and must not outlive them.
std::string_view Text(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace

const fs::path& ScratchContent()
{
    static const fs::path root = [] {
        // mkdtemp fills in the X characters in place, so it needs a writable string.
        std::string pattern = (fs::temp_directory_path() / "korvend-fuzz-XXXXXX").string();
        fs::path dir = mkdtemp(pattern.data());
        fs::copy(KORVEND_CONTENT, dir / "content", fs::copy_options::recursive);
        // A plain exit handler can't capture, so the folder is kept in a static. Being constructed
        // before the handler is registered, it is destroyed after the handler has run.
        static const fs::path removed = dir;
        std::atexit([] {
            // With an error code, a failed removal is ignored instead of throwing during exit.
            std::error_code ec;
            fs::remove_all(removed, ec);
        });
        return dir / "content";
    }();
    return root;
}

bool ContentCase(const std::uint8_t* data, std::size_t size)
{
    auto runtime = MakeRuntime();
    // A collector of its own, apart from the runtime's service, so it holds only what this parse
    // reports.
    Engine::ContentProblems problems(*runtime);
    problems.SetEcho(false);
    auto parsed = Engine::ParseContentJson(Text(data, size), "fuzz", problems);
    // The property for rejected input: a parse that fails must have reported at least one problem.
    if (!parsed) return !problems.problems().empty();
    // A file with both keys counts as a scene. Valid JSON that isn't an object, such as a bare
    // number or list, goes to the assets.
    const char* folder = parsed->is_object() && parsed->contains("objects")  ? "scenes"
                         : parsed->is_object() && parsed->contains("object") ? "templates"
                                                                             : "assets";
    WriteFile(ScratchContent() / folder / "Fuzz.json", Text(data, size));
    if (std::string_view(folder) == "scenes") {
        Engine::GameObject* parent = runtime->CreateObject("Check");
        // The parent is switched off before anything is built beneath it, so the new objects are
        // not active in the hierarchy.
        parent->SetActive(false);
        if (auto file = Engine::ReadSceneFile(*runtime, "Fuzz"))
            Engine::BuildObjects(*runtime, file->display, file->objects, &parent->transform());
    } else if (std::string_view(folder) == "templates") {
        runtime->Service<Engine::Templates>().Load("Fuzz");
    } else {
        runtime->Service<Engine::AssetDatabase>().Load("Fuzz");
    }
    runtime->StepFrames(1);
    return true;
}

bool SceneRunCase(const std::uint8_t* data, std::size_t size)
{
    auto runtime = MakeRuntime();
    WriteFile(ScratchContent() / "scenes" / "Fuzz.json", Text(data, size));
    // Loaded in the background as the game loads its scenes, which first walks the file for its
    // templates and assets.
    auto operation = runtime->Service<Engine::SceneManager>().LoadSceneAsync("Fuzz");
    // The limit of ten frames keeps a load that doesn't finish from holding up the run. Such an
    // input, like a failed load, skips the 20 frames below.
    for (int frame = 0; frame < 10 && !operation->isDone(); ++frame) runtime->StepFrames(1);
    if (operation->isDone() && !operation->failed()) runtime->StepFrames(20);
    // The runtime is destroyed first, so whatever its objects do to the shared channels while
    // being torn down is cleared by the reset after it.
    runtime.reset();
    ResetStatics();
    return true;
}

} // namespace Korvend::Fuzz
