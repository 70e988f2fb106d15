// The boost, exchange and career panels on the real home scene: what each
// costs on a fixed step while it is open, and one keystroke in the exchange
// input from the keyboard to the refreshed cost text.

#include "game/field/HomeController.h"
#include "game/field/RunSlotManager.h"
#include "game/progression/CareerDialog.h"
#include "game/progression/ExchangeSpeedDialog.h"
#include "game/progression/SpeedButton.h"
#include "game/progression/SpeedX2Dialog.h"
#include "game/progression/StatsInfo.h"
#include "game/state/CurrencyController.h"
#include "game/state/Utils.h"

#include "framework/CUtils.h"

#include "engine/core/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include "support/Figures.h"
#include "support/HomeBench.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using Vantorel::CUtils;
using Vantorel::HomeController;
using Vantorel::Utils;

constexpr int RUBY = 2;

// The home scene with a boost of an hour running and the panel under test open.
class PanelBench final : public bench::HomeBenchWorld {
public:
    PanelBench() : HomeBenchWorld(4, 2, true)
    {
        CUtils::SetActionTime(Utils::SPEED_X2_ACTION, CUtils::GetCurrentTime() + 3600.0);
        Frame();
    }
};

void BoostPanelStep(benchmark::State& state)
{
    PanelBench bench;
    Vantorel::CurrencyController::SetBalance(RUBY, 10.0f);
    bench.home->ShowSpeedX2Dialog();
    auto& dialog = *bench.home->speedX2Dialog;
    for (auto _ : state) {
        dialog.FixedUpdate();
        benchmark::DoNotOptimize(dialog.timer->text.data());
    }
    if (dialog.timer->text != "59:59" && dialog.timer->text != "00:00") {
        state.SkipWithError(("the panel shows " + dialog.timer->text).c_str());
    }
    state.SetLabel("target <= 10 us: time text and bar");
}
BENCHMARK(BoostPanelStep)->Unit(benchmark::kMicrosecond);

void BoostButtonStep(benchmark::State& state)
{
    PanelBench bench;
    auto& button = *bench.home->slotManager->speedBtn;
    if (!button.showTime) {
        state.SkipWithError("the button does not count down");
        return;
    }
    for (auto _ : state) {
        button.FixedUpdate();
        benchmark::DoNotOptimize(button.speedTimeTxt->text.data());
    }
    state.SetLabel("target <= 10 us: the countdown");
}
BENCHMARK(BoostButtonStep)->Unit(benchmark::kMicrosecond);

// Every step here finds the boost changed, the dearest case of the check.
void CareerStatsStep(benchmark::State& state)
{
    PanelBench bench;
    bench.home->ShowCareerDialog();
    auto& stats = *bench.home->career->statsInfo;
    for (auto _ : state) {
        stats.hasSpeedX2 = !stats.hasSpeedX2;
        stats.FixedUpdate();
        benchmark::DoNotOptimize(stats.earningPerSecondTxt->text.data());
    }
    state.SetLabel("target <= 10 us: the boost check with a new earning text");
}
BENCHMARK(CareerStatsStep)->Unit(benchmark::kMicrosecond);

// The stored value every boost refresh reads.
void ReadBoostEndTime(benchmark::State& state)
{
    PanelBench bench;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CUtils::GetActionTime(Utils::SPEED_X2_ACTION));
    }
}
BENCHMARK(ReadBoostEndTime)->Unit(benchmark::kMicrosecond);

// Keystrokes in turn, a digit then a backspace, as the window delivers them:
// the field's rule, its change event, the panel's parse and its cost text.
void TypeIntoExchange(benchmark::State& state)
{
    PanelBench bench;
    bench.home->ShowExchangeDialog();
    auto& ui = bench.world().Get<engine::UiSystem>();
    auto& field = *bench.home->exchangeDialog->amountInput;
    field.ReplaceTyped("1234");
    ui.SetFocus(&field);
    bool digit = true;
    for (auto _ : state) {
        if (digit) {
            ui.TypeText("7");
        } else {
            ui.EraseBack();
        }
        digit = !digit;
        benchmark::DoNotOptimize(bench.home->exchangeDialog->valueTxt->text.data());
    }
    state.SetLabel("target <= 50 us a keystroke, end to end");
}
BENCHMARK(TypeIntoExchange)->Unit(benchmark::kMicrosecond);

// The same keystrokes into a field nobody listens to.
void TypeIntoBareField(benchmark::State& state)
{
    PanelBench bench;
    auto& field = bench.world().CreateObject("BareField").AddComponent<engine::InputField>();
    field.contentType = engine::InputField::ContentType::IntegerNumber;
    field.SetText("1234");
    bool digit = true;
    for (auto _ : state) {
        if (digit) {
            field.Type("7");
        } else {
            field.Backspace();
        }
        digit = !digit;
        benchmark::DoNotOptimize(field.GetText().data());
    }
}
BENCHMARK(TypeIntoBareField)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunAndSummarise(argc, argv, [](const bench::FigureReporter& reporter) {
        bench::PrintRatio(reporter, "boost panel, one fixed step", "BoostPanelStep", "ReadBoostEndTime", 0, 10);
        bench::PrintRatio(reporter, "boost button, one fixed step", "BoostButtonStep", "ReadBoostEndTime", 0, 10);
        bench::PrintRatio(reporter, "career statistics, one fixed step", "CareerStatsStep", "ReadBoostEndTime", 0, 10);
        bench::PrintRatio(reporter, "exchange input, one keystroke", "TypeIntoExchange", "TypeIntoBareField", 0, 50);
    });
}
