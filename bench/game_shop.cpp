// The shop's refresh on every fixed step, on the real home scene with the
// shop open at its plane tab: sixteen rows, each reading its stored price,
// beside the enciphered reads the refresh cannot avoid.
#include "game/field/HomeController.h"
#include "game/progression/Const.h"
#include "game/progression/PlaneItem.h"
#include "game/progression/ShopDialog.h"
#include "game/state/CurrencyController.h"
#include "game/state/Utils.h"

#include "engine/core/Log.h"

#include "support/Figures.h"
#include "support/HomeBench.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double TARGET_US = 20.0;
constexpr int KINDS = 16;

// The open shop with every plane kind priced in the store, all rows but the
// last available and a balance that affords some of them.
class ShopBench final : public bench::HomeBenchWorld {
public:
    ShopBench() : HomeBenchWorld(4)
    {
        Vantorel::Utils::SetUnlockedPlaneLevel(KINDS);
        Vantorel::CurrencyController::SetBalance(0, 1e6f);
        Vantorel::CurrencyController::SetBalance(2, 10.0f);
        for (int j = 0; j < KINDS; ++j) {
            if (j < Vantorel::Const::RUBY_PLANE_INDEX) {
                Vantorel::Utils::SetPrice(j, Vantorel::Utils::GetPrice(j));
            } else {
                Vantorel::Utils::SetPriceRuby(j, Vantorel::Utils::GetPriceRuby(j));
            }
        }
        home->ShowShopDialog();
        Advance(0.5);
        shop = home->shop;
    }

    Vantorel::ShopDialog* shop = nullptr;
};

void ShopRefreshOfSixteenRows(benchmark::State& state)
{
    ShopBench bench;
    if (bench.shop == nullptr || bench.shop->planeItems.size() != KINDS) {
        state.SkipWithError("the shop has no sixteen plane rows");
        return;
    }
    for (auto _ : state) {
        bench.shop->FixedUpdate();
    }
    benchmark::DoNotOptimize(bench.shop->planeItems.back()->Available());
}
BENCHMARK(ShopRefreshOfSixteenRows)->Unit(benchmark::kMicrosecond);

// What any refresh must read: the best merged level, two balances and every
// row's stored price, each deciphered.
void StoredValuesTheRefreshReads(benchmark::State& state)
{
    ShopBench bench;
    for (auto _ : state) {
        int sum = Vantorel::Utils::GetUnlockedPlaneLevel();
        float balances = Vantorel::CurrencyController::GetBalance(0) + Vantorel::CurrencyController::GetBalance(2);
        for (int j = 0; j < KINDS; ++j) {
            sum += j < Vantorel::Const::RUBY_PLANE_INDEX ? Vantorel::Utils::GetPrice(j) : Vantorel::Utils::GetPriceRuby(j);
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(balances);
    }
}
BENCHMARK(StoredValuesTheRefreshReads)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    engine::PlatformLog().SetEchoToStderr(false);
    return bench::RunAndSummarise(argc, argv, [](const bench::FigureReporter& figures) {
        bench::PrintRatio(figures, "shop refresh on a fixed step (16 plane rows)", "ShopRefreshOfSixteenRows",
                          "StoredValuesTheRefreshReads", 0.0, TARGET_US);
    });
}
