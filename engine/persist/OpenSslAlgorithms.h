#pragma once

#include <openssl/types.h>

namespace engine {

// Algorithms fetched once per process: OpenSSL 3 would otherwise look them
// up on every use, which costs more than hashing or sealing a short value.

// SHA-256.
[[nodiscard]] const EVP_MD* Sha256Digest();

// AES-256-GCM.
[[nodiscard]] const EVP_CIPHER* Aes256GcmCipher();

} // namespace engine
