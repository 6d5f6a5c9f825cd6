#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/letterwheel/SM_TouchManager.hpp"
#include "game/letterwheel/SM_WordManager.hpp"
#include "game/letterwheel/SN_Letters.hpp"

using engine::GameObject;
using engine::Handle;
using engine::TouchEvent;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// Four tiles A, L, M, A in a row across the middle of the screen, then one tile without an image
// and one without a letter.
class LetterWheelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setStderr(false);
        engine::UISystem::get();
        input = &engine.emplaceService<engine::Input>();
        engine.emplaceService<engine::Physics2D>();
        engine.registerScene("Wheel", [this](engine::Scene&) {
            auto cam = GameObject::create("Main Camera");
            cam->transform().setPosition({0, 0, -10});
            cam->addComponent<engine::Camera>()->setTaggedMain(true);
            auto canvas = GameObject::createUI("Canvas");
            canvas->addComponent<engine::Canvas>();
            const char* letters = "ALMA";
            for (int i = 0; i < 6; ++i) {
                auto go = GameObject::createUI("Tile" + std::to_string(i), canvas);
                go->rectTransform()->setSizeDelta({150, 150});
                go->rectTransform()->setAnchoredPosition({-500.0f + 200.0f * i, i < 4 ? 0.0f : 300.0f});
                if (i != 4) go->addComponent<engine::Image>();
                go->addComponent<engine::BoxCollider2D>()->setAutoSizeFromRect(true);
                if (i == 5) {
                    tiles.push_back(go->addComponent<game::SN_Letters>());
                    continue;
                }
                auto letter = GameObject::createUI("Letter", go);
                letter->rectTransform()->stretchToParent();
                letter->addComponent<engine::Text>()->setText(i < 4 ? std::string(1, letters[i]) : "?");
                tiles.push_back(go->addComponent<game::SN_Letters>());
            }
            auto managers = GameObject::create("Managers");
            touch = managers->addComponent<game::SM_TouchManager>();
            words = managers->addComponent<game::SM_WordManager>();
        });
        engine.loadSceneNow("Wheel");
        engine.frame();
        engine.frame();  // the canvas is fitted and the colliders placed
    }
    void TearDown() override { engine::Log::setStderr(true); }

    Vec2 over(int i) const { return engine::Canvas::screenPointOf(tiles[static_cast<std::size_t>(i)]->gameObject()).value(); }
    static constexpr Vec2 kOutside{540, 1800};

    void touchAt(TouchPhase phase, Vec2 p) {
        input->queue(TouchEvent{1, phase, p});
        engine.frame();
    }
    void mouseDown(Vec2 p) {
        input->queue(engine::MouseMoveEvent{p});
        input->queue(engine::MouseButtonEvent{0, true, p});
        engine.frame();
    }
    void mouseTo(Vec2 p) {
        input->queue(engine::MouseMoveEvent{p});
        engine.frame();
    }
    void mouseUp() {
        input->queue(engine::MouseButtonEvent{0, false, input->mousePosition()});
        engine.frame();
    }
    // Indices of the tiles listed, in list order.
    std::vector<int> listed() const {
        std::vector<int> out;
        for (auto& img : touch->clicked())
            for (std::size_t i = 0; i < tiles.size(); ++i)
                if (tiles[i]->_IM == img) out.push_back(static_cast<int>(i));
        return out;
    }
    std::string shownImages() const {
        std::string s;
        for (int i = 0; i < 4; ++i) s += tiles[static_cast<std::size_t>(i)]->_IM->enabled() ? 'x' : '.';
        return s;
    }

    engine::Engine engine;
    engine::LogCapture log;
    engine::Input* input = nullptr;
    std::vector<Handle<game::SN_Letters>> tiles;
    Handle<game::SM_TouchManager> touch;
    Handle<game::SM_WordManager> words;
};

TEST_F(LetterWheelTest, TilesTakeTheirImageAndLetterAndTheWordListIsFixed) {
    EXPECT_TRUE(tiles[0]->_IM);
    EXPECT_EQ(tiles[2]->_TP->text(), "M");
    EXPECT_FALSE(tiles[4]->_IM);
    EXPECT_FALSE(tiles[5]->_TP);
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Image"));  // each missing part is logged
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Text"));
    EXPECT_EQ(words->_Words, (std::vector<std::string>{"ALMA", "MALA", "LAMA"}));
}

TEST_F(LetterWheelTest, AMouseDragHidesTheTilesCrossedInOrderAndTheReleaseShowsThemAgain) {
    mouseDown(over(0));  // the press frame also drags onto the same tile: listed once
    EXPECT_EQ(listed(), std::vector<int>{0});
    mouseTo(over(2));
    mouseTo(over(1));
    mouseTo(over(2));  // already hidden in this press: nothing
    mouseTo(over(4));  // no image: nothing to hide
    mouseTo(over(5));  // an image without a letter is hidden all the same
    EXPECT_EQ(listed(), (std::vector<int>{0, 2, 1, 5}));
    EXPECT_EQ(shownImages(), "...x");
    EXPECT_FALSE(tiles[5]->_IM->enabled());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(tiles[static_cast<std::size_t>(i)]->_TP->enabled());  // letters stay
    mouseUp();
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(shownImages(), "xxxx");
    EXPECT_TRUE(tiles[5]->_IM->enabled());
}

TEST_F(LetterWheelTest, APressOutsideEveryTileStillHidesTheTilesReached) {
    mouseDown(kOutside);
    EXPECT_TRUE(listed().empty());
    mouseTo(over(3));
    EXPECT_EQ(listed(), std::vector<int>{3});
    mouseUp();
    EXPECT_EQ(shownImages(), "xxxx");
}

TEST_F(LetterWheelTest, ATouchAlsoReportedAsTheMouseListsItsFirstTileTwiceAndShowsItOnce) {
    touchAt(TouchPhase::Began, over(1));
    EXPECT_EQ(listed(), (std::vector<int>{1, 1}));
    touchAt(TouchPhase::Moved, over(2));
    touchAt(TouchPhase::Moved, over(3));
    EXPECT_EQ(listed(), (std::vector<int>{1, 1, 2, 3}));
    EXPECT_EQ(shownImages(), "x...");
    touchAt(TouchPhase::Ended, over(3));
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(shownImages(), "xxxx");
}

}  // namespace
