// Content: loading a 1,000-object scene from a generated content folder, and one copy of a
// 20-object subtree whose components refer to each other.

#include "engine/content/instantiate.h"
#include "engine/content/scene_manager.h"
#include "engine/content/type_registry.h"
#include "engine/core/content_root.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// A component with the usual mix of fields: numbers, a colour, a list and two references.
class Tile : public Engine::Component {
    KORVEND_COMPONENT(Tile)
public:
    int level = 1;
    float speed = 0;
    Engine::Color color;
    std::string label;
    std::vector<int> costs;
    Engine::Ref<Engine::GameObject> neighbour;
    Engine::Ref<Tile> next;
    void Describe(Engine::FieldVisitor& v) override
    {
        // These keys have to match the ones BigScene writes into its tiles. BigScene leaves "next"
        // out, so only the subtree benchmark fills that reference.
        v("level", level)("speed", speed)("color", color)("label", label)("costs", costs)("neighbour",
                                                                                          neighbour)("next", next);
    }
};

// Owns a content folder on disk for as long as it lives. Writers pass paths relative to that
// folder, and the destructor deletes everything that was written.
class BenchFolder {
public:
    BenchFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "korvend-content-bench-XXXXXX").string();
        // mkdtemp replaces the X's inside the pattern itself, so after the call the string holds
        // the name of the new folder. The content lives one level below it.
        if (::mkdtemp(pattern.data())) _path = fs::path(pattern) / "content";
        fs::create_directories(_path / "scenes");
    }
    ~BenchFolder()
    {
        std::error_code ec;
        // The parent is the folder mkdtemp made, so removing it takes "content" along. The
        // error_code overload reports a failure without throwing, which a destructor must not do.
        if (!_path.empty()) fs::remove_all(_path.parent_path(), ec);
    }
    const fs::path& Path() const { return _path; }
    // The unnamed stream closes at the end of the statement, so the file is complete when Write
    // returns. The folder of the file must exist already; the constructor makes "scenes".
    void Write(const std::string& relative, const std::string& text) const { std::ofstream(_path / relative) << text; }

private:
    fs::path _path;
};

// 100 rows of 9 tiles under a row object, plus 100 row roots: 1,000 objects.
std::string BigScene()
{
    nlohmann::json objects = nlohmann::json::array();
    for (int row = 0; row < 100; ++row) {
        nlohmann::json children = nlohmann::json::array();
        for (int i = 0; i < 9; ++i) {
            std::string name = "Tile " + std::to_string(i);
            nlohmann::json tile = {{"type", "Tile"},     {"level", i},    {"speed", 0.5 * i},
                                   {"color", "#FF8000"}, {"label", name}, {"costs", {1, 2, 3}}};
            // References are paths from the row root, such as "Row 3/Tile 4" for tile 5 of row 3.
            // Tile 0 has no left neighbour and leaves the field out, so the scene holds 8 x 100 =
            // 800 references.
            if (i > 0) tile["neighbour"] = {{"ref", "Row " + std::to_string(row) + "/Tile " + std::to_string(i - 1)}};
            children.push_back({{"name", name}, {"position", {i, row, 0}}, {"components", {tile}}});
        }
        objects.push_back({{"name", "Row " + std::to_string(row)}, {"children", children}});
    }
    return nlohmann::json{{"objects", objects}}.dump();
}

// Tile has to be registered before a scene is loaded, because the scene file names the component
// only by the string "Tile".
std::unique_ptr<Engine::Runtime> MakeRuntime(const fs::path& content)
{
    auto runtime = std::make_unique<Engine::Runtime>();
    runtime->Service<Engine::ContentRoot>().SetPath(content);
    runtime->Service<Engine::TypeRegistry>().RegisterComponent<Tile>();
    return runtime;
}

// Each iteration loads into a new runtime, so no load finds objects from the one before. Building
// the runtime, checking it and tearing it down happen while the timer is paused, which leaves
// LoadScene as the measured work.
void BM_LoadScene1000Objects(benchmark::State& state)
{
    Engine::Log::SetTerminal(false);
    BenchFolder folder;
    folder.Write("build.json", R"({"scenes": ["Big"]})");
    folder.Write("layers.json", R"({"layers": ["Default"]})");
    folder.Write("scenes/Big.json", BigScene());
    for (auto _ : state) {
        state.PauseTiming();
        auto runtime = MakeRuntime(folder.Path());
        state.ResumeTiming();
        Engine::Scene* scene = runtime->Service<Engine::SceneManager>().LoadScene("Big");
        benchmark::DoNotOptimize(scene);
        state.PauseTiming();
        // The exact count keeps a partly loaded scene from passing as a fast one.
        if (!scene || runtime->ObjectCount() != 1000) state.SkipWithError("the scene did not load");
        runtime.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadScene1000Objects)->Unit(benchmark::kMillisecond);

// A root with 19 descendants (a chain of 4 rows of 5, minus one), each with a Tile pointing at its
// neighbour inside the subtree.
Engine::GameObject* Subtree(Engine::Runtime& runtime)
{
    Engine::GameObject* root = runtime.CreateObject("Button");
    Tile* previous = root->AddComponent<Tile>();
    for (int row = 0; row < 4; ++row) {
        Engine::GameObject* parent = runtime.CreateObject("Row", &root->transform());
        // The last row is one cell short: 1 root + 4 rows + (4 + 4 + 4 + 3) cells = 20 objects,
        // the number BM_Instantiate20Objects checks. Rows carry no Tile, so there are 16 Tiles.
        for (int i = 0; i < (row == 3 ? 3 : 4); ++i) {
            Engine::GameObject* child = runtime.CreateObject("Cell", &parent->transform());
            Tile* tile = child->AddComponent<Tile>();
            tile->costs = {1, 2, 3, 4};
            tile->label = "cell";
            tile->neighbour = parent;
            // The chain crosses the rows: the first cell points at the root's Tile, and the first
            // cell of a later row at the last cell of the row before.
            tile->next = previous;
            previous = tile;
        }
    }
    return root;
}

void BM_Instantiate20Objects(benchmark::State& state)
{
    Engine::Log::SetTerminal(false);
    // No scene is loaded here, so the path only has to name some folder.
    auto runtime = MakeRuntime(fs::temp_directory_path());
    Engine::GameObject* original = Subtree(*runtime);
    std::size_t before = runtime->ObjectCount();
    for (auto _ : state) {
        Engine::GameObject* copy = Engine::Instantiate(*original);
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        // Counted against the total with the original in place. The check also fails if an earlier
        // copy is still there, so the Destroy and the frame below must bring the count back to
        // "before" each time.
        if (runtime->ObjectCount() != before + 20) state.SkipWithError("the copy is not 20 objects");
        runtime->Destroy(copy);
        runtime->StepFrames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Instantiate20Objects)->Unit(benchmark::kMicrosecond);

} // namespace
