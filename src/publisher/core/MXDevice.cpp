#include "publisher/core/MXDevice.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/WriteRetry.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <regex>

namespace Moxitune {

namespace {
constexpr const char* kDeviceIdFile = "device_id";
constexpr std::size_t kMaxDeviceIdBytes = 64; // an identifier is 36 characters
} // namespace

std::string MXDevice::NewIdentifier() {
    // One generator per thread, seeded once from the system's entropy: asking the entropy source
    // for every identifier cost far more than the rest of queueing an event.
    thread_local std::mt19937_64 generator = [] {
        std::random_device entropy;
        std::seed_seq seed{entropy(), entropy(), entropy(), entropy(), entropy(), entropy(), entropy(), entropy()};
        return std::mt19937_64(seed);
    }();
    unsigned char b[16];
    for (int half = 0; half < 2; ++half) {
        const std::uint64_t draw = generator();
        for (int i = 0; i < 8; ++i)
            b[half * 8 + i] = static_cast<unsigned char>(draw >> (8 * i));
    }
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40); // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    id.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            id.push_back('-');
        id.push_back(kHex[b[i] >> 4]);
        id.push_back(kHex[b[i] & 0x0f]);
    }
    return id;
}

std::string MXDevice::UniqueIdentifier() {
    // Made once per process and data folder and kept: a disk that refuses the file must not hand
    // every caller a new identity, nor cost a write and a log line per call.
    struct Kept {
        std::filesystem::path folder;
        std::string id;
        bool stored = false;
        Engine::WriteRetry retry;
    };
    static Kept kept;
    static const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    const auto folder = Engine::DataFolder::Path();
    const auto path = folder / kDeviceIdFile;
    if (kept.id.empty() || kept.folder != folder) {
        kept = Kept{folder};
        Engine::FileIO::ReadFailure failure;
        const auto stored = Engine::FileIO::ReadBounded(path, kMaxDeviceIdBytes, &failure);
        if (stored && std::regex_match(*stored, shape)) {
            kept.id = *stored;
            kept.stored = true;
            return kept.id;
        }
        kept.id = NewIdentifier();
        if (!stored && !failure.missing())
            Engine::Log::Warning("The device identifier " + path.string() + " cannot be read (" + failure.reason +
                                 "); this device starts a new identity " + kept.id +
                                 ", which analytics count as a new player");
        else if (stored)
            Engine::Log::Warning("The device identifier " + path.string() +
                                 " is not an identifier; it is replaced by a new identity " + kept.id +
                                 ", which analytics count as a new player");
    }
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (kept.stored || !kept.retry.Due(now))
        return kept.id;
    std::string error = "the disk is nearly full; its last space is kept for the save";
    if (Engine::FileIO::LeavesRoomForEssentials(path, kept.id.size()) && Engine::FileIO::WriteAtomic(path, kept.id, &error)) {
        kept.stored = true;
        kept.retry.Succeeded();
    } else if (kept.retry.Failed(now)) {
        Engine::Log::Warning("The device identifier could not be stored (" + error +
                             "); it is kept for this run and storing is retried");
    }
    return kept.id;
}

} // namespace Moxitune
