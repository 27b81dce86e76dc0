/*
 * Computes digests, keyed digests and random bytes through OpenSSL's one-shot calls, so no state
 * survives from one call to the next.
 */
#include "engine/net/Digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

namespace Engine {

Digest::Bytes Digest::Sha256(std::string_view data) {
    Bytes digest{};
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr);
    return digest;
}

Digest::Bytes Digest::HmacSha256(std::string_view key, std::string_view message) {
    Bytes digest{};
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
         message.size(), digest.data(), &length);
    return digest;
}

// RAND_bytes gives 1 on success and 0 or -1 on failure, hence the comparison with 1; after false,
// out holds nothing to use.
bool Digest::RandomBytes(unsigned char* out, std::size_t count) { return RAND_bytes(out, static_cast<int>(count)) == 1; }

} // namespace Engine
