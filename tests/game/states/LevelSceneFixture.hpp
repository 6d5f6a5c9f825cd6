#pragma once
// A headless level scene in the parts the game states and the win sequence touch: a canvas with
// its registry, the level countdown, the clock icon and the win panel group "WinGame" (its own
// zoom panel and a card holding the end text), and the managers on one object. Objects made in
// build() are created in one scene load; the starts run at the first frame.
#include <functional>
#include <string>

#include "engine/audio/countdown.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "tests/game/record/RecordFixture.hpp"
#include "toolkit/core/_Canvas.hpp"
#include "toolkit/ui/Panel_Zoom.hpp"
#include "toolkit/ui/Panel_ZoomMaster.hpp"

namespace gametest {

class LevelSceneFixture : public RecordFixture {
protected:
    // Builds the scene; `before` and `after` add objects before and after the canvas (creation
    // order is wake order, and so start order).
    void build(const std::function<void()>& before = {}, const std::function<void()>& after = {}) {
        engine.registerScene("Level" + std::to_string(++scenes), [=, this](engine::Scene&) {
            if (before) before();
            canvas = engine::GameObject::createUI("Canvas");
            countdown = engine::GameObject::createUI("Countdown", canvas)->addComponent<engine::Countdown>();
            countdown->countdownFrom = 10;
            countdown->format = engine::Countdown::Format::Seconds;
            clock = engine::GameObject::createUI("Clock", canvas)->addComponent<engine::Image>();
            clock->setColor({0.2f, 0.6f, 0.9f, 1});
            winPanels = engine::GameObject::createUI("WinPanels", canvas);
            winPanels->addComponent<engine::CanvasGroup>();
            winPanels->addComponent<toolkit::Panel_Zoom>()->duration = 0.5f;
            group = winPanels->addComponent<toolkit::Panel_ZoomMaster>();
            group->ID = "WinGame";
            auto card = engine::GameObject::createUI("Card", winPanels);
            card->addComponent<engine::CanvasGroup>();
            card->addComponent<toolkit::Panel_Zoom>()->duration = 0.5f;
            endText = engine::GameObject::createUI("EndText", card)->addComponent<engine::Text>();
            canvas->addComponent<toolkit::_Canvas>();
            if (after) after();
        });
        engine.loadSceneNow("Level" + std::to_string(scenes));
    }
    void runSeconds(float seconds) { engine.runFrames(static_cast<int>(seconds * 10 + 0.5f)); }

    int countLines(const std::string& text) const {
        int n = 0;
        for (auto& l : log.lines()) n += l.text == text;
        return n;
    }

    engine::Handle<engine::GameObject> canvas, winPanels;
    engine::Handle<engine::Countdown> countdown;
    engine::Handle<engine::Image> clock;
    engine::Handle<toolkit::Panel_ZoomMaster> group;
    engine::Handle<engine::Text> endText;
    int scenes = 0;
};

}  // namespace gametest
