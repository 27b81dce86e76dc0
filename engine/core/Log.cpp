/*
 * Sends each message first to the active capture, if there is one, and then through the level
 * filter to a coloured stderr logger. The capture pointer and the level are shared by the whole
 * process.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace Engine {

namespace {
LogCapture* g_capture = nullptr;
Log::Level g_level = Log::Level::Info;

spdlog::logger& Logger() {
    // Created on the first line that passes the filter, then reused.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto created = spdlog::stderr_color_mt("engine");
        created->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        // Lets everything through here, so g_level is the only filter.
        created->set_level(spdlog::level::trace);
        return created;
    }();
    return *logger;
}

void Write(Log::Level level, const std::string& message) {
    // Recorded before the level test, so a capture sees lines that are not printed, even at level
    // Off.
    if (g_capture)
        g_capture->Record(level, message);
    // Relies on the order of the enum: at Warning (1), Info (0) is dropped and Error (2) passes;
    // Off (3) is above all three.
    if (level < g_level)
        return;
    switch (level) {
    case Log::Level::Info: Logger().info(message); break;
    case Log::Level::Warning: Logger().warn(message); break;
    case Log::Level::Error: Logger().error(message); break;
    case Log::Level::Off: break;
    }
}
} // namespace

void Log::Info(const std::string& message) { Write(Level::Info, message); }
void Log::Warning(const std::string& message) { Write(Level::Warning, message); }
void Log::Error(const std::string& message) { Write(Level::Error, message); }
void Log::SetLevel(Level level) { g_level = level; }

// Matching is case sensitive, and on an unknown word level keeps its value.
bool Log::ParseLevel(const std::string& text, Level& level) {
    if (text == "info") level = Level::Info;
    else if (text == "warning") level = Level::Warning;
    else if (text == "error") level = Level::Error;
    else if (text == "off") level = Level::Off;
    else return false;
    return true;
}

// Captures nest: the newest one alone records, and its end restores the one before. They must
// therefore end in reverse order of creation.
LogCapture::LogCapture() : m_previous(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = m_previous; }

bool LogCapture::Contains(const std::string& message) const { return Count(message) > 0; }

bool LogCapture::Contains(Log::Level level, const std::string& message) const {
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const Line& line) { return line.level == level && line.message == message; });
}

// Counts whole-text matches at any level; a substring does not count.
std::size_t LogCapture::Count(const std::string& message) const {
    return std::count_if(m_lines.begin(), m_lines.end(), [&](const Line& line) { return line.message == message; });
}

} // namespace Engine
