#pragma once

#include <string>
#include <vector>

namespace Engine {

// The engine log, at three levels, over spdlog.
class Log {
public:
    enum class Level { Info, Warning, Error, Off };

    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);
    static void SetLevel(Level level);
    static bool ParseLevel(const std::string& text, Level& level); // "info", "warning", "error", "off"
};

// Records every line logged while it lives (for tests that check exact log texts).
class LogCapture {
public:
    struct Line {
        Log::Level level;
        std::string message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return m_lines; }
    bool Contains(const std::string& message) const;
    bool Contains(Log::Level level, const std::string& message) const;
    std::size_t Count(const std::string& message) const;
    void Clear() { m_lines.clear(); }
    void Record(Log::Level level, const std::string& message) { m_lines.push_back({level, message}); }

private:
    std::vector<Line> m_lines;
    LogCapture* m_previous;
};

} // namespace Engine
