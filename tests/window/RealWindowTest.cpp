// The game in a real X window (a virtual X server), played with real pointer drags the way a new
// player plays it: an ordinary flick throws, and a longer drag throws farther.
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

bool OnPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// A child process that is ended when this object goes.
class Child {
public:
    // argv[0] is looked up on PATH; stdout and stderr go to logPath (or nowhere).
    Child(const std::vector<std::string>& argv, const std::string& logPath, int keepOpen = -1,
          const std::string& display = "") {
        m_pid = fork();
        if (m_pid != 0)
            return;
        const int out = open(logPath.empty() ? "/dev/null" : logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        for (int fd = 3; fd < 256; ++fd)
            if (fd != keepOpen)
                close(fd);
        if (!display.empty()) {
            setenv("DISPLAY", display.c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1); // never a silent fall-back to an invisible window
        }
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    ~Child() {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        int status = 0;
        for (int i = 0; i < 50 && waitpid(m_pid, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(100ms);
        if (waitpid(m_pid, &status, WNOHANG) == 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
};

std::string Output(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            text += buffer;
        pclose(pipe);
    }
    return text;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Polls until the condition holds; the limit only keeps a broken run from hanging the suite.
template <class Condition>
bool WaitFor(Condition condition, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(200ms);
    }
    return true;
}

struct RestingBag {
    int score;
    float distance;
};

// The player's bags in the order they came to rest. A bag knocked by a later one comes to rest and
// is scored again; it is still the same throw, so only its first rest counts.
std::vector<RestingBag> PlayerBags(const std::string& log) {
    static const std::regex line(R"(Player bag (\d+) scored (\d), at rest (-?[0-9.]+) m down the lane)");
    std::vector<RestingBag> bags;
    std::set<int> seen;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it)
        if (seen.insert(std::stoi((*it)[1])).second)
            bags.push_back({std::stoi((*it)[2]), std::stof((*it)[3])});
    return bags;
}

int Count(const std::string& text, const std::string& what) {
    int count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// Whether an X server accepts connections on its local socket: a plain connect, which cannot hang
// the way a client that waits for the server's answer can.
bool AcceptsConnections(const std::string& displayNumber) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "/tmp/.X11-unix/X%s", displayNumber.c_str());
    const bool accepted = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return accepted;
}

class RealWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xdotool") || !OnPath("timeout"))
            GTEST_SKIP() << "Xvfb and xdotool are not installed (tools/setup.sh installs them)";
        m_serverLog = Engine::DataFolder::Path() / "xvfb.log";
        std::filesystem::create_directories(m_serverLog.parent_path());
        // A server that never answers is replaced by a new one rather than waited on for ever.
        for (int attempt = 0; attempt < 3 && m_display.empty(); ++attempt)
            StartServer();
        ASSERT_FALSE(m_display.empty()) << "the X server does not answer\n" << ReadAll(m_serverLog);
    }

    // Starts a server on a free display; m_display is set once a client gets its answer.
    void StartServer() {
        m_server.reset();
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        // The server picks a free display and writes its number to the pipe once it accepts clients.
        m_server = std::make_unique<Child>(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(pipeEnds[1]),
                                                                    "-screen", "0", "1280x720x24", "-nolisten", "tcp"},
                                           m_serverLog.string(), pipeEnds[1]);
        close(pipeEnds[1]);
        std::string number;
        char digit = 0;
        while (read(pipeEnds[0], &digit, 1) == 1 && digit != '\n')
            number += digit;
        close(pipeEnds[0]);
        if (number.empty())
            return; // the server died before it had a display
        const std::string display = ":" + number;
        if (WaitFor([&] { return AcceptsConnections(number); }, 30s) &&
            WaitFor([&] { return !Xdotool("getdisplaygeometry", display).empty(); }, 30s))
            m_display = display;
    }

    std::string Xdotool(const std::string& arguments, const std::string& display = "") const {
        // A client stuck on a starved server is cut off, so every wait below stays a poll.
        return Output("DISPLAY=" + (display.empty() ? m_display : display) + " timeout -k 5 20 xdotool " + arguments +
                      " 2>/dev/null");
    }

    // A press, a slide of a few pointer moves over about 0.15 s and a release, straight up.
    void Drag(const std::string& window, int x, int fromY, int toY) const {
        std::string steps = "mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(fromY) +
                            " mousedown 1";
        for (int step = 1; step <= 4; ++step)
            steps += " sleep 0.04 mousemove --window " + window + " " + std::to_string(x) + " " +
                     std::to_string(fromY + (toY - fromY) * step / 4);
        Xdotool(steps + " sleep 0.04 mouseup 1");
    }

    std::unique_ptr<Child> m_server;
    std::filesystem::path m_serverLog;
    std::string m_display;
};

