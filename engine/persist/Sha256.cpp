/*
 * Hashes the bytes in one OpenSSL call and spells the digest in hexadecimal; a failed digest gives
 * an empty string.
 */
#include "engine/persist/Sha256.h"

#include "engine/persist/OpenSslAlgorithms.h"

#include <openssl/evp.h>

#include <array>

namespace engine {

std::string Sha256Hex(std::string_view bytes)
{
    constexpr std::string_view HEX = "0123456789abcdef";
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, Sha256Digest(), nullptr) != 1) {
        return {};
    }
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high four bits come first, so byte 0xa7 becomes "a7".
        out += HEX[digest[i] >> 4];
        out += HEX[digest[i] & 0x0f];
    }
    return out;
}

} // namespace engine
