// The game program itself: how it answers its command line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace {

int RunGame(const std::string& arguments) {
    std::string command = CORNHOLE_BINARY_DIR;
    command.append("/apps/cornhole ").append(arguments).append(" >/dev/null 2>&1");
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLineTest, BadOptionsAndValuesExitWithTwo) {
    const char* bad[] = {"--bogus", "--level", "--level -3", "--matches 0", "--now yesterday",
                         "--log-level loud", "--exit-after abc", "--report r.jsonl"};
    for (const char* arguments : bad)
        EXPECT_EQ(RunGame(arguments), 2) << arguments;
    EXPECT_EQ(RunGame("--help"), 0);
}

} // namespace

namespace {

TEST(CommandLineTest, TheUiGalleryRunsHeadlessAndQuits) {
    EXPECT_EQ(RunGame("--ui-gallery --headless --exit-after 0.5 --data-dir " + std::string(::testing::TempDir()) + "gallery"), 0);
}

} // namespace
