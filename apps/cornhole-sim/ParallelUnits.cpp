/*
 * Forks a child process per unit and collects the JSON each one sends back through a pipe. Run
 * keeps up to the allowed number of children going, polls their pipes, and once a pipe ends it
 * closes it, reaps the child and parses the text. Results are stored by unit index, so the order
 * of finishing does not matter. After a failure no new unit starts, but children already running
 * are still read and reaped before Run returns empty.
 */
#include "ParallelUnits.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto QUIET_START = std::chrono::seconds(2);

// Nothing is released automatically: Run has to close output and reap pid once for each child.
struct Child {
    pid_t pid = -1;
    int output = -1; // read end of the pipe the child writes its result to
    int index = 0;
    std::string received;
};

// In the child: run the unit, write its JSON, leave without running the parent's exit handlers.
[[noreturn]] void RunChild(const ParallelUnits::Unit& unit, int index, const std::filesystem::path& folder, int output) {
    int status = 0;
    try {
        const std::string text = unit(index, folder).dump();
        std::size_t written = 0;
        // A pipe may accept only part of the text at a time, so the rest is offered again; a write
        // interrupted by a signal is simply repeated.
        while (written < text.size()) {
            const ssize_t n = ::write(output, text.data() + written, text.size() - written);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                status = 1;
                break;
            }
            written += static_cast<std::size_t>(n);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cornhole-sim: part %d failed: %s\n", index, error.what());
        status = 1;
    }
    ::close(output);
    // _exit does not flush the stdio buffers, so text still held there would be lost.
    std::fflush(nullptr);
    ::_exit(status);
}

std::optional<Child> Start(const ParallelUnits::Unit& unit, int index, const std::filesystem::path& scratch) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return std::nullopt;
    std::fflush(nullptr); // nothing buffered is written twice
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return std::nullopt;
    }
    // Each side closes the pipe end it does not use. If the parent kept the write end open,
    // reading would never reach the end and the unit would never count as finished.
    if (pid == 0) {
        ::close(pipeEnds[0]);
        RunChild(unit, index, scratch / ("part-" + std::to_string(index)), pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    return Child{pid, pipeEnds[0], index, {}};
}

// Reads what the child has written; true once it closed its end.
bool Drain(Child& child) {
    char chunk[65536];
    const ssize_t n = ::read(child.output, chunk, sizeof chunk);
    if (n > 0) {
        child.received.append(chunk, static_cast<std::size_t>(n));
        return false;
    }
    // Zero bytes means the end of the pipe. A read error counts as the end too, except an
    // interruption, which is tried again in the next round.
    return !(n < 0 && errno == EINTR);
}

// The child's exit status; true when it ended well.
bool Reap(const Child& child) {
    int status = 0;
    while (::waitpid(child.pid, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    // A child killed by a signal has no exit status of its own and counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class Progress {
public:
    explicit Progress(int total) : m_total(total), m_start(Clock::now()) {}
    void Update(int done) {
        // Redraws only when the number has changed and the quiet start is over. The shown count
        // begins at -1, so even 0 finished parts can be displayed.
        if (done == m_shownDone || Clock::now() - m_start < QUIET_START)
            return;
        m_shownDone = done;
        std::cerr << "\rcornhole-sim: " << done << " of " << m_total << " parts done" << std::flush;
        m_shown = true;
    }
    // The progress line is rewritten in place with a carriage return, so it needs a line break at
    // the end, but only if it ever appeared.
    ~Progress() {
        if (m_shown)
            std::cerr << "\n";
    }

private:
    int m_total;
    Clock::time_point m_start;
    bool m_shown = false;
    int m_shownDone = -1;
};

} // namespace

// hardware_concurrency may return 0 when the number is unknown; then one job is used.
int ParallelUnits::DefaultJobs() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

std::optional<std::vector<nlohmann::json>> ParallelUnits::Run(int count, int jobs, const std::filesystem::path& scratch,
                                                               const Unit& unit) {
    std::vector<nlohmann::json> results(static_cast<std::size_t>(std::max(count, 0)));
    std::vector<Child> running;
    int next = 0, done = 0;
    bool failed = false;
    Progress progress(count);
    while ((next < count && !failed) || !running.empty()) {
        // A jobs value below 1 is treated as 1, otherwise nothing would ever start.
        while (!failed && next < count && static_cast<int>(running.size()) < std::max(jobs, 1)) {
            auto child = Start(unit, next, scratch);
            if (!child) {
                std::cerr << "cornhole-sim: could not start part " << next << "\n";
                failed = true;
                break;
            }
            running.push_back(std::move(*child));
            ++next;
        }
        // Rebuilt each round so that watched[i] belongs to running[i].
        std::vector<pollfd> watched;
        for (const Child& child : running)
            watched.push_back({child.output, POLLIN, 0});
        // The half-second limit lets the loop come round to update the progress even while no
        // child writes.
        if (::poll(watched.data(), watched.size(), 500) < 0 && errno != EINTR)
            failed = true;
        // Going backwards, an erase shifts only entries already visited, so the remaining indices
        // still match watched.
        for (std::size_t i = running.size(); i-- > 0;) {
            if (!(watched[i].revents & (POLLIN | POLLHUP | POLLERR)) || !Drain(running[i]))
                continue;
            Child child = std::move(running[i]);
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
            ::close(child.output);
            // Waiting for the exit comes only after the pipe has ended. The other way round, a
            // child blocked on a full pipe and a parent waiting for its exit would hold each other
            // up forever.
            const bool ended = Reap(child);
            // With exceptions switched off, empty or cut-off text gives a discarded value, which
            // is handled like a bad exit.
            auto parsed = nlohmann::json::parse(child.received, nullptr, false);
            if (!ended || parsed.is_discarded()) {
                std::cerr << "cornhole-sim: part " << child.index << " gave no result\n";
                failed = true;
                continue;
            }
            results[static_cast<std::size_t>(child.index)] = std::move(parsed);
            progress.Update(++done);
        }
        progress.Update(done);
    }
    if (failed)
        return std::nullopt;
    return results;
}
