// The picture tools check their outputs and numbers before doing any work, as the game does.
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct ToolRun {
    // Is -1 when the launched shell did not exit normally, which no expected code equals.
    int exitCode;
    std::string errors;
};

// The arguments reach the shell unquoted, so spaces separate them and shell characters take
// effect.
ToolRun RunTool(const std::string& tool, const std::string& arguments) {
    // The order matters: stderr first joins the pipe, then stdout alone is dropped. Swapped, both
    // would be lost.
    const std::string command = std::string(CORNHOLE_BINARY_DIR) + "/" + tool + " " + arguments + " 2>&1 >/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string errors;
    char buffer[4096];
    // Reading to the end before pclose keeps a talkative tool from blocking on a full pipe.
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        errors.append(buffer, n);
    // pclose gives a wait status, not the exit code: on Linux an exit with 2 arrives as 512 and is
    // unpacked below.
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, errors};
}

TEST(ToolOutputsTest, BadOutputsAndNumbersAreRefusedWithTwo) {
    // /proc/version is a file, so no folder can be made beneath it, even by root.
    const std::string notAFolder = "/proc/version/shots";
    const struct {
        const char* tool;
        std::string arguments;
        std::string message;
    } bad[] = {
        {"apps/render-demo", "--output /proc/version/a/demo.png", "--output: /proc/version/a/demo.png: cannot make the folder /proc/version/a"},
        {"apps/render-demo", "--output /tmp", "--output: /tmp: is a folder"},
        {"apps/render-demo", "--exit-after nan", "--exit-after must be between 0 and 1000000"},
        {"apps/render-demo", "--exit-after inf", "--exit-after must be between 0 and 1000000"},
        {"tools/stadium-shots", "--out " + notAFolder, "--out: " + notAFolder + "/wait.png: cannot make the folder " + notAFolder},
        {"tools/stadium-shots", "--forward nan", "--forward must be between 0 and 10000"},
    };
    for (const auto& c : bad) {
        const ToolRun run = RunTool(c.tool, c.arguments);
        // A missing program fails here too, since the shell then exits with 127.
        EXPECT_EQ(run.exitCode, 2) << c.tool << " " << c.arguments;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.arguments << " said: " << run.errors;
    }
    for (const char* tool : {"apps/render-demo", "tools/stadium-shots", "tools/publisher-devserver"}) {
        const ToolRun help = RunTool(tool, "--help");
        EXPECT_EQ(help.exitCode, 0) << tool;
    }
}

} // namespace
