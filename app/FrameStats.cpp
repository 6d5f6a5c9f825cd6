#include "app/FrameStats.hpp"

#include <cstdio>

namespace app {

FrameStats::FrameStats(const std::string& path) : out_(path) {}

std::string FrameStats::line(const FrameSample& s) {
    char buf[192];
    std::snprintf(buf, sizeof buf, R"({"frame":%ld,"atMs":%.1f,"workMs":%.3f,"drawCalls":%d,"triangles":%d,"presented":%s})",
                  s.frame, s.atMs, s.workMs, s.drawCalls, s.triangles, s.presented ? "true" : "false");
    return buf;
}

// Each line goes straight to the file (or its temporary): a watcher (the end-to-end harness)
// tells a slow run from a hung one by the frames it sees done.
void FrameStats::write(const FrameSample& sample) { out_.write(line(sample) + '\n'); }

bool FrameStats::close() { return out_.commit(); }

}  // namespace app
