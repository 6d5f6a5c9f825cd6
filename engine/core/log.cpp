#include "engine/core/log.hpp"

#include <cstdio>
#include <map>

namespace engine {
namespace {

struct Sinks {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int next = 1;
    bool toStderr = true;
};

Sinks& sinks() {
    static Sinks s;
    return s;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log::info(std::string_view text, std::string_view context) { write(LogLevel::Info, text, context); }
void Log::warning(std::string_view text, std::string_view context) { write(LogLevel::Warning, text, context); }
void Log::error(std::string_view text, std::string_view context) { write(LogLevel::Error, text, context); }

void Log::write(LogLevel level, std::string_view text, std::string_view context) {
    LogLine line{level, std::string(text), std::string(context)};
    std::vector<Sink> copy;
    bool toStderr;
    {
        auto& s = sinks();
        std::lock_guard lock(s.mutex);
        copy.reserve(s.sinks.size());
        for (auto& [id, sink] : s.sinks) copy.push_back(sink);
        toStderr = s.toStderr;
    }
    if (toStderr) {
        if (line.context.empty())
            std::fprintf(stderr, "[%s] %s\n", levelName(level), line.text.c_str());
        else
            std::fprintf(stderr, "[%s] %s (%s)\n", levelName(level), line.text.c_str(), line.context.c_str());
    }
    for (auto& sink : copy) sink(line);
}

int Log::addSink(Sink sink) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    int id = s.next++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Log::setStderr(bool on) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    s.toStderr = on;
}

LogCapture::LogCapture() {
    sink_ = Log::addSink([this](const LogLine& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    });
}

LogCapture::~LogCapture() { Log::removeSink(sink_); }

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& l : lines_) n += l.level == level;
    return n;
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
