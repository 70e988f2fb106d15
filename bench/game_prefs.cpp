// The cost of the enciphering preference facade on the hot path: reading one
// cached key, beside the raw engine steps it cannot avoid, and writing one.
#include "game/state/CPlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/persist/Base64.h"
#include "engine/persist/Cipher.h"
#include "engine/persist/CipherSettings.h"
#include "engine/persist/PrefStore.h"
#include "engine/persist/Sha256.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* KEY = "plane_price_3";
constexpr double TARGET_NS = 3000.0;
constexpr double TARGET_RATIO = 3.0;

// One store in a temp folder for the whole run, bound with the cipher on.
class BenchStore final {
public:
    BenchStore()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "skyfleet-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            dir = pattern;
        }
        store = engine::PrefStore::Open(dir / "prefs.db");
        Vantorel::CPlayerPrefs::Bind(store.get());
        Vantorel::CPlayerPrefs::useRijndael(true);
        Vantorel::CPlayerPrefs::SetInt(KEY, 10800);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;
    ~BenchStore()
    {
        Vantorel::CPlayerPrefs::Bind(nullptr);
        store.reset();
        std::error_code ignored;
        if (!dir.empty()) {
            std::filesystem::remove_all(dir, ignored);
        }
    }
    engine::PrefStore& Store() { return *store; }

private:
    std::filesystem::path dir;
    std::unique_ptr<engine::PrefStore> store;
};

BenchStore& Shared()
{
    static BenchStore shared;
    return shared;
}

// What any enciphered read must do: fetch, decode, decipher (cipher in hand).
void BM_RawPrimitiveRead(benchmark::State& state)
{
    auto& store = Shared().Store();
    const auto cipher = engine::Cipher::ForPassword(
        engine::Sha256Hex(std::string(KEY) + std::to_string(engine::CurrentCipherSettings().preferenceSalt)));
    for (auto _ : state) {
        const auto text = store.GetString(KEY);
        const auto sealed = engine::Base64Decode(*text);
        auto plain = cipher->Decrypt(*sealed);
        benchmark::DoNotOptimize(plain);
    }
}
BENCHMARK(BM_RawPrimitiveRead);

void BM_GetIntEnciphered(benchmark::State& state)
{
    Shared();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Vantorel::CPlayerPrefs::GetInt(KEY, 0));
    }
}
BENCHMARK(BM_GetIntEnciphered);

void BM_SetIntEnciphered(benchmark::State& state)
{
    Shared();
    int value = 0;
    for (auto _ : state) {
        Vantorel::CPlayerPrefs::SetInt(KEY, ++value);
    }
    Vantorel::CPlayerPrefs::SetInt(KEY, 10800);
}
BENCHMARK(BM_SetIntEnciphered);

// Keeps each benchmark's time per iteration for the ratio line.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs) {
            nanoseconds[run.benchmark_name()] = run.GetAdjustedRealTime() * ToNanoseconds(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    [[nodiscard]] double Of(const std::string& name) const
    {
        const auto it = nanoseconds.find(name);
        return it == nanoseconds.end() ? 0.0 : it->second;
    }

private:
    static double ToNanoseconds(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kSecond: return 1e9;
        case benchmark::kMillisecond: return 1e6;
        case benchmark::kMicrosecond: return 1e3;
        default: return 1.0;
        }
    }
    std::map<std::string, double> nanoseconds;
};

} // namespace

int main(int argc, char** argv)
{
    engine::PlatformLog().SetEchoToStderr(false);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double facade = reporter.Of("BM_GetIntEnciphered");
    const double primitive = reporter.Of("BM_RawPrimitiveRead");
    if (facade > 0.0 && primitive > 0.0) {
        const double ratio = facade / primitive;
        std::printf("GetInt (enciphered, cached key): %.0f ns, %.2fx the raw read (%.0f ns); "
                    "target <= %.0f ns and <= %.1fx: %s\n",
                    facade, ratio, primitive, TARGET_NS, TARGET_RATIO,
                    facade <= TARGET_NS && ratio <= TARGET_RATIO ? "met" : "MISSED");
    }
    benchmark::Shutdown();
    return 0;
}
