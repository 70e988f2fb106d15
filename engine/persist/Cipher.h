#pragma once

#include "engine/persist/CipherSettings.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

struct evp_cipher_ctx_st;

namespace engine {

// AES-256-GCM with a key derived from a password. A sealed value is
// nonce (12 bytes) || ciphertext || tag (16 bytes). One instance serves one
// thread at a time; the game uses it on the main thread only.
class Cipher final {
public:
    static constexpr std::size_t NONCE_BYTES = 12;
    static constexpr std::size_t TAG_BYTES = 16;

    // The instance for this password, derived once with the current settings
    // and cached for the life of the process (or until the settings change).
    [[nodiscard]] static std::shared_ptr<Cipher> ForPassword(std::string_view password);

    // Forgets every cached instance.
    static void ClearCache();
    // Moves on with every ClearCache: an instance kept from an earlier
    // generation may seal under a key no longer current.
    [[nodiscard]] static std::uint64_t CacheGeneration();

    // Derives the key: PBKDF2-HMAC-SHA256(password + keyMaterial, cipherSalt,
    // iterations). Use ForPassword(); public only for std::make_shared.
    Cipher(std::string_view password, const CipherSettings& settings);
    ~Cipher();

    Cipher(const Cipher&) = delete;
    Cipher& operator=(const Cipher&) = delete;

    // Seals the bytes under a nonce never used with this key: a random start
    // per instance, counted up per value. Empty only if the crypto library
    // fails (logged).
    [[nodiscard]] std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> plain);

    // The plain bytes, or nullopt for anything truncated, altered or sealed
    // under another key. The value last opened is remembered, so opening it
    // again costs no deciphering. (What was just sealed is not: the caller
    // keeps the text it sealed, and copying every sealed value cost more.)
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> Decrypt(std::span<const std::uint8_t> sealed);

private:
    struct ContextFree {
        void operator()(evp_cipher_ctx_st* context) const;
    };
    void Remember(std::span<const std::uint8_t> sealed, std::span<const std::uint8_t> plain);

    // Keyed once; each call only sets the direction and the nonce.
    std::unique_ptr<evp_cipher_ctx_st, ContextFree> context;
    std::array<std::uint8_t, NONCE_BYTES> nextNonce{};
    std::vector<std::uint8_t> lastSealed;
    std::vector<std::uint8_t> lastPlain;
};

} // namespace engine
