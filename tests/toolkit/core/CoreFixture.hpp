#pragma once
// A headless engine with 0.1 s frames and a log capture, for the core toolkit tests.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace tktest {

class Host : public engine::Behaviour {};

class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setStderr(false);
        engine.setFrameTime(0.1f);
    }
    void TearDown() override { engine::Log::setStderr(true); }

    // Runs frames until `seconds` of scaled time have passed (time scale 1).
    void runSeconds(float seconds) { engine.runFrames(static_cast<int>(seconds * 10 + 0.5f)); }

    int countLines(const std::string& text) const {
        int n = 0;
        for (auto& l : log.lines()) n += l.text == text;
        return n;
    }

    engine::Engine engine;
    engine::LogCapture log;
};

// With one started behaviour to host delayed calls, timers and routines.
class HostFixture : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        hostGo = engine::GameObject::create("host");
        host = hostGo->addComponent<Host>();
        engine.frame();
    }
    engine::Handle<engine::GameObject> hostGo;
    engine::Handle<Host> host;
};

}  // namespace tktest
