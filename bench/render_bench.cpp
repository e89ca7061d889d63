// Rendering: one software-rendered 540 x 960 frame of 2,000 sprites (all four procedural shapes;
// none or a quarter of them turned, the argument in percent: turned sprites take the slower
// triangle path) and 200 world texts, with the texts cached, and with every text changing each
// frame (the worst case for the text cache). Then a frame like the game's busiest: ~1,000 quads of
// projectiles with trails, enemy cells, buttons, board tiles and texts, with its 95th percentile.

#include "engine/core/content_root.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/world_text.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Engine;

// Holds the runtime and plain pointers into it: the renderer and the texts are valid only while
// this Scene lives. The constructor builds everything and renders once, so the first measured
// frame does not pay for one-time work.
struct Scene {
    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
    Renderer* renderer = nullptr;
    std::vector<WorldText*> texts;

    Scene(int sprites, int textCount, int turnedPercent)
    {
        Log::SetTerminal(false);
        runtime->Service<ContentRoot>().SetPath(KORVEND_CONTENT);
        renderer = &runtime->Service<Renderer>();
        renderer->UseSoftwareTarget(540, 960);
        auto* camera = runtime->CreateObject("Camera");
        camera->transform().SetPosition({0, 0, -10});
        camera->AddComponent<Camera>();
        Random& random = runtime->random();
        const SpriteShape shapes[] = {SpriteShape::Square, SpriteShape::RoundedRect, SpriteShape::Circle,
                                      SpriteShape::Triangle};
        for (int i = 0; i < sprites; ++i) {
            auto* o = runtime->CreateObject("Sprite");
            o->transform().SetPosition({random.Range(-2.8f, 2.8f), random.Range(-5.0f, 5.0f), 0});
            // With 25, sprites 0 to 24 of each hundred are turned, 500 of 2,000; with 0, none. The
            // angle is drawn from the shared random sequence only for turned sprites, so positions
            // and colours also differ between the two arguments.
            if (i % 100 < turnedPercent) o->transform().SetRotation(Quat::Euler(0, 0, random.Range(0.0f, 90.0f)));
            auto* s = o->AddComponent<SpriteRenderer>();
            s->shape = shapes[i % 4];
            s->size = {0.5f, 0.5f};
            s->color = {random.Value(), random.Value(), random.Value(), 1};
            // Four shapes against three orders give twelve combinations, so each order holds a mix
            // of all shapes: sprite 0 is a square of order 0, sprite 4 a square of order 1.
            s->sortingOrder = i % 3;
        }
        for (int i = 0; i < textCount; ++i) {
            auto* o = runtime->CreateObject("Text");
            o->transform().SetPosition({random.Range(-2.5f, 2.5f), random.Range(-4.5f, 4.5f), 0});
            auto* t = o->AddComponent<WorldText>();
            // The shift runs from 2 << 0 to 2 << 11, giving "+2" to "+4096": 200 texts share 12
            // different strings.
            t->text = std::string("+").append(std::to_string(2 << (i % 12)));
            t->fontSize = 0.3f;
            t->sortingOrder = 5;
            texts.push_back(t);
        }
        renderer->Render(); // shape textures and texts made once
    }
};

// The argument is the percentage of turned sprites. The scene stands still between frames, so the
// counters read from the last frame hold for the others as well.
void BM_SoftwareFrame_2000Sprites_200Texts(benchmark::State& state)
{
    Scene scene(2000, 200, int(state.range(0)));
    for (auto _ : state) scene.renderer->Render();
    state.counters["triangles"] = double(scene.renderer->lastFrame().triangles);
    state.counters["batches"] = double(scene.renderer->lastFrame().batches);
}
BENCHMARK(BM_SoftwareFrame_2000Sprites_200Texts)->Arg(0)->Arg(25)->Unit(benchmark::kMillisecond);

