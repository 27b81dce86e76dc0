// libFuzzer entry: arbitrary bytes as an event queue file. Whatever the file holds, what the queue
// keeps must be events it can send (each with a usable "event_id"), within its bound, each once,
// and written back they must read the same.
#include "publisher/analytics/MXEventQueueFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>

using Moxitune::MXEventQueueFile;

namespace {
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "event queue file: %s\n", what);
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kBound = 50;
    const auto contents = MXEventQueueFile::Parse({reinterpret_cast<const char*>(data), size}, kBound);
    if (contents.events.size() > kBound)
        Fail("more events than the bound");
    std::set<std::string> ids;
    std::string rewritten;
    for (const auto& event : contents.events) {
        if (!MXEventQueueFile::IsEvent(event))
            Fail("a kept entry is not a sendable event");
        if (!ids.insert(event["event_id"].get<std::string>()).second)
            Fail("an event is kept twice");
        rewritten += MXEventQueueFile::EventLine(event);
    }
    const auto reread = MXEventQueueFile::Parse(rewritten, kBound);
    if (reread.events != contents.events || reread.unreadable != 0)
        Fail("a rewritten file reads back different");
    return 0;
}
