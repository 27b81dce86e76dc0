// The game program itself: how it answers its command line.
#include "engine/render/Image.h"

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

// Through the loading screen into the gallery, drawn offscreen: its white card fills the middle.
TEST(CommandLineTest, TheUiGalleryOpensInPlaceOfTheMainScene) {
    const std::string folder = ::testing::TempDir() + "cornhole-ui-gallery";
    const std::string shot = folder + "/gallery.png";
    EXPECT_EQ(RunGame("--ui-gallery --headless --screenshot " + shot + " --screenshot-at 3 --data-dir " + folder), 0);
    const auto image = Engine::Image::LoadPng(shot);
    ASSERT_TRUE(image.has_value());
    const glm::u8vec4 middle = image->Pixel(image->width / 2, image->height * 3 / 4);
    EXPECT_GT(middle.r, 230);
    EXPECT_GT(middle.g, 230);
}

} // namespace
