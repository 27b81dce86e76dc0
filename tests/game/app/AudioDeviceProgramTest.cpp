// The cornhole program's sound reaching a real audio device: SDL's disk driver writes what the
// device would play into a file. A headless run opens no device at all.
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// Runs the program with the disk audio driver writing to `file`; the exit code.
int RunWithDiskAudio(const std::filesystem::path& file, const std::string& arguments) {
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + file.string() + "' " +
                                std::string(CORNHOLE_BINARY_DIR) + "/apps/cornhole --data-dir '" +
                                (file.parent_path() / "data").string() + "' " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<float> ReadFloats(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples(std::filesystem::exists(file) ? std::filesystem::file_size(file) / sizeof(float) : 0);
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
    return samples;
}

} // namespace

TEST(AudioDeviceProgramTest, TheWindowedGamePlaysItsMenuThemeOnTheDevice) {
    const auto file = Engine::DataFolder::Path() / "device.raw";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_EQ(RunWithDiskAudio(file, "--window 90x195 --exit-after 5"), 0);
    const std::vector<float> stereo = ReadFloats(file); // 32-bit float, two channels, 44.1 kHz
    ASSERT_GT(stereo.size(), 2u * 44100u) << "more than a second of sound reached the device";
    float peak = 0.0f;
    for (float sample : stereo) {
        ASSERT_TRUE(std::isfinite(sample));
        peak = std::max(peak, std::abs(sample));
    }
    EXPECT_GT(peak, 0.01f) << "the menu theme is heard";
    EXPECT_LE(peak, 1.0f);
}

TEST(AudioDeviceProgramTest, AHeadlessRunOpensNoAudioDevice) {
    const auto file = Engine::DataFolder::Path() / "headless.raw";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_EQ(RunWithDiskAudio(file, "--headless --exit-after 5"), 0);
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_EQ(RunWithDiskAudio(file, "--headless --screenshot '" + (file.parent_path() / "shot.png").string() +
                                         "' --screenshot-at 3"),
              0);
    EXPECT_FALSE(std::filesystem::exists(file)) << "nor does a headless run taking a picture";
}
