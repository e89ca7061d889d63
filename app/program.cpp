/*
 * Carries a run from its options to an exit code, and can check the content without playing. Run
 * makes a Program, starts it and hands it to the host; Start builds the engine, display and scene,
 * Step plays one frame or says that the run is over, and Finish saves, writes the report and gives
 * the exit code. They share one State, which Start creates, so it has to come before Step,
 * PaceSeconds and Finish. A failed Start is remembered in that State, where Step and Finish look
 * it up.
 */
#include "app/program.h"

#include "app/content_lookup.h"
#include "app/identity.h"
#include "app/memory_use.h"
#include "app/report.h"
#include "core/framework_types.h"
#include "enemies/enemy_types.h"
#include "engine/content/content_check.h"
#include "engine/content/content_settings.h"
#include "engine/content/scene_manager.h"
#include "engine/content/type_registry.h"
#include "engine/core/content_root.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/script_player.h"
#include "engine/input/script_recorder.h"
#include "engine/input/sdl_input.h"
#include "engine/platform/application.h"
#include "engine/platform/engine_types.h"
#include "engine/platform/host.h"
#include "engine/platform/report_sections.h"
#include "engine/platform/run_flags.h"
#include "engine/render/renderer.h"
#include "engine/render/software_target.h"
#include "engine/render/window_target.h"
#include "engine/store/save_dir.h"
#include "engine/store/stores.h"
#include "modules/creative/pointer_switch.h"
#include "player/auto_player.h"
#include "player/player_types.h"
#include "player/stress_game.h"
#include "samples/samples_types.h"
#include "world/world_types.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace Korvend::App {
namespace {

using Engine::Log;

// The classes above the engine that the shipped content names: the framework's, the game's and
// the showcase scenes'. The engine's come with SetupEngine.
void RegisterProgramTypes(Engine::TypeRegistry& registry)
{
    // Both CheckContent and Program::Start come through here, so a class added to this list is
    // known to the check and to the game alike.
    Samples::RegisterSampleTypes(registry);
    Loomwork::Core::RegisterFrameworkTypes(registry);
    Korvend::World::RegisterWorldTypes(registry);
    Korvend::Player::RegisterPlayerTypes(registry);
    Korvend::EnemySystem::RegisterEnemyTypes(registry);
}

// The folder --content names, else the shipped one found from where the program lives.
std::optional<std::filesystem::path> ContentFolder(const Options& o)
{
    // An explicit folder wins over content bundled by the host, and that over the search near the
    // program. Only a failed search logs, so callers need not report an empty result again.
    if (!o.contentDir.empty()) return std::filesystem::path(o.contentDir);
    if (auto bundled = Engine::Host::BundledContent()) return bundled;
    auto programDir = ProgramDir();
    if (auto found = FindContent(programDir)) return found;
    Log::Error(NoContentMessage(programDir));
    return std::nullopt;
}

// How many frames a run lasts; nothing for a window run without a frame limit.
std::optional<std::uint64_t> FrameLimit(const Options& o)
{
    if (o.frames) return std::uint64_t(*o.frames);
    // Headless time is counted in frames: 2 seconds at the default 1/60 come to about 119.99999
    // and round up to 120. The 1e-9 keeps a rounding error just above a whole number from adding a
    // frame.
    if (o.seconds && o.headless) return std::uint64_t(std::ceil(*o.seconds / double(o.frameTime) - 1e-9));
    if (o.headless && !o.seconds) return std::uint64_t(DefaultHeadlessFrames);
    // A window run with --seconds ends up here too; RunOver holds it to the clock instead.
    return std::nullopt;
}

// `since`: the frames and seconds run before the run proper began (the stress set-up's).
bool RunOver(const Engine::Runtime& runtime, const Options& o, std::optional<std::uint64_t> limit,
             std::uint64_t sinceFrame, double sinceSeconds)
{
    if (runtime.quitRequested()) return true;
    // sinceFrame was read from the same counter earlier, so the unsigned difference cannot wrap.
    // If the set-up took 40 frames, a limit of 600 is reached at frame 640.
    if (limit && runtime.time().frameCount - sinceFrame >= *limit) return true;
    // Unscaled time, so slowing or pausing the game's own clock does not stretch the run. Headless
    // runs are left out because FrameLimit has already turned their seconds into frames.
    return o.seconds && !o.headless && runtime.time().unscaledTime - sinceSeconds >= *o.seconds;
}

// The stress run's frames, as the program itself spends them (drawing included).
nlohmann::json FrameTimes(std::vector<double> ms)
{
    // The list came in by value, so sorting leaves the caller's frames in the order they were run.
    std::sort(ms.begin(), ms.end());
    double total = 0;
    for (double m : ms) total += m;
    bool none = ms.empty();
    // The 95th percentile is picked by index, without interpolation: 100 frames give 99 x 0.95 =
    // 94.05, so entry 94 counting from 0. An empty list yields zeros and touches no element.
    return {{"frames", ms.size()},
            {"meanMs", none ? 0 : total / double(ms.size())},
            {"p95Ms", none ? 0 : ms[std::size_t(double(ms.size() - 1) * 0.95)]},
            {"maxMs", none ? 0 : ms.back()}};
}

// The platform side of a run: a window and its events, or an off-screen picture.
bool OpenDisplay(Engine::Runtime& runtime, const Options& o, Engine::SdlInputState& sdlInput)
{
    auto& renderer = runtime.Service<Engine::Renderer>();
    auto& input = runtime.Service<Engine::Input>();
    // Set ahead of the branch, since input needs the size in a headless run as well.
    input.SetScreenSize({float(o.width), float(o.height)});
    if (o.headless) {
        std::string error;
        auto target = Engine::SoftwareTarget::Create(o.width, o.height, error);
        if (!target) {
            Log::Error("Could not make the off-screen picture: " + error);
            return false;
        }
        renderer.SetTarget(std::move(target));
        return true;
    }
    Engine::WindowOptions window;
    window.title = runtime.options().identity.title;
    // A missing icon is no error; the window then opens without one being set.
    if (auto icon = runtime.Service<Engine::ContentRoot>().Resolve("icons/korvend.png")) window.icon = *icon;
    window.width = o.width;
    window.height = o.height;
    window.drawing = Engine::ParseWindowDrawing(o.renderer).value_or(Engine::WindowDrawing::Auto);
    std::string error;
    auto target = Engine::WindowTarget::Create(window, error);
    if (!target) {
        Log::Error("Could not open the game window: " + error);
        return false;
    }
    // Has to stay ahead of the move below, which empties target.
    Log::Info("Drawing into " + target->Describe());
    sdlInput.windowSize = sdlInput.pixelSize = {float(o.width), float(o.height)};
    renderer.SetTarget(std::move(target));
    // The poller holds a reference, so sdlInput has to live for as long as frames run; Start
    // passes the one kept in State. A headless run returned earlier and gets no poller, so no
    // window events reach it.
    input.SetPoller([&sdlInput](Engine::Input& in) { Engine::PollSdlEvents(in, sdlInput); });
    return true;
}

bool StartScene(Engine::Runtime& runtime, const Options& o)
{
    auto& scenes = runtime.Service<Engine::SceneManager>();
    // Without a name the scene at index 0 of the build list is taken. Both calls give null on
    // failure.
    Engine::Scene* scene = o.scene.empty() ? scenes.LoadScene(0) : scenes.LoadScene(o.scene);
    if (!scene) {
        Log::Error(o.scene.empty() ? "The first scene of the build list could not be loaded"
                                   : "The scene '" + o.scene + "' could not be loaded");
        return false;
    }
    return true;
}

void SaveShot(Engine::Runtime& runtime, const std::filesystem::path& file)
{
    if (runtime.Service<Engine::Renderer>().SaveScreenshot(file)) Log::Info("Screenshot: " + file.string());
}

} // namespace

