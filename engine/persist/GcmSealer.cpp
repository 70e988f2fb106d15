/*
 * Seals with AES-256-GCM directly through the processor's AES and carry-less multiply
 * instructions. ForKey checks the processor, then expands the key and derives the hash key once;
 * Seal reuses both and changes nothing in the object. Each call enciphers in counter mode and
 * hashes the ciphertext in the same pass, writing body and tag to the caller's buffers. On other
 * platforms or processors ForKey returns null, so callers need another way to seal.
 */
#include "engine/persist/GcmSealer.h"

#include <openssl/crypto.h>

#include <cstring>
#include <utility>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// Left undefined elsewhere, where the #if below reads it as 0 and picks the stubs.
#define SKYFLEET_GCM_SEALER 1
#endif

namespace engine {

#if SKYFLEET_GCM_SEALER

struct GcmSealer::Keys {
    __m128i round[15]; // the expanded AES-256 key
    __m128i hash;      // H = E(K, 0), bytes reversed as the multiply wants it
};

namespace {

// Lets single functions use these instructions while the rest of the program is built without
// them. Such code may run only after Supported has returned true.
#define SEALER_TARGET __attribute__((target("aes,pclmul,sse4.1,ssse3")))

SEALER_TARGET __m128i Reversed(__m128i block)
{
    return _mm_shuffle_epi8(block, _mm_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
}

// One step of the AES-256 schedule: the word before, shifted in three times.
SEALER_TARGET __m128i NextKey(__m128i key, __m128i assist)
{
    // Words a, b, c, d become a, a^b, a^b^c, a^b^c^d after the three steps; the assist word is
    // then mixed into all four.
    key = _mm_xor_si128(key, _mm_slli_si128(key, 4));
    key = _mm_xor_si128(key, _mm_slli_si128(key, 4));
    key = _mm_xor_si128(key, _mm_slli_si128(key, 4));
    return _mm_xor_si128(key, assist);
}

// The round constant is a template argument because the instruction takes it as an immediate.
template <int RCON>
SEALER_TARGET void ExpandPair(__m128i* k, int i)
{
    // 0xff spreads the rotated, substituted last word with the round constant; 0xaa below spreads
    // the one that is substituted only, as AES-256 wants for every other round key.
    k[i] = NextKey(k[i - 2], _mm_shuffle_epi32(_mm_aeskeygenassist_si128(k[i - 1], RCON), 0xff));
    // The array has 15 round keys, so the last call, with i = 14, must not write k[15].
    if (i + 1 < 15) {
        k[i + 1] = NextKey(k[i - 1], _mm_shuffle_epi32(_mm_aeskeygenassist_si128(k[i], 0x00), 0xaa));
    }
}

SEALER_TARGET void Expand(const std::uint8_t* key, __m128i* k)
{
    k[0] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(key));
    k[1] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(key + 16));
    // Each call reads the two round keys before its own, so the order matters.
    ExpandPair<0x01>(k, 2);
    ExpandPair<0x02>(k, 4);
    ExpandPair<0x04>(k, 6);
    ExpandPair<0x08>(k, 8);
    ExpandPair<0x10>(k, 10);
    ExpandPair<0x20>(k, 12);
    ExpandPair<0x40>(k, 14);
}

SEALER_TARGET __m128i EncryptBlock(const __m128i* k, __m128i block)
{
    block = _mm_xor_si128(block, k[0]);
    for (int r = 1; r < 14; ++r) {
        block = _mm_aesenc_si128(block, k[r]);
    }
    return _mm_aesenclast_si128(block, k[14]);
}

// a * b in GF(2^128) as GCM defines it, both with their bytes reversed: the
// carry-less product, shifted left a bit (the field's bits run the other
// way), then reduced by x^128 + x^7 + x^2 + x + 1.
SEALER_TARGET __m128i Multiply(__m128i a, __m128i b)
{
    // Four 64-bit products make up the 256-bit one; the two middle ones straddle the halves and
    // are split between low and high.
    __m128i low = _mm_clmulepi64_si128(a, b, 0x00);
    __m128i middle = _mm_xor_si128(_mm_clmulepi64_si128(a, b, 0x10), _mm_clmulepi64_si128(a, b, 0x01));
    __m128i high = _mm_clmulepi64_si128(a, b, 0x11);
    low = _mm_xor_si128(low, _mm_slli_si128(middle, 8));
    high = _mm_xor_si128(high, _mm_srli_si128(middle, 8));

    // No instruction shifts the whole register by a bit, so the top bit of each 32-bit lane is
    // carried into the next, and that of low's last lane into high.
    const __m128i lowCarry = _mm_srli_epi32(low, 31);
    const __m128i highCarry = _mm_srli_epi32(high, 31);
    low = _mm_or_si128(_mm_slli_epi32(low, 1), _mm_slli_si128(lowCarry, 4));
    high = _mm_or_si128(_mm_or_si128(_mm_slli_epi32(high, 1), _mm_slli_si128(highCarry, 4)),
                        _mm_srli_si128(lowCarry, 12));

    // The reduction folds low into high in two phases: left shifts by 31, 30 and 25 first, then
    // right shifts by 1, 2 and 7. The part of the first fold that does not fit in low is kept in
    // foldRest for the second.
    __m128i fold = _mm_xor_si128(_mm_xor_si128(_mm_slli_epi32(low, 31), _mm_slli_epi32(low, 30)), _mm_slli_epi32(low, 25));
    const __m128i foldRest = _mm_srli_si128(fold, 4);
    low = _mm_xor_si128(low, _mm_slli_si128(fold, 12));
    __m128i back = _mm_xor_si128(_mm_xor_si128(_mm_srli_epi32(low, 1), _mm_srli_epi32(low, 2)), _mm_srli_epi32(low, 7));
    back = _mm_xor_si128(back, foldRest);
    return _mm_xor_si128(high, _mm_xor_si128(low, back));
}

SEALER_TARGET void SealWith(const GcmSealer::Keys& keys, const std::uint8_t* nonce, const std::uint8_t* plain,
                            std::size_t size, std::uint8_t* body, std::uint8_t* tag)
{
    std::uint8_t counterBytes[16] = {};
    std::memcpy(counterBytes, nonce, GcmSealer::NONCE_BYTES);
    // Counter value 1 is reserved for masking the tag; the text starts at 2 because the loop
    // increments before use. Twenty bytes use counters 2 and 3, the second for 4 bytes.
    counterBytes[15] = 1;
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(counterBytes));
    __m128i sum = _mm_setzero_si128();
    std::uint32_t counter = 1;
    for (std::size_t at = 0; at < size; at += 16) {
        // The counter fills the last four bytes, most significant first, hence the byte swap.
        const __m128i block = _mm_insert_epi32(first, static_cast<int>(__builtin_bswap32(++counter)), 3);
        const __m128i stream = EncryptBlock(keys.round, block);
        const std::size_t length = size - at < 16 ? size - at : 16;
        __m128i sealed;
        if (length == 16) {
            sealed = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(plain + at)), stream);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(body + at), sealed);
        } else {
            // The last, partial block: the ciphertext is padded with zeros for the hash.
            std::uint8_t part[16] = {};
            std::memcpy(part, plain + at, length);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(part),
                             _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(part)), stream));
            // The XOR left key stream behind the text, which must be cleared before the block is
            // hashed.
            std::memset(part + length, 0, 16 - length);
            std::memcpy(body + at, part, length);
            sealed = _mm_loadu_si128(reinterpret_cast<const __m128i*>(part));
        }
        sum = Multiply(_mm_xor_si128(sum, Reversed(sealed)), keys.hash);
    }
    // The lengths in bits (no associated data), already in the reversed order.
    sum = Multiply(_mm_xor_si128(sum, _mm_set_epi64x(0, static_cast<long long>(size * 8))), keys.hash);
    const __m128i mask = EncryptBlock(keys.round, first);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(tag), _mm_xor_si128(Reversed(sum), mask));
}

