// The way back from a stored value to the game's number or text, on values no
// one wrote: Base64, the cipher's authentication, UTF-16 and the facade's
// readers. A damaged value reads as absent (the default), never as a crash
// and never as something else; what is written reads back exactly.
#include "game/state/prefs/CPlayerPrefs.h"

#include "fuzz/support/FuzzStore.h"

#include "engine/core/Log.h"
#include "engine/persist/Base64.h"
#include "engine/persist/Cipher.h"
#include "engine/persist/PrefStore.h"
#include "engine/persist/Utf16Le.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Vantorel::CPlayerPrefs;

constexpr const char* KEY = "coin";
constexpr const char* PASSWORD = "fuzz password";

void Require(bool holds)
{
    if (!holds) {
        std::abort();
    }
}

std::span<const std::uint8_t> Bytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A stored text read through every reader of the facade.
void ReadStored(std::string_view stored)
{
    fuzz::BoundStore().SetString(KEY, std::string(stored));
    (void)CPlayerPrefs::GetInt(KEY, -1);
    (void)CPlayerPrefs::GetLong(KEY, -1);
    (void)CPlayerPrefs::GetFloat(KEY, -1.0f);
    (void)CPlayerPrefs::GetBool(KEY, false);
    (void)CPlayerPrefs::GetDouble(KEY, -1.0);
    (void)CPlayerPrefs::GetString(KEY, "<default>");
    if (const auto sealed = engine::Base64Decode(stored)) {
        Require(engine::Base64Encode(*sealed) == stored); // only the canonical text decodes
    }
}

// Any text written through the facade reads back as written (ill-formed
// UTF-8 as U+FFFD, as the encoding promises).
void RoundTrip(std::string_view text)
{
    const auto once = engine::DecodeUtf16Le(engine::EncodeUtf16Le(text));
    Require(once.has_value());
    CPlayerPrefs::SetString(KEY, std::string(text));
    Require(CPlayerPrefs::GetString(KEY, "<default>") == *once);
}

// A sealed value with one byte changed never deciphers, and the facade
// reads it as absent.
void Tampered(std::string_view input)
{
    auto cipher = engine::Cipher::ForPassword(PASSWORD);
    std::vector<std::uint8_t> sealed = cipher->Encrypt(Bytes("5000"));
    Require(!sealed.empty());
    if (input.size() < 2 || input[1] == 0) {
        return;
    }
    sealed[static_cast<unsigned char>(input[0]) % sealed.size()] ^= static_cast<std::uint8_t>(input[1]);
    Require(!cipher->Decrypt(sealed).has_value());
    fuzz::BoundStore().SetString(KEY, engine::Base64Encode(sealed));
    Require(CPlayerPrefs::GetInt(KEY, -1) == -1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    fuzz::BoundStore();
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
        ReadStored(rest);
        break;
    case 1:
        RoundTrip(rest);
        break;
    default:
        Tampered(rest);
        break;
    }
    engine::PlatformLog().Clear();
    return 0;
}
