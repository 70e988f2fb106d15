// The cost of the enciphering preference facade on the hot path: reading one
// cached key, beside the raw engine steps it cannot avoid, and writing one.
#include "game/state/prefs/CPlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/persist/Base64.h"
#include "engine/persist/Cipher.h"
#include "engine/persist/CipherSettings.h"
#include "engine/persist/PrefStore.h"
#include "engine/persist/Sha256.h"

#include "support/Figures.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// All three benchmarks use this one key, so the facade and the raw steps read the same entry.
constexpr const char* KEY = "plane_price_3";
constexpr double TARGET_NS = 3000.0;
constexpr double TARGET_RATIO = 3.0;

// One store in a temp folder for the whole run, bound with the cipher on.
class BenchStore final {
public:
    BenchStore()
    {
        // mkdtemp replaces the six X characters in place, which is why the path is held in a
        // writable string. When it fails, dir stays empty and the destructor removes no folder.
        std::string pattern = (std::filesystem::temp_directory_path() / "skyfleet-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            dir = pattern;
        }
        store = engine::PrefStore::Open(dir / "prefs.db");
        Vantorel::CPlayerPrefs::Bind(store.get());
        // The cipher is switched on before the first write, because the raw read expects
        // enciphered Base64 text under the key.
        Vantorel::CPlayerPrefs::useRijndael(true);
        Vantorel::CPlayerPrefs::SetInt(KEY, 10800);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;
    ~BenchStore()
    {
        // The facade is unbound first, so it never keeps a pointer to a closed store, and the
        // store closes before its folder goes. The error code keeps a failed removal from throwing
        // out of the destructor.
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
    // Built on the first call, which comes from a running benchmark, and destroyed at program
    // exit.
    static BenchStore shared;
    return shared;
}

// What any enciphered read must do: fetch, decode, decipher (cipher in hand).
void BM_RawPrimitiveRead(benchmark::State& state)
{
    auto& store = Shared().Store();
    // The password is the hex SHA-256 of the key name followed by the salt in decimal. It is
    // derived once, outside the loop, so the figure holds no key derivation.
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
    // Called only for its effect: it binds the store if no earlier benchmark has.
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
        // The value grows by one each round, so no write repeats the number before it.
        Vantorel::CPlayerPrefs::SetInt(KEY, ++value);
    }
    // Puts back the starting number for whichever read runs next.
    Vantorel::CPlayerPrefs::SetInt(KEY, 10800);
}
BENCHMARK(BM_SetIntEnciphered);

} // namespace

int main(int argc, char** argv)
{
    engine::PlatformLog().SetEchoToStderr(false);
    return bench::RunAndSummarise(argc, argv, [](const bench::FigureReporter& figures) {
        // The time limit is passed in microseconds: 3000 ns / 1000 = 3.
        bench::PrintRatio(figures, "CPlayerPrefs::GetInt (enciphered, cached key)", "BM_GetIntEnciphered",
                          "BM_RawPrimitiveRead", TARGET_RATIO, TARGET_NS / 1000.0);
    });
}