SEALER_TARGET void Prepare(const std::uint8_t* key, GcmSealer::Keys& keys)
{
    Expand(key, keys.round);
    // Needs the expanded round keys, so Expand has to run first.
    keys.hash = Reversed(EncryptBlock(keys.round, _mm_setzero_si128()));
}

bool Supported()
{
    return __builtin_cpu_supports("aes") && __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1")
        && __builtin_cpu_supports("ssse3");
}

} // namespace

std::unique_ptr<GcmSealer> GcmSealer::ForKey(std::span<const std::uint8_t, KEY_BYTES> key)
{
    if (!Supported()) {
        return nullptr;
    }
    auto keys = std::make_unique<Keys>();
    Prepare(key.data(), *keys);
    return std::unique_ptr<GcmSealer>(new GcmSealer(std::move(keys)));
}

// The body must have room for plain.size() bytes; an empty plain writes the tag alone. The nonce
// is not written out, and the caller must not repeat one under the same key.
void GcmSealer::Seal(std::span<const std::uint8_t, NONCE_BYTES> nonce, std::span<const std::uint8_t> plain,
                     std::uint8_t* body, std::span<std::uint8_t, TAG_BYTES> tag) const
{
    SealWith(*keys, nonce.data(), plain.data(), plain.size(), body, tag.data());
}

#else

struct GcmSealer::Keys {};

std::unique_ptr<GcmSealer> GcmSealer::ForKey(std::span<const std::uint8_t, KEY_BYTES> /*key*/)
{
    return nullptr;
}

// Here only so that the class links; ForKey gives out no instance on this platform.
void GcmSealer::Seal(std::span<const std::uint8_t, NONCE_BYTES>, std::span<const std::uint8_t>, std::uint8_t*,
                     std::span<std::uint8_t, TAG_BYTES>) const
{
}

#endif

GcmSealer::GcmSealer(std::unique_ptr<Keys> k) : keys(std::move(k)) {}

// Wipes the round keys and the hash key before the memory is released. Defined here because Keys
// is complete only in this file.
GcmSealer::~GcmSealer()
{
    OPENSSL_cleanse(keys.get(), sizeof(Keys));
}

} // namespace engine
