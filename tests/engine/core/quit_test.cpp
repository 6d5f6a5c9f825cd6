// Quitting is a request: the frame that asks finishes whole, then no further frame runs, and
// the scene is torn down with its callbacks when the engine goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"

using namespace engine;

namespace {

class Recorder : public Behaviour {
public:
    std::vector<std::string>* trace = nullptr;
    bool quitInUpdate = false;
    void update() override {
        trace->push_back("update");
        if (quitInUpdate) Engine::current().quit();
    }
    void lateUpdate() override { trace->push_back("late"); }
    void onDestroy() override { trace->push_back("destroy " + gameObject().name()); }
};

class DestroyRecorder : public Behaviour {
public:
    std::vector<std::string>* trace = nullptr;
    void onDestroy() override { trace->push_back("destroy " + gameObject().name()); }
};

TEST(Quit, TheAskingFrameEndsWholeThenNoFrameRunsAndTeardownCallsOnDestroy) {
    std::vector<std::string> trace;
    {
        Engine e;
        e.registerScene("Next", [&](Scene&) { GameObject::create("next"); });
        auto go = GameObject::create("a");
        auto r = go->addComponent<Recorder>();
        r->trace = &trace;
        e.frame();
        trace.clear();
        r->quitInUpdate = true;
        auto doomed = GameObject::create("doomed");
        doomed->addComponent<DestroyRecorder>()->trace = &trace;
        destroy(doomed);
        e.runFrames(5);
        EXPECT_TRUE(e.quitRequested());
        EXPECT_EQ(e.time().frameCount, 2);
        // Work of the asking frame still happens: late update, deferred destroys.
        EXPECT_EQ(trace, (std::vector<std::string>{"update", "late", "destroy doomed"}));
        trace.clear();
    }
    EXPECT_EQ(trace, (std::vector<std::string>{"destroy a"}));
}

}  // namespace