int CheckContent(const Options& o)
{
    // A runtime of its own, used for its type registry; no window, scene or save folder is opened
    // for the check.
    Engine::Runtime scratch;
    auto& types = scratch.Service<Engine::TypeRegistry>();
    Engine::RegisterEngineTypes(types);
    RegisterProgramTypes(types);
    auto folder = ContentFolder(o);
    // ContentFolder has already logged the reason.
    if (!folder) return 1;
    const auto& root = *folder;
    auto problems = Engine::CheckContent(root, types);
    for (auto& problem : problems) std::fprintf(stderr, "%s\n", problem.Text().c_str());
    // Success goes to stdout and the problems with their total to stderr; the exit codes are 0 and
    // 1, so a build step can rely on them.
    if (problems.empty()) {
        std::printf("Content is clean: %s\n", root.string().c_str());
        return 0;
    }
    std::fprintf(stderr, "%zu problem%s in %s\n", problems.size(), problems.size() == 1 ? "" : "s",
                 root.string().c_str());
    return 1;
}

// Members in the order the run made them as locals: the runtime goes after what holds on to it.
struct Program::State {
    explicit State(const Engine::RuntimeOptions& options) : runtime(options) {}
    RunLog runLog;
    Engine::Runtime runtime;
    Engine::SdlInputState sdlInput;
    std::unique_ptr<Korvend::Player::AutoPlayer> autoPlayer;
    std::optional<Korvend::Player::StressGame> stress;
    // Milliseconds per frame, filled by Step in stress runs only and read by the "stress" report
    // section.
    std::vector<double> stressFrameMs;
    // Frame count and unscaled time at the end of the stress set-up, so that its frames do not use
    // up the run's limit; both stay 0 in other runs.
    std::uint64_t sinceFrame = 0;
    double sinceSeconds = 0;
    MemorySampler memory;
    // The frame limit that FrameLimit worked out; empty when the run is not bounded by frames.
    std::optional<std::uint64_t> limit;
    // Stays false until Start has gone through; while it is false Step plays nothing and Finish
    // returns 1.
    bool ok = false;
};

