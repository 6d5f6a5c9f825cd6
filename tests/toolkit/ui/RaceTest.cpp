#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiKitFixture.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/feedback.hpp"
#include "engine/audio/feedback_player.hpp"
#include "engine/audio/sound_manager.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/text.hpp"
#include "toolkit/core/_AudioData.hpp"
#include "toolkit/ui/Ft_UIPositionClassifier.hpp"
#include "toolkit/ui/UI_ContadorLargada.hpp"

using engine::GameObject;
using engine::Handle;
using toolkit::UI_ContadorLargada;

namespace {

class StartCountdownTest : public tkuitest::UiKitFixture {
protected:
    void make(int count, bool initOnStart, bool withLabel = true) {
        sound = &engine.emplaceService<engine::SoundManager>(false);
        build([=, this] {
            GameObject::create("Main Camera")->addComponent<engine::Camera>()->setTaggedMain(true);
            auto sounds = GameObject::create("Sounds");
            for (int i = 1; i <= 3; ++i) {
                auto name = "Tick" + std::to_string(i);
                GameObject::create(name, sounds)
                    ->addComponent<engine::FeedbackPlayer>()
                    ->addFeedback<engine::SoundFeedback>(engine::AudioClip::tone(name, {440}, 0.05f),
                                                         engine::AudioTrack::Sfx);
            }
            sounds->addComponent<toolkit::_AudioData>();
            auto go = GameObject::createUI("Countdown");
            if (withLabel) label = go->addComponent<engine::Text>();
            countdown = go->addComponent<UI_ContadorLargada>();
            countdown->CountDown = count;
            countdown->InitOnStart = initOnStart;
            countdown->_OnTick.addPersistentListener([this] { events.push_back("tick@" + std::to_string(frames)); });
            countdown->_OnFinish.addPersistentListener([this] { events.push_back("finish@" + std::to_string(frames)); });
        });
    }
    // One frame; what the label shows after it.
    struct Shown {
        std::string text;
        float alpha;
        bool active;
    };
    Shown step() {
        ++frames;
        engine.frame();
        return {label->text(), label->color().a, label->gameObject().activeSelf()};
    }
    std::vector<std::string> sounds() const {
        std::vector<std::string> out;
        for (auto& r : sound->history())
            if (!r.stop) out.push_back(r.clip);
        return out;
    }

