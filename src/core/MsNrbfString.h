#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Zibbet {

// A single string as a complete MS-NRBF stream (the binary serialization format of .NET object
// graphs): stream header, one object-string record, message end. This is the envelope of the save
// file, so the bytes must match the format exactly.
class MsNrbfString {
public:
    static std::string Wrap(std::string_view text);
    // The root string of the stream, or nothing (with the reason in error) when the bytes are not a
    // complete one-string stream.
    static std::optional<std::string> Unwrap(std::string_view stream, std::string* error = nullptr);

    static constexpr unsigned char SERIALIZED_STREAM_HEADER = 0x00;
    static constexpr unsigned char BINARY_OBJECT_STRING = 0x06;
    static constexpr unsigned char MESSAGE_END = 0x0B;
};

} // namespace Zibbet
