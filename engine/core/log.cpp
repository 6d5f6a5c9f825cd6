/*
 * Sends each log line to stderr and to a process-wide table of sinks. A write lists the sink ids
 * under the lock, then looks each one up again just before its call and notes that call in a
 * running list, which removal waits on. LogCapture is one such sink, storing lines under a mutex
 * of its own.
 */
#include "engine/core/log.hpp"

#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <thread>

namespace engine {
namespace {

// Sinks are called outside the lock; removeSink waits for a call running on another thread,
// so that what a sink uses (a LogCapture) may be freed once it returns.
struct Sinks {
    // One entry per sink call in progress; the thread lets removeSink tell its own calls from
    // those of other threads.
    struct Running {
        int id;
        std::thread::id thread;
    };
    std::mutex mutex;
    std::condition_variable idle;
    // Ids count up from 1 and the map is ordered, so sinks are called in the order they were
    // added.
    std::map<int, std::shared_ptr<Log::Sink>> sinks;
    std::vector<Running> running;
    int next = 1;
    bool toStderr = true;
};

Sinks& sinks() {
    // Built on first use, so logging already works from the static initialisers of other files.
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
    // Owned copies, because c_str() below needs a terminator that a string_view does not promise.
    LogLine line{level, std::string(text), std::string(context)};
    auto& s = sinks();
    std::vector<int> ids;
    bool toStderr;
    {
        std::lock_guard lock(s.mutex);
        ids.reserve(s.sinks.size());
        for (auto& [id, sink] : s.sinks) ids.push_back(id);
        toStderr = s.toStderr;
    }
    if (toStderr) {
        if (line.context.empty())
            std::fprintf(stderr, "[%s] %s\n", levelName(level), line.text.c_str());
        else
            std::fprintf(stderr, "[%s] %s (%s)\n", levelName(level), line.text.c_str(), line.context.c_str());
    }
    const auto me = std::this_thread::get_id();
    for (int id : ids) {
        std::shared_ptr<Sink> sink;
        {
            std::lock_guard lock(s.mutex);
            auto it = s.sinks.find(id);
            if (it == s.sinks.end()) continue;  // removed meanwhile
            sink = it->second;
            // Noted under the same lock as the look-up: otherwise removeSink could slip in
            // between, see no call running and return before this one starts. The shared_ptr copy
            // keeps the function alive if it is erased during the call.
            s.running.push_back({id, me});
        }
        // A destructor clears the entry even when the sink throws; a leftover entry would make
        // removeSink wait forever on another thread.
        struct Done {
            Sinks& s;
            int id;
            std::thread::id me;
            ~Done() {
                {
                    std::lock_guard lock(s.mutex);
                    for (auto r = s.running.begin(); r != s.running.end(); ++r)
                        if (r->id == id && r->thread == me) {
                            // A sink that logs can have several equal entries on one thread, so
                            // each finished call takes out just one.
                            s.running.erase(r);
                            break;
                        }
                }
                s.idle.notify_all();
            }
        } done{s, id, me};
        (*sink)(line);
    }
}

int Log::addSink(Sink sink) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    int id = s.next++;
    s.sinks.emplace(id, std::make_shared<Sink>(std::move(sink)));
    return id;
}

void Log::removeSink(int id) {
    auto& s = sinks();
    std::unique_lock lock(s.mutex);
    // Erased before the wait, so no new call can begin meanwhile. An unknown id erases nothing.
    s.sinks.erase(id);
    const auto me = std::this_thread::get_id();
    // Calls on the current thread are not waited for, so a sink may remove itself from inside its
    // own call without deadlock.
    s.idle.wait(lock, [&] {
        for (auto& r : s.running)
            if (r.id == id && r.thread != me) return false;
        return true;
    });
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

// Runs before the members are destroyed, so a call on another thread finishes while mutex_ and
// lines_ still exist.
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
