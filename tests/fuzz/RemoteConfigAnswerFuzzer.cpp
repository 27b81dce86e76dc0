// libFuzzer entry: arbitrary bytes as the publisher's A/B-test answer, read the way the remote
// configuration reads it: the whole answer judged, each entry judged, the members of the entries
// kept read as text and their parameters converted as they are merged.
#include "publisher/remoteconfig/MXRemoteConfigAnswer.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using Moxitune::MXRemoteConfigAnswer;

namespace {
void Use(const Moxitune::MXRemoteValue& value) {
    (void)value.ToInt();
    (void)value.ToBool();
    (void)value.ToString();
    if (auto number = value.ToDouble(); number && !std::isfinite(*number)) {
        std::fprintf(stderr, "a parameter converted to a non-finite number\n");
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto answer = MXRemoteConfigAnswer::Parse({reinterpret_cast<const char*>(data), size});
    if (MXRemoteConfigAnswer::Rejection(answer))
        return 0;
    for (const auto& entry : answer) {
        if (MXRemoteConfigAnswer::EntryProblem(entry))
            continue;
        (void)entry.dump(); // logged as it is read
        for (const char* key : {MXRemoteConfigAnswer::KEY_ID, MXRemoteConfigAnswer::KEY_NAME,
                                MXRemoteConfigAnswer::KEY_START_TS, MXRemoteConfigAnswer::KEY_STATUS,
                                MXRemoteConfigAnswer::KEY_MATURATION_TIME, MXRemoteConfigAnswer::KEY_COHORT})
            (void)MXRemoteConfigAnswer::Text(entry, key);
        if (const auto type = MXRemoteConfigAnswer::TypeOf(entry);
            type != MXRemoteConfigAnswer::VALUE_CONFIG && type != MXRemoteConfigAnswer::VALUE_ABTEST)
            continue;
        if (const auto params = entry.find(MXRemoteConfigAnswer::KEY_PARAMS); params != entry.end())
            for (const auto& value : *params)
                Use(MXRemoteConfigAnswer::ParameterValue(value));
        if (const auto value = entry.find(MXRemoteConfigAnswer::KEY_PARAM_VALUE); value != entry.end())
            Use(MXRemoteConfigAnswer::ParameterValue(*value));
    }
    return 0;
}
