#pragma once
// FrameStats: the --frame-stats file, one JSON line per frame, so anyone can measure how the
// game runs on their machine:
//   {"frame":N,"atMs":A,"workMs":W,"drawCalls":D,"triangles":T,"presented":P}
// atMs is when the frame ended, counted from the game's start (so the first presented line tells
// how long the first picture took); workMs is the time the frame's own work took (the wait
// after it left out); drawCalls and triangles are what the backend handed the device that frame
// (0 for a frame not presented). The file appears whole when the run ends, or not at all (see
// engine::OutputFile); a terminal or a pipe gets the lines as they come.
#include <string>

#include "engine/services/output_file.hpp"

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
    // Starts the file; open() tells whether it could, error() why not.
    explicit FrameStats(const std::string& path);
    bool open() const { return out_.ok(); }
    void write(const FrameSample& sample);
    // Puts the file in place; false when a line could not be written or the file not finished.
    bool close();
    // The first failure, naming the file.
    const std::string& error() const { return out_.error(); }

    static std::string line(const FrameSample& sample);

private:
    engine::OutputFile out_;
};

}  // namespace app
