#pragma once
// The game's command line.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
    bool headless = false;          // offscreen drawing, no audio device, fixed step
    std::optional<long> frames;     // run this many frames, then quit
    std::string screenshot;         // PNG written after the last frame
    std::string dump;               // scene tree as text after the last frame
    std::string frameStats;         // one JSON line per frame: work time, draw calls, triangles
    std::string input;              // scripted input
    std::string dataDir;            // persistent data folder
    std::optional<unsigned long long> seed;
    std::string lang;               // language name, e.g. "English"
    std::string scene;              // first scene instead of "Initialize"
    int width = 540, height = 960;  // window or offscreen size
    bool help = false;
};

struct ParseResult {
    std::optional<AppOptions> options;
    std::string error;  // set when options is empty
};

ParseResult parseArguments(const std::vector<std::string>& args);
// What keeps the --input script from being read, as the message's ending ("is a folder, not a
// file"); none for a readable regular file. Never opens anything that could block (a FIFO).
std::optional<std::string> inputScriptFault(const std::string& file);
std::string usage();

}  // namespace app