Program::Program(const Options& options) : _options(options) {}

// Defined here because deleting the State needs its full type, which this file alone provides.
Program::~Program() = default;

bool Program::Start()
{
    const Options& o = _options;
    Engine::Application::InstallSignalHandlers();
    Engine::RuntimeOptions options{o.headless, o.frameTime, o.seed};
    options.identity = Identity();
    _state = std::make_unique<State>(options);
    State& s = *_state;
    Engine::Runtime& runtime = s.runtime;
    auto content = ContentFolder(o);
    // A failure does not return early. The steps that need a working run test ok, while the
    // engine, types and stores are set up regardless, because Finish uses the runtime after a
    // failed start too.
    bool ok = content.has_value();
    if (ok) {
        runtime.Service<Engine::ContentRoot>().SetPath(*content);
        runtime.Service<Engine::ContentSettings>().EnsureLoaded();
    }
    runtime.Service<Engine::RunFlags>() = Engine::RunFlags{o.debug, o.headless};
    Engine::SetupEngine(runtime);
    // Has to be done before StartScene, since the scenes name these classes.
    RegisterProgramTypes(runtime.Service<Engine::TypeRegistry>());
    const Engine::ProgramIdentity& identity = runtime.options().identity;
    auto& stores = runtime.Service<Engine::Stores>();
    stores.Open(o.saveDir.empty() ? Engine::Host::SaveFolder(identity) : std::filesystem::path(o.saveDir),
                Engine::Host::StoreOptions());
    stores.SetAfterFlush(Engine::Host::SavesFlushed);
    runtime.Service<Engine::Application>().SetOpenForReal(!o.headless);

    ok = ok && OpenDisplay(runtime, o, s.sdlInput);
    // Pictures that are saved are drawn on demand (SaveShot captures), so nothing else needs a frame.
    if (o.noDraw) runtime.hooks().render = nullptr;
    // Replay, recorder and bot are made ready before the first scene is loaded, so they are in
    // place from the first frame that Step runs.
    if (ok && !o.replay.empty()) ok = runtime.Service<Engine::ScriptPlayer>().Load(o.replay);
    if (ok && !o.record.empty()) runtime.Service<Engine::ScriptRecorder>().Start();
    if (ok && o.autoplay) {
        s.autoPlayer = std::make_unique<Korvend::Player::AutoPlayer>(runtime, o.seed);
        // The section is evaluated when the report is made, not now. It refers to the State, which
        // sits on the heap and keeps its address, and Finish takes the section out again.
        runtime.Service<Engine::ReportSections>().Add("autoplay", [&s] {
            const auto& c = s.autoPlayer->counts();
            return nlohmann::json{{"taps", c.taps},
                                  {"purchases", c.purchases},
                                  {"merges", c.merges},
                                  {"moves", c.moves},
                                  {"wins", c.wins},
                                  {"losses", c.losses},
                                  {"retries", c.retries},
                                  {"nextLevels", c.nextLevels},
                                  {"pauses", c.pauses},
                                  {"levelsVisits", c.levelsVisits},
                                  {"levelsSwipes", c.levelsSwipes},
                                  {"levelsPlays", c.levelsPlays},
                                  {"shopVisits", c.shopVisits},
                                  {"skinsBought", c.skinsBought}};
        });
    }
    if (ok && o.pointer) Loomwork::Modules::CreativeSystem::ShowCreativePointers(runtime);
    if (ok) ok = StartScene(runtime, o);
    // The stress is built on the scene just loaded. ParseArguments refuses --scene beside
    // --stress, so that is the first one of the build list.
    if (ok && o.stress > 0) {
        s.stress.emplace(o.stress);
        // SetUp answers with the name of what it lacks; an empty string means success.
        if (std::string missing = s.stress->SetUp(runtime); !missing.empty()) {
            Log::Error("The stress cannot be set up: " + missing);
            // Cleared so that Step does not top up a half-made set-up and Finish does not look for
            // a report section that was never added.
            s.stress.reset();
            ok = false;
        }
    }
    if (ok && s.stress) {
        // Read after SetUp, so that frames it has run are left out of the limit and of --seconds.
        s.sinceFrame = runtime.time().frameCount;
        s.sinceSeconds = runtime.time().unscaledTime;
        Log::Info("Stress set up: " + std::to_string(o.stress) + " projectiles kept in flight");
        runtime.Service<Engine::ReportSections>().Add("stress", [&s] {
            auto counts = Korvend::Player::StressGame::Count(s.runtime);
            nlohmann::json section;
            section["projectiles"] = s.stress->projectiles();
            section["inFlight"] = counts.inFlight;
            section["buttons"] = counts.buttons;
            section["firingCannons"] = counts.firingCannons;
            section["blocks"] = counts.blocks;
            section["gameMenu"] = counts.gameMenu;
            section["frameTime"] = FrameTimes(s.stressFrameMs);
            return section;
        });
    }

    // Added after a failed start as well, to match Finish, which removes it without a condition.
    runtime.Service<Engine::ReportSections>().Add("memory", [&s] { return s.memory.Report(); });
    s.limit = FrameLimit(o);
    s.ok = ok;
    return ok;
}

