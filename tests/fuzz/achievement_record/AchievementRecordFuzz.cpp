// A stored achievement record in any state is read leniently, and the record
// the store writes for it reads back as the same achievement.
#include "framework/achievements/Achievements.h"

#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::PlatformLog().SetEchoToStderr(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Vantorel::Achievement read = Vantorel::Achievements::ParseAchievement(text);
    if (!(Vantorel::Achievements::ParseAchievement(Vantorel::Achievements::ToRecord(read)) == read)) {
        std::abort();
    }
    engine::PlatformLog().Clear();
    return 0;
}
