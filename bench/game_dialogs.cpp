// Framework dialogs: opening and closing one (the copy of its template, the
// start of its show animation, the overlay, and the frames that start and
// remove it), against copying and removing the same template with those
// frames but without the dialog system;
// and a busy home frame with a dialog open and animating, against the same
// frame without it.

#include "scenes/SceneFiles.h"

#include "framework/dialog/Dialog.h"
#include "framework/dialog/DialogController.h"

#include "game/field/HomeController.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

#include "support/Figures.h"
#include "support/HomeBench.h"

#include "tests/support/GameTestWorld.h"

#include <benchmark/benchmark.h>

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

// One busy frame; with a dialog, its show animation is kept running.
void HomeFrame(benchmark::State& state, bool withDialog)
{
    DialogBench bench;
    Vantorel::Dialog* dialog = nullptr;
    if (withDialog) {
        DialogBench::Dialogs().ShowDialog(DialogType::Pause, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
        dialog = DialogBench::Dialogs().current;
    }
    int frames = 0;
    for (auto _ : state) {
        bench.Frame();
        if (++frames % 12 == 0) {
            // Both loops pause alike, so the comparison stays fair.
            state.PauseTiming();
            if (dialog != nullptr) {
                dialog->anim->Play("Show");
            }
            state.ResumeTiming();
        }
    }
    state.SetLabel(withDialog ? "the pause dialog open, its show animation running" : "no dialog");
}
void HomeFrameWithoutDialog(benchmark::State& state) { HomeFrame(state, false); }
void HomeFrameWithDialog(benchmark::State& state) { HomeFrame(state, true); }
BENCHMARK(HomeFrameWithoutDialog)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(HomeFrameWithDialog)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunAndSummarise(argc, argv, [](const bench::FigureReporter& reporter) {
        bench::PrintRatio(reporter, "open and close a dialog", "OpenAndCloseDialog", "CopyAndRemoveTemplate", 0.0,
                          300.0);
        bench::PrintRatio(reporter, "home frame with a dialog open", "HomeFrameWithDialog", "HomeFrameWithoutDialog",
                          1.10, 0.0);
    });
}