    engine::SoundManager* sound = nullptr;
    Handle<engine::Text> label;
    Handle<UI_ContadorLargada> countdown;
    std::vector<std::string> events;
    int frames = -1;  // the start frame is frame 0
};

TEST_F(StartCountdownTest, CountsThreeToTheGoTermAndHidesASecondLater) {
    make(3, true);
    std::vector<Shown> shown;
    for (int f = 0; f <= 41; ++f) shown.push_back(step());
    struct Expect {
        int frame;
        const char* text;
        float alpha;  // negative: somewhere strictly between 0 and 1
    };
    const Expect timeline[] = {
        {0, "3...", 1},    {3, "3...", 1},    {6, "3...", -1}, {8, "3...", 0},  {10, "2...", 1},
        {18, "2...", 0},   {20, "1...", 1},   {29, "1...", 0}, {30, "Vai!", 1}, {33, "Vai!", 1},
        {36, "Vai!", -1},  {39, "Vai!", 0},
    };
    for (const Expect& e : timeline) {
        SCOPED_TRACE("frame " + std::to_string(e.frame));
        const Shown& s = shown[static_cast<std::size_t>(e.frame)];
        EXPECT_EQ(s.text, e.text);
        if (e.alpha >= 0) {
            EXPECT_NEAR(s.alpha, e.alpha, 1e-4f);
        } else {
            EXPECT_GT(s.alpha, 0.01f);
            EXPECT_LT(s.alpha, 0.99f);
        }
        EXPECT_TRUE(s.active);
    }
    EXPECT_FALSE(shown[40].active);
    EXPECT_EQ(events, (std::vector<std::string>{"tick@0", "tick@10", "tick@20", "tick@30", "finish@30"}));
    EXPECT_EQ(sounds(), (std::vector<std::string>{"Tick3", "Tick2", "Tick1"}));
    EXPECT_EQ(countdown->CountDown, -1);
}

TEST_F(StartCountdownTest, WaitsInvisibleUntilStartedFromWiring) {
    make(2, false);
    for (int f = 0; f < 20; ++f) {
        auto s = step();
        EXPECT_EQ(s.text, "2...");
        EXPECT_FLOAT_EQ(s.alpha, 0);
    }
    EXPECT_TRUE(events.empty());
    countdown->_IniciarContagem();
    EXPECT_EQ(label->text(), "2...");
    EXPECT_FLOAT_EQ(label->color().a, 1);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(StartCountdownTest, ACountOfZeroOrLessFinishesAtOnceWithoutAStep) {
    for (int count : {0, -2}) {
        SCOPED_TRACE(count);
        events.clear();
        frames = -1;
        make(count, true);
        auto first = step();
        EXPECT_EQ(first.text, "Vai!");
        EXPECT_FLOAT_EQ(first.alpha, 1);
        for (int f = 1; f <= 10; ++f) step();
        EXPECT_EQ(events, std::vector<std::string>{"finish@0"});
        EXPECT_FALSE(label->gameObject().activeSelf());
        EXPECT_TRUE(sounds().empty());
    }
}

TEST_F(StartCountdownTest, WithoutALabelItIsLoggedAndStillCounts) {
    make(1, true, false);
    engine.runFrames(12);
    EXPECT_EQ(countLines("UI_ContadorLargada sem TextMeshProUGUI"), 1);
    EXPECT_EQ(events.size(), 3u);  // two steps and the finish
    EXPECT_EQ(sounds(), std::vector<std::string>{"Tick1"});
}

// Exposes the protected setup and ranking, with a label of its own.
class Classifier : public toolkit::Ft_UIPositionClassifier {
public:
    using Ft_UIPositionClassifier::_Init;
    using Ft_UIPositionClassifier::_UpdateList;
    void awake() override { TP_here = getComponent<engine::Text>(); }
    std::string shown() const { return TP_here->text(); }
};

class PositionLabelTest : public tkuitest::UiKitFixture {
protected:
    // Racers at x = 10 + offset, and the end point at 10.
    void make(const std::vector<float>& offsets) {
        build([=, this] {
            auto go = GameObject::createUI("Place");
            go->addComponent<engine::Text>();
            label = go->addComponent<Classifier>();
            racers.clear();
            for (std::size_t i = 0; i < offsets.size(); ++i) {
                auto r = GameObject::create("Racer" + std::to_string(i));
                r->transform().setPosition({10 + offsets[i], 0, 0});
                racers.push_back(r->transform().self<engine::Transform>());
            }
        });
        engine.frame();
    }
    static float xOf(const Handle<GameObject>& go) { return go->transform().position().x; }
    Handle<GameObject> racer(std::size_t i) const { return racers[i]->gameObjectHandle(); }

    Handle<Classifier> label;
    std::vector<Handle<engine::Transform>> racers;
};

TEST_F(PositionLabelTest, RanksByDistanceToTheEndInTheDirectionGiven) {
    struct Case {
        std::vector<float> offsets;
        bool greaterBetter;
        int target;  // -1: an object that is not racing
        const char* shown;
    };
    const Case cases[] = {
        {{-5, 2, -9}, true, 0, "2°"},  {{-5, 2, -9}, true, 1, "1°"},  {{-5, 2, -9}, true, 2, "3°"},
        {{-5, 2, -9}, false, 0, "2°"}, {{-5, 2, -9}, false, 2, "1°"}, {{-5, 2, -9}, false, 1, "3°"},
        // Equal distances keep the order of the list.
        {{4, -4, 1}, true, 0, "2°"},   {{4, -4, 1}, true, 1, "3°"},   {{4, -4, 1}, false, 1, "2°"},
        {{-5, 2, -9}, true, -1, "0°"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "greaterBetter " << c.greaterBetter << " target " << c.target);
        make(c.offsets);
        auto outsider = GameObject::create("Outsider");
        label->_UpdateList(racers, c.target < 0 ? outsider : racer(static_cast<std::size_t>(c.target)), xOf,
                           [] { return 10.0f; }, c.greaterBetter);
        EXPECT_EQ(label->shown(), c.shown);
    }
}

TEST_F(PositionLabelTest, InitRanksOnePeriodLaterAndThenEveryPeriod) {
    make({-5, 2, -9});
    label->_Init(racers, racer(2), 0.5f, xOf, [] { return 10.0f; }, true);
    engine.runFrames(4);
    EXPECT_EQ(label->shown(), "");
    engine.frame();
    EXPECT_EQ(label->shown(), "3°");
    racers[2]->setPosition({10, 0, 0});  // reaches the end
    engine.runFrames(4);
    EXPECT_EQ(label->shown(), "3°");
    engine.frame();
    EXPECT_EQ(label->shown(), "1°");
    // A racer destroyed on the way drops out of the ranking.
    engine.destroy(racer(1));
    racers[2]->setPosition({10 + 7, 0, 0});
    engine.runFrames(5);
    EXPECT_EQ(label->shown(), "2°");
}

TEST_F(PositionLabelTest, ASecondInitReplacesTheFirstTimer) {
    make({-5, 2, -9});
    label->_Init(racers, racer(0), 0.1f, xOf, [] { return 10.0f; }, true);
    engine.frame();
    EXPECT_EQ(label->shown(), "2°");
    label->_Init(racers, racer(2), 0.5f, xOf, [] { return 10.0f; }, true);
    racers[0]->setPosition({10, 0, 0});  // the first timer's player would now lead
    engine.runFrames(4);
    EXPECT_EQ(label->shown(), "2°");
    engine.frame();
    EXPECT_EQ(label->shown(), "3°");
}

TEST_F(PositionLabelTest, MissingCallbacksAreLoggedAndStartNothing) {
    make({1, 2});
    label->_Init(racers, racer(0), 0.1f, {}, [] { return 0.0f; });
    label->_Init(racers, racer(0), 0.1f, xOf, {});
    label->_UpdateList(racers, racer(0), xOf, {});
    engine.runFrames(5);
    EXPECT_EQ(countLines("são obrigatórios"), 3);
    EXPECT_EQ(label->shown(), "");
}

}  // namespace
