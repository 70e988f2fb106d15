/*
 * Fetches each algorithm on its first call and keeps it until process exit, so callers borrow the
 * pointer and must not free it.
 */
#include "engine/persist/OpenSslAlgorithms.h"

#include <openssl/evp.h>

#include <memory>

namespace engine {
namespace {

struct DigestFree {
    void operator()(EVP_MD* md) const { EVP_MD_free(md); }
};

struct CipherFree {
    void operator()(EVP_CIPHER* cipher) const { EVP_CIPHER_free(cipher); }
};

} // namespace

const EVP_MD* Sha256Digest()
{
    // A failed fetch is not retried: later calls keep returning EVP_sha256().
    static const std::unique_ptr<EVP_MD, DigestFree> fetched(EVP_MD_fetch(nullptr, "SHA256", nullptr));
    return fetched ? fetched.get() : EVP_sha256();
}

const EVP_CIPHER* Aes256GcmCipher()
{
    static const std::unique_ptr<EVP_CIPHER, CipherFree> fetched(EVP_CIPHER_fetch(nullptr, "AES-256-GCM", nullptr));
    return fetched ? fetched.get() : EVP_aes_256_gcm();
}

} // namespace engine
