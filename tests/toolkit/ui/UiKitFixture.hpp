#pragma once
// A headless engine with 0.1 s frames and a log capture for the UI kit tests. Objects made in
// build() are created in one scene load, so the fields set there are in place before they wake.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace tkuitest {

class UiKitFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setStderr(false);
        engine.setFrameTime(0.1f);
    }
    void TearDown() override { engine::Log::setStderr(true); }

    // Builds a scene with `make` and loads it; the starts run at the next frame.
    void build(std::function<void()> make) {
        engine.registerScene("T" + std::to_string(++scenes), [make](engine::Scene&) { make(); });
        engine.loadSceneNow("T" + std::to_string(scenes));
    }
    void runSeconds(float seconds) { engine.runFrames(static_cast<int>(seconds * 10 + 0.5f)); }

    int countLines(const std::string& fragment) const {
        int n = 0;
        for (auto& l : log.lines()) n += l.text.find(fragment) != std::string::npos;
        return n;
    }

    engine::Engine engine;
    engine::LogCapture log;
    int scenes = 0;
};

}  // namespace tkuitest
