// The device service against what the kernel and the compiler say of this machine.
#include "engine/platform/Device.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Takes the system's name and one space off the front: "Linux x86_64" with "Linux" gives "x86_64".
// A model that starts otherwise gives an empty string, which the test's ASSERT reports.
std::string Machine(const std::string& model, const std::string& system) {
    return model.starts_with(system + " ") ? model.substr(system.size() + 1) : std::string();
}

} // namespace

TEST(DeviceTest, NamesTheRunningSystemAndItsMachine) {
    std::ifstream ostype("/proc/sys/kernel/ostype");
    std::string kernel;
    // The read fails where the file does not exist, so such systems skip the test instead of
    // failing it.
    if (!(ostype >> kernel))
        GTEST_SKIP() << "this system does not say its name in /proc";
    EXPECT_EQ(Engine::Device::SystemName(), kernel);
    const std::string model = Engine::Device::Model();
    const std::string machine = Machine(model, kernel);
    ASSERT_FALSE(machine.empty()) << "the model names the system, then its machine: " << model;
    EXPECT_EQ(machine.find(' '), std::string::npos) << model;
#if defined(__x86_64__)
    EXPECT_EQ(machine, "x86_64");
#elif defined(__aarch64__)
    EXPECT_EQ(machine, "aarch64");
#endif
}
