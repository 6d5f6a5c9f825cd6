#include "app/DemoRace.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "app/SceneCommon.hpp"
#include "app/SceneKit.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/feedback.hpp"
#include "engine/audio/feedback_player.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "toolkit/ui/Ft_UIPositionClassifier.hpp"
#include "toolkit/ui/UI_ContadorLargada.hpp"

namespace app {

using namespace engine;
using namespace app::kit;

namespace {

constexpr float kStartX = -420;  // canvas units from the centre
constexpr float kFinishX = 420;

// A racer that runs along its lane at its own pace once the countdown has finished; the pace
// changes halfway, so the places change during the race.
class DemoRacer : public Behaviour {
public:
    float firstHalf = 100;  // canvas units per second
    float secondHalf = 100;
    bool running = false;

    void update() override {
        if (!running) return;
        RectTransform* r = rectTransform();
        Vec2 p = r->anchoredPosition();
        const float speed = p.x < (kStartX + kFinishX) / 2 ? firstHalf : secondHalf;
        p.x = std::min(kFinishX, p.x + speed * Engine::current().time().deltaTime);
        r->setAnchoredPosition(p);
    }
};

// The player's place among the racers, by the distance left to the finish line.
class DemoRaceLabel : public toolkit::Ft_UIPositionClassifier {
public:
    std::vector<Handle<Transform>> racers;
    Handle<GameObject> player;
    Handle<Transform> finish;

    void start() override {
        TP_here = getComponent<Text>();
        std::weak_ptr<Transform> line = finish.shared();
        _Init(
            racers, player, UpTime, [](const Handle<GameObject>& go) { return go->transform().position().x; },
            [line] {
                auto l = line.lock();
                return l ? l->position().x : 0.0f;
            },
            true);
    }
};

}  // namespace

void buildDemoRaceScene(Scene&) {
    auto root = sceneRoot();
    auto sounds = soundRegistry(root);
    for (int i = 1; i <= 3; ++i) {
        auto name = "Tick" + std::to_string(i);
        node(sounds, name)->addComponent<FeedbackPlayer>()->addFeedback<SoundFeedback>(
            AudioClip::tone(name, {440.0f + 110.0f * static_cast<float>(3 - i)}, 0.12f), AudioTrack::Sfx);
    }

    auto title = label(root, "Title", "<b>Corrida</b>", 84);
    place(title->gameObjectHandle(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -60}, {-80, 160});

    // Dark asphalt, so the white countdown over it reads well.
    auto track = image(root, "Track", {0.25f, 0.25f, 0.28f, 1}, roundedSprite());
    at(track->gameObjectHandle(), {0.5f, 0.5f}, {1000, 760}, {0, 0});
    auto finish = image(track->gameObjectHandle(), "Finish", Color::white());
    at(finish->gameObjectHandle(), {0.5f, 0.5f}, {12, 700}, {kFinishX + 40, 0});

    struct Lane {
        const char* name;
        Color colour;
        float first, second;
    };
    const Lane lanes[] = {
        {"Você", palette::primary, 150, 330},
        {"Ana", palette::accent, 260, 140},
        {"Davi", {0.22f, 0.50f, 0.42f, 1}, 200, 190},
    };
    std::vector<Handle<Transform>> racers;
    std::vector<Handle<DemoRacer>> runners;
    for (int i = 0; i < 3; ++i) {
        auto racer = image(track->gameObjectHandle(), lanes[i].name, lanes[i].colour, circleSprite());
        at(racer->gameObjectHandle(), {0.5f, 0.5f}, {110, 110}, {kStartX, 220.0f - 220.0f * static_cast<float>(i)});
        auto name = label(racer->gameObjectHandle(), "Name", lanes[i].name, 34, Color::white());
        fill(name->gameObjectHandle());
        auto runner = racer->gameObjectHandle()->addComponent<DemoRacer>();
        runner->firstHalf = lanes[i].first;
        runner->secondHalf = lanes[i].second;
        runners.push_back(runner);
        racers.push_back(racer->transform().self<Transform>());
    }

    auto place_ = label(root, "Place", "", 120, palette::primary);
    place(place_->gameObjectHandle(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 200}, {600, 200});
    auto caption = label(root, "PlaceCaption", "Sua posição", 48, palette::muted);
    place(caption->gameObjectHandle(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 400}, {600, 80});
    auto ranking = place_->gameObjectHandle()->addComponent<DemoRaceLabel>();
    ranking->racers = racers;
    ranking->player = racers[0]->gameObjectHandle();
    ranking->finish = finish->transform().self<Transform>();

    auto countGo = node(root, "Countdown");
    at(countGo, {0.5f, 0.5f}, {900, 300}, {0, 0});
    auto count = countGo->addComponent<Text>();
    count->setFontSize(220);
    count->setFontStyle(Text::FontStyle::Bold);
    count->setAlignment(TextAnchor::MiddleCenter);
    auto countdown = countGo->addComponent<toolkit::UI_ContadorLargada>();
    countdown->CountDown = 3;
    countdown->InitOnStart = true;
    countdown->_OnFinish.addPersistentListener([runners] {
        for (auto& r : runners)
            if (r) r->running = true;
    });
}

}  // namespace app
