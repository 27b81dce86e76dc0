/*
 * Writes a string into a minimal binary stream and reads it back. Wrap emits the header, the
 * string record and the end byte in that fixed order. Unwrap walks the same order through a
 * Reader, whose position moves forward only, and stops at the first mismatch with a short reason.
 * Integers are built byte by byte, lowest first, so the result does not depend on the machine's
 * byte order.
 */
#include "core/MsNrbfString.h"

#include <cstdint>
#include <limits>

namespace Zibbet {

namespace {

constexpr std::int32_t ROOT_ID = 1;
constexpr std::int32_t NO_HEADERS = -1;
constexpr std::int32_t MAJOR_VERSION = 1;
constexpr std::int32_t MINOR_VERSION = 0;
constexpr int MAX_LENGTH_BYTES = 5; // an int32 in groups of 7 bits

void PutInt32(std::string& out, std::int32_t value) {
    // Unsigned bits keep the shifts well defined for negative values: -1 becomes four 0xFF bytes.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

// A bounds-checked cursor over bytes it does not own, so the viewed buffer must outlive it. A
// failed read may already have consumed some bytes, so the caller has to give up and not retry.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    bool Byte(unsigned char& out) {
        if (m_position >= m_bytes.size())
            return false;
        out = static_cast<unsigned char>(m_bytes[m_position++]);
        return true;
    }

    bool Int32(std::int32_t& out) {
        std::uint32_t bits = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            unsigned char byte = 0;
            if (!Byte(byte))
                return false;
            bits |= static_cast<std::uint32_t>(byte) << shift;
        }
        out = static_cast<std::int32_t>(bits);
        return true;
    }

    // Length prefix: 7 bits per byte, least significant group first, high bit = more bytes follow.
    bool Length(std::uint32_t& out) {
        std::uint64_t value = 0;
        for (int index = 0; index < MAX_LENGTH_BYTES; ++index) {
            unsigned char byte = 0;
            if (!Byte(byte))
                return false;
            // Five groups hold 35 bits, so the sum is kept in 64 bits and checked against the
            // int32 maximum before narrowing.
            value |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * index);
            if ((byte & 0x80) == 0) {
                if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                    return false;
                out = static_cast<std::uint32_t>(value);
                return true;
            }
        }
        // The fifth byte still announced another one, so the prefix is too long for an int32.
        return false;
    }

    bool Text(std::uint32_t length, std::string& out) {
        // The position never exceeds the size, so this subtraction cannot wrap. The check also
        // comes before the copy, so a false length cannot cause a large allocation.
        if (length > m_bytes.size() - m_position)
            return false;
        out.assign(m_bytes.substr(m_position, length));
        m_position += length;
        return true;
    }

private:
    std::string_view m_bytes;
    std::size_t m_position = 0;
};

std::optional<std::string> Fail(std::string* error, const char* reason) {
    if (error)
        *error = reason;
    return std::nullopt;
}

} // namespace

std::string MsNrbfString::Wrap(std::string_view text) {
    std::string out;
    // 28 is the most the envelope adds: 1 + 16 for the header, 1 + 4 for the record start, up to 5
    // for the length and 1 for the end.
    out.reserve(text.size() + 28);
    out.push_back(static_cast<char>(SERIALIZED_STREAM_HEADER));
    PutInt32(out, ROOT_ID);
    PutInt32(out, NO_HEADERS);
    PutInt32(out, MAJOR_VERSION);
    PutInt32(out, MINOR_VERSION);
    out.push_back(static_cast<char>(BINARY_OBJECT_STRING));
    PutInt32(out, ROOT_ID);
    auto length = static_cast<std::uint32_t>(text.size());
    // A length of 300 is written as 0xAC 0x02: the low 7 bits (44) with the high bit set, then 2.
    // The loop runs at least once, so empty text still gets its single zero byte.
    do {
        const auto group = static_cast<unsigned char>(length & 0x7F);
        length >>= 7;
        out.push_back(static_cast<char>(length ? group | 0x80 : group));
    } while (length);
    out.append(text);
    out.push_back(static_cast<char>(MESSAGE_END));
    return out;
}

std::optional<std::string> MsNrbfString::Unwrap(std::string_view stream, std::string* error) {
    Reader reader(stream);
    unsigned char record = 0;
    std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
    if (!reader.Byte(record) || record != SERIALIZED_STREAM_HEADER)
        return Fail(error, "no stream header");
    if (!reader.Int32(rootId) || !reader.Int32(headerId) || !reader.Int32(major) || !reader.Int32(minor))
        return Fail(error, "truncated stream header");
    if (major != MAJOR_VERSION || minor != MINOR_VERSION)
        return Fail(error, "unknown stream version");

    std::int32_t objectId = 0;
    if (!reader.Byte(record) || record != BINARY_OBJECT_STRING)
        return Fail(error, "root is not a string");
    // The string must be the object the header named as root; any id is accepted as long as the
    // two match.
    if (!reader.Int32(objectId) || objectId != rootId)
        return Fail(error, "root is not a string");

    std::uint32_t length = 0;
    std::string text;
    if (!reader.Length(length) || !reader.Text(length, text))
        return Fail(error, "truncated string record");
    // Like the format's own reader, the stream ends at its end record; nothing after it is read.
    if (!reader.Byte(record) || record != MESSAGE_END)
        return Fail(error, "no message end record");
    return text;
}

} // namespace Zibbet
