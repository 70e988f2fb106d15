/*
 * Seals byte strings with AES-256-GCM and opens them again, under a key derived from a password
 * and the current cipher settings. ForPassword hands out one shared instance per password, so the
 * slow derivation is not repeated until the settings change. Such a change is noticed lazily: the
 * cache compares generation numbers when it is next asked, and empties itself if they differ.
 * Encrypt and Decrypt share one OpenSSL context that keeps the key between calls, so calls on an
 * instance must not overlap. A null context marks a failed setup, and both then return their
 * failure value.
 */
#include "engine/persist/Cipher.h"

#include "engine/core/Log.h"
#include "engine/persist/OpenSslAlgorithms.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

constexpr int KEY_BYTES = 32;

// Lets the cache be searched with a string_view, without building a string.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

using CipherCache = std::unordered_map<std::string, std::shared_ptr<Cipher>, TextHash, std::equal_to<>>;

CipherCache& Cache()
{
    static CipherCache cache;
    return cache;
}

std::uint64_t cacheGeneration = 0;
std::uint64_t derivedUnder = 0; // the settings generation the cached instances were derived under

// The cached instances go once the settings they were derived under are no longer current.
void ForgetIfSettingsChanged()
{
    if (CipherSettingsGeneration() != derivedUnder) {
        derivedUnder = CipherSettingsGeneration();
        Cipher::ClearCache();
    }
}

} // namespace

void Cipher::ContextFree::operator()(EVP_CIPHER_CTX* ctx) const
{
    EVP_CIPHER_CTX_free(ctx);
}

std::shared_ptr<Cipher> Cipher::ForPassword(std::string_view password)
{
    // Must come before the lookup, or a password seen earlier would get an instance keyed under
    // the replaced settings.
    ForgetIfSettingsChanged();
    CipherCache& cache = Cache();
    if (const auto it = cache.find(password); it != cache.end()) {
        return it->second;
    }
    auto cipher = std::make_shared<Cipher>(password, CurrentCipherSettings());
    cache.emplace(std::string(password), cipher);
    return cipher;
}

void Cipher::ClearCache()
{
    // Instances still held through a shared_ptr live on; their holders learn of the change from
    // the generation number.
    Cache().clear();
    ++cacheGeneration;
}

std::uint64_t Cipher::CacheGeneration()
{
    // Without this check a caller asking right after SetCipherSettings would still see the old
    // number, as nothing clears the cache at that moment.
    ForgetIfSettingsChanged();
    return cacheGeneration;
}

Cipher::Cipher(std::string_view password, const CipherSettings& settings)
    : context(EVP_CIPHER_CTX_new())
{
    std::string secret(password);
    secret += settings.keyMaterial;
    std::array<unsigned char, KEY_BYTES> key{};
    const bool derived = PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()),
                             reinterpret_cast<const unsigned char*>(settings.cipherSalt.data()),
                             static_cast<int>(settings.cipherSalt.size()), settings.iterations > 0 ? settings.iterations : 1,
                             Sha256Digest(), KEY_BYTES, key.data())
        == 1;
    // One random draw per instance; Encrypt counts up from it.
    const bool keyed = derived && context
        && EVP_CipherInit_ex(context.get(), Aes256GcmCipher(), nullptr, key.data(), nullptr, 1) == 1
        && RAND_bytes(nextNonce.data(), static_cast<int>(NONCE_BYTES)) == 1;
    // Wiped before the check below, so that success and failure both clear the key and the secret.
    // OPENSSL_cleanse is not optimised away as a plain memset could be.
    OPENSSL_cleanse(key.data(), key.size());
    OPENSSL_cleanse(secret.data(), secret.size());
    if (!keyed) {
        context.reset();
        LogLine("The value cipher could not be set up; enciphered values cannot be read or written.");
    }
}

Cipher::~Cipher() = default;