void BM_SoftwareFrame_2000Sprites_200ChangingTexts(benchmark::State& state)
{
    Scene scene(2000, 200, 0);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = 0; i < scene.texts.size(); ++i)
            scene.texts[i]->text = std::to_string(frame * 1000 + int(i));
        scene.renderer->Render();
    }
    // kAvgIterations divides the count by the number of iterations, which turns a total into a
    // figure per frame.
    state.counters["rasterised/frame"] =
        benchmark::Counter(double(scene.renderer->texts()->RasterisedCount()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SoftwareFrame_2000Sprites_200ChangingTexts)->Unit(benchmark::kMillisecond);

// The game's busiest screen in engine parts: board tiles, 20 buttons of six sprites and a label,
// 50 enemy cells of two rounded rectangles and a number, 300 round shots with trails rising up the
// screen, a few turned cells and the score texts.
class GameLikeScene {
public:
    GameLikeScene()
    {
        Log::SetTerminal(false);
        _runtime->Service<ContentRoot>().SetPath(KORVEND_CONTENT);
        _runtime->Service<Renderer>().UseSoftwareTarget(540, 960);
        auto* camera = _runtime->CreateObject("Camera");
        camera->transform().SetPosition({0, 0, -10});
        camera->AddComponent<Camera>()->backgroundColor = {0.08f, 0.09f, 0.16f, 1};
        Random& random = _runtime->random();

        // Columns run from x = -1.25 to 1.25, centred on the camera. A step of 0.625 with tiles of
        // 0.58 leaves a gap of 0.045 between neighbours.
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 5; ++column)
                Sprite({-1.25f + 0.625f * float(column), -3.2f + 0.625f * float(row)}, {0.58f, 0.58f},
                       {0.2f, 0.22f, 0.3f, 0.9f}, -1);
        for (int i = 0; i < 20; ++i) {
            // Uses the grid of the board tiles, so each button lies on one: button 7 is column 2,
            // row 1, at (0, -2.575).
            Vec2 at{-1.25f + 0.625f * float(i % 5), -3.2f + 0.625f * float(i / 5)};
            Sprite(at + Vec2{0, -0.04f}, {0.56f, 0.56f}, {0, 0, 0, 0.35f}, 0); // shadow
            Sprite(at, {0.54f, 0.54f}, {0.2f, 0.6f, 1, 1}, 1);                 // face
            Sprite(at + Vec2{0, 0.12f}, {0.46f, 0.2f}, {1, 1, 1, 0.25f}, 2);   // shine
            Sprite(at + Vec2{0.18f, 0.18f}, {0.14f, 0.14f}, {1, 0.9f, 0.2f, 1}, 2, SpriteShape::Circle);
            Sprite(at, {0.54f, 0.54f}, {1, 1, 1, 0.12f}, 2); // glow
            Sprite(at + Vec2{0, -0.2f}, {0.4f, 0.08f}, {0, 0, 0, 0.3f}, 2, SpriteShape::Square);
            Text(at, std::string("+").append(std::to_string(2 << (i % 8))), 0.22f, 3);
        }
        for (int i = 0; i < 50; ++i) {
            // Nine cells to a row, from x = -2.2 to 2.2. The 50 cells fill five rows and leave
            // five cells in a sixth, at y = 2.9.
            Vec2 at{-2.2f + 0.55f * float(i % 9), 0.4f + 0.5f * float(i / 9)};
            SpriteRenderer* outer = Sprite(at, {0.5f, 0.44f}, {0.85f, 0.3f, 0.35f, 1}, 0);
            Sprite(at, {0.42f, 0.36f}, {0.3f, 0.1f, 0.15f, 0.6f}, 1);
            Text(at, std::to_string(10 + i * 7), 0.2f, 2);
            // Picks cells 0, 10, 20, 30 and 40 and turns them by 8, 16, 24, 8 and 16 degrees. Only
            // the outer rectangle turns; the inner one and the number stay upright.
            if (i % 10 == 0) outer->transform().SetRotation(Quat::Euler(0, 0, 8.0f * float(i % 3 + 1)));
        }
        for (int i = 0; i < 300; ++i) {
            auto* o = _runtime->CreateObject("Shot");
            o->transform().SetPosition({random.Range(-2.4f, 2.4f), random.Range(-2.5f, 4.5f), 0});
            auto* s = o->AddComponent<SpriteRenderer>();
            s->shape = SpriteShape::Circle;
            s->size = {0.14f, 0.14f};
            s->color = {1, 0.6f, 0.2f, 1};
            s->sortingOrder = 4;
            auto* trail = o->AddComponent<TrailRenderer>();
            trail->time = 0.15f;
            trail->width = 0.08f;
            trail->startColor = {1, 0.6f, 0.2f, 0.8f};
            trail->endColor = {1, 0.6f, 0.2f, 0};
            trail->sortingOrder = 3;
            // Both lists grow together, so index i names the same shot in each. Frame relies on
            // this when it clears a trail.
            _shots.push_back(&o->transform());
            _trails.push_back(trail);
        }
        Text({0, 4.5f}, "Level 12", 0.35f, 10);
        Text({1.8f, 4.5f}, "$ 123456", 0.35f, 10);
        // Sixty frames are one second of game time, well over the 0.15 s (nine frames) a trail
        // lasts. This has to come last, since Frame moves the shots created above.
        for (int i = 0; i < 60; ++i) Frame(); // trails filled, texts made
    }

    // One frame with the shots moved; its time in milliseconds.
    double Frame()
    {
        for (std::size_t i = 0; i < _shots.size(); ++i) {
            Vec3 p = _shots[i]->position();
            // Tested before the move, so a shot at 4.45 is drawn once at 4.55 and starts again at
            // -2.5 in the next frame. A step of 0.1 takes about 70 frames from bottom to top,
            // which keeps the number of shots constant.
            bool wrap = p.y > 4.5f;
            p.y = wrap ? -2.5f : p.y + 0.1f;
            _shots[i]->SetPosition(p);
            // Without this the trail would stretch from the top of the screen to the bottom. It
            // comes after the new position is set, so the trail starts afresh from there.
            if (wrap) _trails[i]->Clear(); // a new shot, as the pool reuses one
        }
        // The clock starts after the shots have moved, so only the runtime's frame is measured.
        auto start = std::chrono::steady_clock::now();
        _runtime->Frame(1.0f / 60.0f);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const PaintStats& lastFrame() { return _runtime->Service<Renderer>().lastFrame(); }

private:
    // Returns the component so that a caller can change it further, as the turned enemy cells do.
    // All sprites lie at z = 0, which leaves their layering to the order argument.
    SpriteRenderer* Sprite(Vec2 at, Vec2 size, Color color, int order, SpriteShape shape = SpriteShape::RoundedRect)
    {
        auto* o = _runtime->CreateObject("Sprite");
        o->transform().SetPosition({at.x, at.y, 0});
        auto* s = o->AddComponent<SpriteRenderer>();
        s->shape = shape;
        s->size = size;
        s->color = color;
        s->sortingOrder = order;
        return s;
    }
    void Text(Vec2 at, std::string text, float size, int order)
    {
        auto* o = _runtime->CreateObject("Text");
        o->transform().SetPosition({at.x, at.y, 0});
        auto* t = o->AddComponent<WorldText>();
        t->text = std::move(text);
        t->fontSize = size;
        t->sortingOrder = order;
    }

    // Declared before the two lists, whose plain pointers refer to components of this runtime.
    std::unique_ptr<Runtime> _runtime = std::make_unique<Runtime>();
    std::vector<Transform*> _shots;
    std::vector<TrailRenderer*> _trails;
};

void BM_SoftwareFrame_GameLike(benchmark::State& state)
{
    GameLikeScene scene;
    std::vector<double> frames;
    for (auto _ : state) {
        double ms = scene.Frame();
        // The library takes seconds while Frame returns milliseconds. The value is used because
        // the registration below asks for manual time; the time spent moving shots is thus left
        // out.
        state.SetIterationTime(ms / 1000.0);
        frames.push_back(ms);
    }
    std::sort(frames.begin(), frames.end());
    // Takes the element at 0.95 of the last index, rounded down: with 100 frames 99 x 0.95 = 94.05
    // gives index 94, the 95th smallest. The list must be sorted first, and the empty check keeps
    // size() - 1 from wrapping around.
    state.counters["p95_ms"] = frames.empty() ? 0 : frames[std::size_t(double(frames.size() - 1) * 0.95)];
    state.counters["triangles"] = double(scene.lastFrame().triangles);
    state.counters["batches"] = double(scene.lastFrame().batches);
}
BENCHMARK(BM_SoftwareFrame_GameLike)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
