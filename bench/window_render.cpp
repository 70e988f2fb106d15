// A frame of the window backend at phone resolution beside the bare SDL
// calls that draw the same picture, to show what the engine's share costs.
#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"

#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int WIDTH = 720;
constexpr int HEIGHT = 1280;
constexpr int SPRITES = 40;
constexpr int TEXTS = 20;
// The picture is 4 to 3, so the drawn height is 120 * 3 / 4 = 90 pixels, the same as the SVG's
// own.
constexpr int SPRITE_SIZE = 120; // drawn pixels: native 120 at 100 pixels per unit

const char* const PLANE_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="90" viewBox="0 0 120 90">)"
    R"(<ellipse cx="60" cy="45" rx="55" ry="14" fill="#d33"/>)"
    R"(<rect x="45" y="6" width="24" height="78" rx="7" fill="#fff" stroke="#234" stroke-width="3"/></svg>)";

// Written by BM_RawSdlFrame and read by TimedLoop for the engine benchmarks. It stays 0 when a
// filter leaves the raw benchmark out, and then no x_raw counter is set.
double rawSeconds = 0.0; // one raw frame, measured first

// Runs the benchmark loop and returns the mean seconds of one pass.
template <class Fn>
double TimedLoop(benchmark::State& state, bool compare, Fn&& pass)
{
    // Timed by hand around the whole loop because the mean is needed here, to be kept in
    // rawSeconds or divided by it. A raw pass of 4 ms and an engine pass of 5 ms give x_raw =
    // 1.25.
    const Uint64 start = SDL_GetPerformanceCounter();
    for (auto _ : state) {
        pass();
    }
    const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    const double each = state.iterations() > 0 ? seconds / static_cast<double>(state.iterations()) : 0.0;
    if (compare && rawSeconds > 0.0) {
        state.counters["x_raw"] = each / rawSeconds;
    }
    return each;
}

// Holds the sprite on disk for as long as the object lives. The process id in the name keeps two
// programs running at once apart, but two Folders alive in one process would share a path, and the
// first to go would delete it for both.
struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("skyfleet-bench-" + std::to_string(::getpid()));
    Folder()
    {
        std::filesystem::create_directories(path / "sprites");
        std::ofstream(path / "sprites" / "plane.svg") << PLANE_SVG;
    }
    ~Folder() { std::filesystem::remove_all(path); }
};

// The last argument 0 keeps a value already set in the environment, so a caller can still choose a
// real video driver. This has to run before SDL starts, since SDL reads the drivers when its
// subsystems are initialised.
void Headless()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
}

// Shared by both pictures so that they rasterise identical strings; Label(2) is "Lap 2: 2500
// coins".
std::string Label(int i)
{
    return "Lap " + std::to_string(i) + ": " + std::to_string(1250 * i) + " coins";
}

// The same picture with SDL alone: textures made once, then copied.
void BM_RawSdlFrame(benchmark::State& state)
{
    Headless();
    const Folder folder;
    SDL_Init(SDL_INIT_VIDEO);
    TTF_Init();
    // SDL 2 applies this hint when a texture is created, so it must be set before the first one
    // below.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear"); // as the engine draws
    {
        // The handles live in an inner block so that they are released before TTF_Quit and
        // SDL_Quit. Within it they go in reverse order: textures, then font, renderer and window.
        engine::sdl::WindowHandle window(
            SDL_CreateWindow("raw", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, WIDTH, HEIGHT, 0));
        engine::sdl::RendererHandle renderer(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
        const std::string svg = PLANE_SVG;
        // SDL reads straight from this memory without copying it, so svg must outlive rw.
        engine::sdl::RWopsHandle rw(SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())));
        engine::sdl::SurfaceHandle planeSurface(IMG_LoadSizedSVG_RW(rw.get(), SPRITE_SIZE, SPRITE_SIZE * 3 / 4));
        engine::sdl::TextureHandle plane(SDL_CreateTextureFromSurface(renderer.get(), planeSurface.get()));
        SDL_SetTextureBlendMode(plane.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(plane.get(), SDL_ScaleModeNearest); // as the engine turns sprites in software
        engine::sdl::FontHandle font(TTF_OpenFont(engine::TextMetrics::FontFile(false).c_str(), 32));
        std::vector<engine::sdl::TextureHandle> labels;
        std::vector<SDL_FRect> labelRects;
        for (int i = 0; i < TEXTS; ++i) {
            engine::sdl::SurfaceHandle s(TTF_RenderUTF8_Blended(font.get(), Label(i).c_str(), {255, 255, 255, 255}));
            labels.emplace_back(SDL_CreateTextureFromSurface(renderer.get(), s.get()));
            // Each label keeps its rasterised size, so it is copied without scaling. The last of
            // the 20 starts at y = 40 + 60 * 19 = 1180, still inside the 1280 rows.
            labelRects.push_back({20.0f, 40.0f + 60.0f * i, static_cast<float>(s->w), static_cast<float>(s->h)});
        }
        float turn = 0.0f;
        // The benchmark library may call this function several times while it settles on an
        // iteration count. Each call overwrites rawSeconds, so the last one counts.
        rawSeconds = TimedLoop(state, false, [&] {
            turn += 1.0f;
            SDL_SetRenderDrawColor(renderer.get(), 135, 199, 235, 255);
            SDL_RenderClear(renderer.get());
            for (int i = 0; i < SPRITES; ++i) {
                // Five rows of eight: sprite 9 is column 1, row 1, at x = 120, y = 320.
                const SDL_FRect dst{40.0f + 80.0f * (i % 8), 100.0f + 220.0f * (i / 8), SPRITE_SIZE, SPRITE_SIZE * 0.75f};
                SDL_SetTextureColorMod(plane.get(), 255, 255, 255);
                SDL_SetTextureAlphaMod(plane.get(), 255);
                SDL_RenderCopyExF(renderer.get(), plane.get(), nullptr, &dst, turn + 9.0 * i, nullptr, SDL_FLIP_NONE);
            }
            for (int i = 0; i < TEXTS; ++i) {
                SDL_SetTextureColorMod(labels[i].get(), 255, 230, 60);
                SDL_RenderCopyF(renderer.get(), labels[i].get(), nullptr, &labelRects[i]);
            }
            SDL_RenderPresent(renderer.get());
        });
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer.get(), &info);
        state.SetLabel(info.name != nullptr ? info.name : "");
    }
    TTF_Quit();
    SDL_Quit();
}

