#pragma once
// GameApp: puts the engine together for the game (services, backends, scenes) from the command
// line and runs the main loop. End-to-end tests run the real binary; unit tests may build one
// with the null backend.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/math.hpp"

namespace app {

// The smallest side a window may be resized to, in pixels: a small phone's width (320), in
// either orientation; smaller, the letters of a landscape board would fall below legibility.
inline constexpr int kMinimumWindowSide = 320;

class GameApp {
public:
    // executableDir: where the binary lives (assets beside it win over the source tree's).
    GameApp(AppOptions options, std::filesystem::path executableDir, bool nullBackend = false);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    engine::Engine& engine() { return *engine_; }
    const AppOptions& options() const { return options_; }

    // What is wrong with the command line's values that only the running game can tell (a
    // language the term table lacks, an output file in a folder that does not exist); none
    // when all is well.
    std::optional<std::string> optionsFault();

    // Loads the first scene, runs until quit or --frames, then writes screenshot and dump.
    // Returns the process exit code: 0, or 1 when an output file could not be written.
    int run();
    // The data folder's files the game writes through temporaries ("prefs.json", the records):
    // the start-up sweep removes the leftovers of these and of nothing else.
    static std::vector<std::string> ownDataFiles();
    // Where an object path ("Canvas/Board/Cell 0") is on screen, for scripted input.
    std::optional<engine::Vec2> screenPointOf(const std::string& path);

private:
    void installServices(bool nullBackend);
    bool finish();  // false when an output file could not be written

    AppOptions options_;
    std::filesystem::path executableDir_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::unique_ptr<engine::Engine> engine_;
};

// Every scene of the game, by name.
void registerScenes(engine::Engine& engine);

}  // namespace app
