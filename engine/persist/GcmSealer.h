#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace engine {

// AES-256-GCM sealing (no associated data, a 12-byte nonce) on the
// processor's AES and carry-less multiply instructions. The crypto library
// spends some 2 800 instructions on the calls around a short value, and the
// game seals two or three values a lap; this is the same cipher without them.
class GcmSealer final {
public:
    static constexpr std::size_t KEY_BYTES = 32;
    static constexpr std::size_t NONCE_BYTES = 12;
    static constexpr std::size_t TAG_BYTES = 16;

    // A sealer for the key, or nullptr on a processor (or build) without the
    // instructions: the caller then seals through the crypto library.
    [[nodiscard]] static std::unique_ptr<GcmSealer> ForKey(std::span<const std::uint8_t, KEY_BYTES> key);

    // Wipes the expanded key.
    ~GcmSealer();

    GcmSealer(const GcmSealer&) = delete;
    GcmSealer& operator=(const GcmSealer&) = delete;

    // Writes plain.size() bytes of ciphertext to body and the tag to tag, as
    // AES-256-GCM gives them for this key and nonce.
    void Seal(std::span<const std::uint8_t, NONCE_BYTES> nonce, std::span<const std::uint8_t> plain, std::uint8_t* body,
              std::span<std::uint8_t, TAG_BYTES> tag) const;

    struct Keys;

private:
    explicit GcmSealer(std::unique_ptr<Keys> keys);
    std::unique_ptr<Keys> keys;
};

} // namespace engine