// A world with the same sprites and texts, drawn through the engine.
struct Scene {
    engine::World world;
    std::vector<engine::GameObject*> planes;

    explicit Scene(const Folder& folder)
    {
        world.GetPlatform().SetScreenSize(WIDTH, HEIGHT);
        auto& eye = world.CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<engine::Camera>(); // half-height 6.4: 100 pixels per unit at 1280
        world.Get<engine::SpriteCatalog>().SetSpriteDirectory((folder.path / "sprites").string());
        for (int i = 0; i < SPRITES; ++i) {
            auto& plane = world.CreateObject("Plane");
            // Centred where the raw frame's rectangles are.
            plane.SetLocalPosition({-2.6f + 0.8f * (i % 8), 4.95f - 2.2f * (i / 8), 0.0f});
            plane.AddComponent<engine::SpriteRenderer>().sprite = "plane";
            planes.push_back(&plane);
        }
        auto& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<engine::RectTransform>().sizeDelta = {WIDTH, HEIGHT};
        canvas.AddComponent<engine::Canvas>();
        for (int i = 0; i < TEXTS; ++i) {
            auto& label = world.CreateObject("Label", &canvas);
            label.SetLocalPosition({20.0f, -40.0f - 60.0f * i, 0.0f});
            auto& rect = label.AddComponent<engine::RectTransform>();
            // Anchored and pivoted at the top left, so the position above counts from that corner
            // with y upwards: label 3 at -40 - 180 = -220 matches the raw y of 220.
            rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 1.0f};
            rect.sizeDelta = {600.0f, 50.0f};
            auto& text = label.AddComponent<engine::Text>();
            text.text = Label(i);
            text.alignment = engine::Text::Align::Left;
            text.color = {1.0f, 0.9f, 0.25f, 1.0f};
        }
    }
    // Sets absolute angles by the raw frame's formula. With 9 degrees between neighbours the 40
    // sprites span 0 to 351, so no two share an angle in a frame.
    void Turn(float turn)
    {
        for (std::size_t i = 0; i < planes.size(); ++i) {
            planes[i]->SetLocalRotation(turn + 9.0f * static_cast<float>(i));
        }
    }
};

// The scene in an engine window, drawn once so that sprites and texts are
// rasterised and cached, as the game's first frame does.
struct EngineBench {
    // Member order matters: folder comes first because scene takes its sprite directory from it,
    // and it is destroyed last, after scene and window.
    Folder folder;
    std::unique_ptr<engine::sdl::Window> window = engine::sdl::Window::Open({WIDTH, HEIGHT, "bench", false});
    Scene scene{folder};
    float turn = 0.0f;

    explicit EngineBench(benchmark::State& state)
    {
        // A constructor cannot return failure, so the null window is the signal, and EngineFrames
        // checks it before looping.
        if (!window) {
            state.SkipWithError("no window");
            return;
        }
        window->Attach(scene.world);
        window->Render(scene.world);
        state.SetLabel(window->RendererName());
    }
};

// Frames of the scene: drawing and presenting only, or whole frames as Run
// does them (events, the world's frame, drawing).
void EngineFrames(benchmark::State& state, bool wholeFrame)
{
    Headless();
    EngineBench bench(state);
    if (!bench.window) {
        return;
    }
    (void)TimedLoop(state, true, [&bench, wholeFrame] {
        // Advance the angle every pass, as the raw loop does, so both sides draw turned sprites
        // and not a repeated still picture.
        bench.scene.Turn(bench.turn += 1.0f);
        if (wholeFrame) {
            bench.window->PumpEvents(bench.scene.world);
            bench.scene.world.Frame(1.0 / 60.0);
        }
        bench.window->Render(bench.scene.world);
    });
}

void BM_EngineRender(benchmark::State& state)
{
    EngineFrames(state, false);
}

void BM_EngineFullFrame(benchmark::State& state)
{
    EngineFrames(state, true);
}

} // namespace

// Benchmarks run in the order they are registered, so the raw one must stay first for the other
// two to have a rawSeconds to compare with.
BENCHMARK(BM_RawSdlFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EngineRender)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EngineFullFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
