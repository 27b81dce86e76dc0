// libFuzzer entry: arbitrary bytes as the remote-configuration cache file. It must read as an
// object (the empty cache when unreadable) whose entries can be judged and written back.
#include "engine/core/Log.h"
#include "publisher/remoteconfig/Cache.h"
#include "publisher/remoteconfig/MXRemoteConfigAnswer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using Moxitune::Cache;
using Moxitune::MXRemoteConfigAnswer;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetLevel(Engine::Log::Level::Off); // an unreadable file is logged; too many to print
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto root = Cache::Parse({reinterpret_cast<const char*>(data), size});
    if (!root.is_object()) {
        std::fprintf(stderr, "cache: the root is not an object\n");
        std::abort();
    }
    for (const auto& entry : root) {
        (void)MXRemoteConfigAnswer::EntryProblem(entry);
        if (entry.is_object())
            (void)MXRemoteConfigAnswer::Text(entry, MXRemoteConfigAnswer::KEY_START_TS);
    }
    const auto text = root.dump(-1, ' ', false, Cache::Json::error_handler_t::replace);
    if (Cache::Parse(text) != root) {
        std::fprintf(stderr, "cache: a written cache reads back different\n");
        std::abort();
    }
    return 0;
}
