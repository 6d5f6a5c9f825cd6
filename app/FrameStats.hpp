#pragma once
// FrameStats: the --frame-stats file, one JSON line per frame, so anyone can measure how the
// game runs on their machine:
//   {"frame":N,"atMs":A,"workMs":W,"drawCalls":D,"triangles":T,"presented":P}
// atMs is when the frame ended, counted from the game's start (so the first presented line tells
// how long the first picture took); workMs is the time the frame's own work took (the wait
// after it left out); drawCalls and triangles are what the backend handed the device that frame
// (0 for a frame not presented).
#include <fstream>
#include <string>

namespace app {

struct FrameSample {
    long frame = 0;
    double atMs = 0;
    double workMs = 0;
    int drawCalls = 0;
    int triangles = 0;
    bool presented = false;
};

class FrameStats {
public:
    // Opens (truncates) the file; open() tells whether it could.
    explicit FrameStats(const std::string& path);
    bool open() const { return out_.good(); }
    void write(const FrameSample& sample);
    // False when a line could not be written.
    bool close();

    static std::string line(const FrameSample& sample);

private:
    std::ofstream out_;
};

}  // namespace app