std::vector<std::uint8_t> Cipher::Encrypt(std::span<const std::uint8_t> plain)
{
    // EVP lengths are int, so the whole sealed value has to fit in one; Decrypt applies the same
    // limit.
    if (!context || plain.size() > static_cast<std::size_t>(INT_MAX) - NONCE_BYTES - TAG_BYTES) {
        return {};
    }
    // Five plain bytes give 33: nonce at 0, body at 12, tag at 17.
    std::vector<std::uint8_t> sealed(NONCE_BYTES + plain.size() + TAG_BYTES);
    std::uint8_t* nonce = sealed.data();
    std::uint8_t* body = nonce + NONCE_BYTES;
    std::uint8_t* tag = body + plain.size();
    // The counter moves on before anything is enciphered, so a failed call uses up its nonce too.
    // A nonce ending in 01 ff seals this value and leaves 02 00 for the next.
    std::copy(nextNonce.begin(), nextNonce.end(), nonce);
    // A 96-bit counter, most significant byte first: unique for 2^96 values.
    for (auto digit = nextNonce.rbegin(); digit != nextNonce.rend() && ++*digit == 0; ++digit) {
    }
    int written = 0;
    int finalWritten = 0;
    // Null cipher and key arguments keep the ones set in the constructor. The tag can be fetched
    // only after Final.
    const bool ok = EVP_CipherInit_ex(context.get(), nullptr, nullptr, nullptr, nonce, 1) == 1
        && (plain.empty()
            || EVP_CipherUpdate(context.get(), body, &written, plain.data(), static_cast<int>(plain.size())) == 1)
        && EVP_CipherFinal_ex(context.get(), body + written, &finalWritten) == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(TAG_BYTES), tag) == 1;
    if (!ok) {
        LogLine("A value could not be enciphered.");
        return {};
    }
    return sealed;
}

void Cipher::Remember(std::span<const std::uint8_t> sealed, std::span<const std::uint8_t> plain)
{
    lastSealed.assign(sealed.begin(), sealed.end());
    lastPlain.assign(plain.begin(), plain.end());
}

std::optional<std::vector<std::uint8_t>> Cipher::Decrypt(std::span<const std::uint8_t> sealed)
{
    if (!context || sealed.size() < NONCE_BYTES + TAG_BYTES || sealed.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::nullopt;
    }
    // A byte-for-byte match includes the tag, and Remember runs only after a tag was verified, so
    // the stored plain bytes need no second check.
    if (!lastSealed.empty() && std::equal(sealed.begin(), sealed.end(), lastSealed.begin(), lastSealed.end())) {
        return lastPlain;
    }
    const std::size_t bodySize = sealed.size() - NONCE_BYTES - TAG_BYTES;
    const std::uint8_t* body = sealed.data() + NONCE_BYTES;
    // The library wants a writable tag; copy it rather than cast away const.
    std::array<std::uint8_t, TAG_BYTES> tag{};
    std::copy_n(body + bodySize, TAG_BYTES, tag.begin());
    std::vector<std::uint8_t> plain(bodySize);
    std::array<std::uint8_t, 16> spare{}; // where Final may write for an empty body
    int written = 0;
    int finalWritten = 0;
    // Final compares the tag, so the tag has to be set first. Until then plain holds unverified
    // bytes, which a failure drops with the vector.
    const bool ok = EVP_CipherInit_ex(context.get(), nullptr, nullptr, nullptr, sealed.data(), 0) == 1
        && (bodySize == 0
            || EVP_CipherUpdate(context.get(), plain.data(), &written, body, static_cast<int>(bodySize)) == 1)
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(TAG_BYTES), tag.data()) == 1
        && EVP_CipherFinal_ex(context.get(), bodySize == 0 ? spare.data() : plain.data() + written, &finalWritten)
            == 1;
    if (!ok) {
        return std::nullopt;
    }
    Remember(sealed, plain);
    return plain;
}

} // namespace engine