bool Program::Step(double realSeconds)
{
    const Options& o = _options;
    State& s = *_state;
    // A failed start is tested first. The limit is tested before the frame is played, so a limit
    // of 600 gives 600 frames and the call after them returns false.
    if (!s.ok || RunOver(s.runtime, o, s.limit, s.sinceFrame, s.sinceSeconds)) return false;
    if (Engine::Application::QuitSignalled()) {
        Log::Info("Quit requested by a signal");
        return false;
    }
    Engine::Runtime& runtime = s.runtime;
    // A fixed step makes a run independent of the machine's speed; otherwise the game moves by the
    // real time that the caller measured.
    float frameTime = o.headless || o.fixedFrameTime ? o.frameTime : float(realSeconds);
    if (s.stress) {
        // Refilling the projectiles stands outside the timed stretch, so the figures hold the cost
        // of the frame alone.
        s.stress->TopUp(runtime);
        auto start = std::chrono::steady_clock::now();
        runtime.Frame(frameTime);
        s.stressFrameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    } else {
        runtime.Frame(frameTime);
    }
    s.memory.Tick(runtime.time().unscaledTime);
    // The count is read after the frame: with a value of 50 the first picture is frame-000050.png,
    // unless set-up frames have moved the count on.
    if (o.screenshotEvery > 0 && runtime.time().frameCount % std::uint64_t(o.screenshotEvery) == 0) {
        // Room for the longest name: 6 characters, up to 20 digits of a 64-bit count, 4 for the
        // ending and the closing zero make 31.
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06llu.png", (unsigned long long)runtime.time().frameCount);
        SaveShot(runtime, std::filesystem::path(o.screenshotDir) / name);
    }
    return true;
}

double Program::PaceSeconds() const
{
    double rate = _state->runtime.time().targetFrameRate;
    // 0 asks for no pause between frames. It also covers a target rate of 0 or below, which would
    // otherwise be divided by; a rate of 50 gives 0.02.
    if (_options.headless || _options.fast || rate <= 0) return 0;
    return 1.0 / rate;
}

bool Program::Hurried() const { return _options.fast; }

int Program::Finish()
{
    const Options& o = _options;
    State& s = *_state;
    Engine::Runtime& runtime = s.runtime;
    // An orderly end saves, whatever ended the run.
    runtime.NotifyQuit();
    if (!o.record.empty()) runtime.Service<Engine::ScriptRecorder>().Save(o.record);
    // Skipped after a failed start, when there may be no display to take a picture from.
    if (s.ok && !o.screenshot.empty()) SaveShot(runtime, o.screenshot);
    if (!o.report.empty() || o.printReport) {
        // Made after the quit notice, so it shows the state after saving, and before the sections
        // are removed below, or they would be absent from it.
        nlohmann::json report = MakeReport(runtime, s.runLog);
        if (!o.report.empty()) WriteReport(o.report, report);
        if (o.printReport) PrintReport(report);
    }
    // The sections refer to this State, so they go before it does. The conditions mirror those in
    // Start: a section is removed only if it was added.
    if (s.autoPlayer) runtime.Service<Engine::ReportSections>().Remove("autoplay");
    if (s.stress) runtime.Service<Engine::ReportSections>().Remove("stress");
    runtime.Service<Engine::ReportSections>().Remove("memory");
    return s.ok ? 0 : 1;
}

std::optional<int> Run(const Options& options)
{
    auto program = std::make_unique<Program>(options);
    // The result can be dropped because the State keeps it: after a failure the first Step returns
    // false and Finish gives 1.
    program->Start();
    // Ownership passes to the host, since the frames may still be running after this function has
    // returned; the result is then empty.
    return Engine::Host::RunFrames(std::move(program));
}

} // namespace Korvend::App
