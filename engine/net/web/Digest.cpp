/*
 * Forwards digests to the engine's own synchronous Sha256 and random bytes to getentropy; the
 * qualified Engine::Sha256 is needed because Digest::Sha256 hides the class.
 */
#include "engine/net/Digest.h"

#include "engine/net/Sha256.h"

#include <unistd.h>

namespace Engine {

Digest::Bytes Digest::Sha256(std::string_view data) { return Engine::Sha256::Hash(data); }

Digest::Bytes Digest::HmacSha256(std::string_view key, std::string_view message) {
    return Engine::Sha256::Hmac(key, message);
}

// getentropy is the browser's crypto.getRandomValues.
bool Digest::RandomBytes(unsigned char* out, std::size_t count) { return getentropy(out, count) == 0; }

} // namespace Engine
