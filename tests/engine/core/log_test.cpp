#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/log.hpp"

using namespace engine;

namespace {

TEST(LogTest, RemovingASinkWaitsForItsCallOnAnotherThread) {
    // Once removeSink() returns (a LogCapture going out of scope), the sink's state may be freed
    // even though another thread (the ads worker, say) was logging through it.
    Log::setStderr(false);
    std::atomic<bool> entered{false}, finished{false};
    int id = Log::addSink([&](const LogLine& line) {
        if (line.text != "from the worker") return;
        entered = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        finished = true;
    });
    std::thread worker([] { Log::error("from the worker"); });
    while (!entered) std::this_thread::yield();
    Log::removeSink(id);
    EXPECT_TRUE(finished);
    worker.join();
    // A sink may log and remove itself from inside its own call.
    int self = 0;
    int calls = 0;
    self = Log::addSink([&](const LogLine&) {
        if (++calls == 1) {
            Log::info("nested");
            Log::removeSink(self);
        }
    });
    Log::info("outer");
    Log::info("after");
    EXPECT_EQ(calls, 2);  // "outer", then "nested" from inside it; removed before "after"
    Log::setStderr(true);
}

}  // namespace
