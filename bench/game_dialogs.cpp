// Framework dialogs: opening and closing one (the copy of its template, the
// start of its show animation, the overlay, and the frames that start and
// remove it), against copying and removing the same template with those
// frames but without the dialog system;
// a busy home frame with a dialog open and animating, and with the shop open
// over the dimmed field, against the same frame without them; and the heap
// allocations of one floating "+N" from its start to its end.

#include "scenes/SceneFiles.h"

#include "framework/dialog/Dialog.h"
#include "framework/dialog/DialogController.h"

#include "game/field/HomeController.h"
#include "game/field/RunSlotManager.h"
#include "game/progression/FloatingNumbers.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/persist/StoreFlusher.h"
#include "engine/ui/SpriteRenderer.h"

#include "support/Figures.h"
#include "support/HomeBench.h"

#include "tests/support/GameTestWorld.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {

// Heap allocations made while `counting` is on, in this program.
std::atomic<bool> counting{false};
std::atomic<long long> allocations{0};

} // namespace

// The replacements pair malloc with free themselves; GCC, seeing the
// standard names, takes the pair for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

namespace {

using Vantorel::DialogController;
using Vantorel::DialogShow;
using Vantorel::DialogType;

constexpr int FULL_GRID = 12;
constexpr int FULL_RUNWAY = 10;

// The home scene with every place full and the runway flying, and the
// dialog system the persistent root object carries.
class DialogBench final : public bench::HomeBenchWorld {
public:
    DialogBench() : HomeBenchWorld(FULL_GRID, FULL_RUNWAY, true)
    {
        if (DialogController::instance == nullptr) {
            scenes::LoadTemplateFile(world(), "dialog_system");
        }
        FillGridAndRunway();
    }
    [[nodiscard]] static DialogController& Dialogs() { return *DialogController::instance; }
};

// The dialog system alone, as the title scene holds it.
class BareDialogBench final : public GameTestWorld {
public:
    BareDialogBench()
    {
        scenes::LoadTemplateFile(world(), "dialog_system");
        Frame();
    }
};

void OpenAndCloseDialog(benchmark::State& state)
{
    BareDialogBench bench;
    auto& dialogs = DialogBench::Dialogs();
    for (auto _ : state) {
        dialogs.ShowDialog(DialogType::Pause, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
        bench.Frame(); // the show animation starts
        dialogs.CloseCurrentDialog();
        bench.Frame(); // the copy goes
    }
    if (dialogs.IsDialogShowing()) {
        state.SkipWithError("a dialog stayed open");
    }
    state.SetLabel("target <= 300 us to open and close the pause dialog");
}
BENCHMARK(OpenAndCloseDialog)->Unit(benchmark::kMicrosecond);

// The primitive: copying the same template and removing the copy.
void CopyAndRemoveTemplate(benchmark::State& state)
{
    BareDialogBench bench;
    const auto& original = DialogBench::Dialogs().baseDialogs[static_cast<std::size_t>(DialogType::Pause)]->Object();
    for (auto _ : state) {
        auto& copy = bench.world().Instantiate(original, {}, 0.0f, nullptr);
        bench.Frame();
        bench.world().Destroy(copy);
        bench.Frame();
    }
}
BENCHMARK(CopyAndRemoveTemplate)->Unit(benchmark::kMicrosecond);

// Busy frames, a dozen per iteration; with a dialog, its show animation (18
// frames long) is started before each dozen, so it runs through all of them.
// Only the frames are timed, by the loop's own clock. The store stays off the
// disk meanwhile: its writes, and the sync of its log about every 66 000
// frames, take what the disk and the machine's other programs make them, and
// swamped a difference of a few per cent.
enum class Open { Nothing, Dialog, Shop };

void HomeFrame(benchmark::State& state, Open open)
{
    constexpr int FRAMES = 12;
    const bool withDialog = open == Open::Dialog;
    DialogBench bench;
    Vantorel::Dialog* dialog = nullptr;
    if (open == Open::Shop) {
        Vantorel::HomeController::instance->ShowShopDialog();
    }
    if (withDialog) {
        DialogBench::Dialogs().ShowDialog(DialogType::Pause, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
        dialog = DialogBench::Dialogs().current;
    }
    bench.world().Get<engine::StoreFlusher>().Attach(nullptr);
    for (auto _ : state) {
        if (dialog != nullptr) {
            dialog->anim->Play("Show");
        }
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < FRAMES; ++i) {
            bench.Frame();
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    bench.world().Get<engine::StoreFlusher>().Attach(&bench.prefs());
    if (withDialog && !dialog->anim->IsInState("Show")) {
        state.SkipWithError("the show animation did not run through the frames");
    }
    state.SetLabel(open == Open::Dialog ? "12 frames, the pause dialog open, its show animation running"
                   : open == Open::Shop ? "12 frames, the shop open over the dimmed field, its rows refreshed"
                                        : "12 frames, no dialog");
}
void HomeFrameWithoutDialog(benchmark::State& state) { HomeFrame(state, Open::Nothing); }
void HomeFrameWithDialog(benchmark::State& state) { HomeFrame(state, Open::Dialog); }
void HomeFrameWithShop(benchmark::State& state) { HomeFrame(state, Open::Shop); }
// A fixed count, so that both run the same 18 000 frames of the same game
// from the same start (with counts of their own they met different laps and
// payouts); their repetitions are interleaved, so a busy spell on the machine
// hits both alike.
constexpr int HOME_BLOCKS = 1500;
BENCHMARK(HomeFrameWithoutDialog)->UseManualTime()->Iterations(HOME_BLOCKS)->Repetitions(15)->Unit(benchmark::kMicrosecond);
BENCHMARK(HomeFrameWithDialog)->UseManualTime()->Iterations(HOME_BLOCKS)->Repetitions(15)->Unit(benchmark::kMicrosecond);
BENCHMARK(HomeFrameWithShop)->UseManualTime()->Iterations(HOME_BLOCKS)->Repetitions(15)->Unit(benchmark::kMicrosecond);

// One lap's "+N" at the finish, then its whole rise (a second of frames),
// with the heap allocations counted over both: the texts are a pool made
// when the scene starts, and a shortened number fits a string's own buffer.
void FloatingNumberOfALap(benchmark::State& state)
{
    constexpr int RISE_FRAMES = 60;
    DialogBench bench;
    auto* floating = Vantorel::FloatingNumbers::instance;
    const auto* goal = Vantorel::HomeController::instance->slotManager->goal;
    if (floating == nullptr || goal == nullptr) {
        state.SkipWithError("the home scene has no floating numbers or no finish");
        return;
    }
    const engine::Vec3 finish = goal->Object().Position();
    long long amount = 388800;
    // Each text of the pool once, as a few laps into the game: the first
    // showing of each lets the engine's lists of live texts grow to hold them.
    for (std::size_t i = 0; i <= floating->Items().size(); ++i) {
        floating->ShowAtWorld(finish, amount);
    }
    allocations = 0;
    for (auto _ : state) {
        counting = true;
        floating->ShowAtWorld(finish, amount);
        for (int i = 0; i < RISE_FRAMES; ++i) {
            floating->Update();
        }
        counting = false;
        amount += 1111;
    }
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(allocations.load()),
                                                       benchmark::Counter::kAvgIterations);
    state.SetLabel("show \"+388.8K\" and its 60 frames of rise");
}
BENCHMARK(FloatingNumberOfALap)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    // Interleaved unless the command line says otherwise (a later flag wins).
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    args.insert(args.begin() + (argc > 0 ? 1 : 0), interleave.data());
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    return bench::RunAndSummarise(count, args.data(), [](const bench::FigureReporter& reporter) {
        bench::PrintRatio(reporter, "open and close a dialog", "OpenAndCloseDialog", "CopyAndRemoveTemplate", 0.0,
                          300.0);
        bench::PrintRatio(reporter, "home frame with a dialog open", "HomeFrameWithDialog", "HomeFrameWithoutDialog",
                          1.10, 0.0);
        bench::PrintRatio(reporter, "home frame with the shop open", "HomeFrameWithShop", "HomeFrameWithoutDialog",
                          1.10, 0.0);
        bench::PrintTarget("heap allocations of one lap's \"+N\"",
                           reporter.Counter("FloatingNumberOfALap", "allocations"), 0.0, "allocations");
    });
}
