#pragma once
// The engine log: one process-wide sink list with info, warning and error levels.
// Lines may carry a context object's name, as the engine console would point at it.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    std::string context;  // name of the context object, empty when none
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void info(std::string_view text, std::string_view context = {});
    static void warning(std::string_view text, std::string_view context = {});
    static void error(std::string_view text, std::string_view context = {});
    static void write(LogLevel level, std::string_view text, std::string_view context = {});

    // Sinks get every line; the stderr sink is on by default and can be silenced for tests.
    static int addSink(Sink sink);
    static void removeSink(int id);
    static void setStderr(bool on);
};

// Captures log lines while alive; tests assert on text and level.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    bool contains(std::string_view fragment) const;
    bool contains(LogLevel level, std::string_view fragment) const;
    int count(LogLevel level) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    int sink_ = -1;
};

}  // namespace engine