TEST_F(RealWindowTest, AFlickOfAFifthOfTheWindowThrowsAndHalfTheWindowThrowsFarther) {
    const auto folder = Engine::DataFolder::Path() / "real-window";
    std::filesystem::create_directories(folder);
    const auto logPath = folder / "game.log";
    // A loaded machine's X server now and then turns a client away at its start: try again then.
    std::unique_ptr<Child> game;
    std::string window;
    for (int attempt = 0; attempt < 3 && window.empty(); ++attempt) {
        game = std::make_unique<Child>(std::vector<std::string>{std::string(CORNHOLE_BINARY_DIR) + "/apps/cornhole",
                                                                "--level", "0", "--data-dir", (folder / "data").string(),
                                                                "--exit-after", "240", "--log-level", "info"},
                                       logPath.string(), -1, m_display);
        WaitFor([&] {
            window = Xdotool("search --pid " + std::to_string(game->pid()));
            window = window.substr(0, window.find('\n'));
            return !window.empty() || ReadAll(logPath).find("Could not start the video system") != std::string::npos;
        }, 60s);
        if (window.empty())
            game.reset();
    }
    ASSERT_FALSE(window.empty()) << ReadAll(logPath);
    const std::string geometry = Xdotool("getwindowgeometry --shell " + window);
    std::smatch size;
    ASSERT_TRUE(std::regex_search(geometry, size, std::regex(R"(WIDTH=(\d+)\s+HEIGHT=(\d+))"))) << geometry;
    const int width = std::stoi(size[1]), height = std::stoi(size[2]);
    EXPECT_LE(height, 720) << "the window fits the display";
    EXPECT_GT(height, 720 / 2) << "and is not a postage stamp";

    // A new player is greeted by the reward calendar; the player closes it with its close button,
    // the corner of its card (the card is centred on the reference screen of 1242 × 2688).
    ASSERT_TRUE(WaitFor([&] { return ReadAll(logPath).find("DailyRewards - the calendar opens") != std::string::npos; },
                        60s))
        << ReadAll(logPath);
    const float scale = static_cast<float>(height) / 2688.0f;
    const int closeX = width / 2 + static_cast<int>(532.0f * scale), closeY = height / 2 - static_cast<int>(982.0f * scale);
    ASSERT_TRUE(WaitFor([&] {
        if (ReadAll(logPath).find("DailyRewards - the calendar closes") != std::string::npos)
            return true;
        Xdotool("mousemove --window " + window + " " + std::to_string(closeX) + " " + std::to_string(closeY) +
                " click 1");
        return false;
    }, 60s))
        << ReadAll(logPath);

    // Drags before the bag is in play throw nothing and say nothing; drag until one is read as a swipe.
    const auto dragUntil = [&](int dragHeight, auto done) {
        return WaitFor([&] {
            if (done(ReadAll(logPath)))
                return true;
            Drag(window, width / 2, height * 7 / 10, height * 7 / 10 - dragHeight); // above the menu's buttons
            return false;
        }, 90s);
    };
    // A nudge throws nothing, but not silently.
    ASSERT_TRUE(dragUntil(height / 25, [](const std::string& log) { return Count(log, "Swipe too") > 0; }))
        << ReadAll(logPath);
    const int nudges = Count(ReadAll(logPath), "Swipe too short");
    EXPECT_EQ(Count(ReadAll(logPath), "Swipe too"), nudges) << "a nudge is too short, not too slow";
    EXPECT_EQ(Count(ReadAll(logPath), "Player throw:"), 0);
    const auto throwUntil = [&](int throws, int dragHeight) {
        return dragUntil(dragHeight, [throws, nudges](const std::string& log) {
            return Count(log, "Player throw:") >= throws || Count(log, "Swipe too") > nudges;
        });
    };
    ASSERT_TRUE(throwUntil(1, height / 5)) << ReadAll(logPath);
    ASSERT_EQ(Count(ReadAll(logPath), "Swipe too"), nudges) << "an ordinary flick is a throw\n" << ReadAll(logPath);
    ASSERT_TRUE(WaitFor([&] { return PlayerBags(ReadAll(logPath)).size() >= 1; }, 120s)) << ReadAll(logPath);

    ASSERT_TRUE(throwUntil(2, height / 2)) << ReadAll(logPath);
    ASSERT_TRUE(WaitFor([&] { return PlayerBags(ReadAll(logPath)).size() >= 2; }, 120s)) << ReadAll(logPath);
    const auto bags = PlayerBags(ReadAll(logPath));
    for (const RestingBag& bag : bags) {
        EXPECT_GE(bag.score, 0);
        EXPECT_LE(bag.score, 3);
    }
    EXPECT_GT(bags[1].distance, bags[0].distance + 1.0f) << ReadAll(logPath);
}

} // namespace
