// Rendering: one software-rendered 540 x 960 frame of 2,000 sprites (all four procedural shapes;
// none or a quarter of them turned, the argument in percent: turned sprites take SDL's slower
// triangle path) and 200 world texts, with the texts cached, and with every text changing each
// frame (the worst case for the text cache).

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Engine;

struct Scene {
    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
    Renderer* renderer = nullptr;
    std::vector<WorldText*> texts;

    Scene(int sprites, int textCount, int turnedPercent)
    {
        Log::SetTerminal(false);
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
            if (i % 100 < turnedPercent) o->transform().SetRotation(Quat::Euler(0, 0, random.Range(0.0f, 90.0f)));
            auto* s = o->AddComponent<SpriteRenderer>();
            s->shape = shapes[i % 4];
            s->size = {0.5f, 0.5f};
            s->color = {random.Value(), random.Value(), random.Value(), 1};
            s->sortingOrder = i % 3;
        }
        for (int i = 0; i < textCount; ++i) {
            auto* o = runtime->CreateObject("Text");
            o->transform().SetPosition({random.Range(-2.5f, 2.5f), random.Range(-4.5f, 4.5f), 0});
            auto* t = o->AddComponent<WorldText>();
            t->text = "+" + std::to_string(2 << (i % 12));
            t->fontSize = 0.3f;
            t->sortingOrder = 5;
            texts.push_back(t);
        }
        renderer->Render(); // shape textures and texts made once
    }
};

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
        for (std::size_t i = 0; i < scene.texts.size(); ++i) scene.texts[i]->text = std::to_string(frame * 1000 + int(i));
        scene.renderer->Render();
    }
    state.counters["rasterised/frame"] =
        benchmark::Counter(double(scene.renderer->texts()->RasterisedCount()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SoftwareFrame_2000Sprites_200ChangingTexts)->Unit(benchmark::kMillisecond);

} // namespace
