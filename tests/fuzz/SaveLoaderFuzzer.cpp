// libFuzzer entry: random and mutated save files into the save loader.
#include "SaveLoaderProbe.h"

#include "engine/core/Log.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetLevel(Engine::Log::Level::Off); // mistyped members are logged; too many to print
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string failure = SaveLoaderProbe::Check({reinterpret_cast<const char*>(data), size});
    if (!failure.empty()) {
        std::fprintf(stderr, "save loader: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
