#include <gtest/gtest.h>

#include <cmath>

#include "UiKitFixture.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_system.hpp"
#include "toolkit/ui/Sp_ScreenOrganizer.hpp"
#include "toolkit/ui/Sp_ScreenOrganizerTouchController.hpp"

using engine::Color;
using engine::GameObject;
using engine::Handle;
using engine::TouchEvent;
using engine::TouchPhase;
using engine::Vec3;
using toolkit::Sp_ScreenOrganizer;
using toolkit::Sp_ScreenOrganizerTouchController;

namespace {

// A 1080 x 1920 screen whose camera shows 10.8 world units across; the reference point at
// (1, 2, 0) and panels parked far below it.
constexpr float kW = 10.8f;
const Vec3 kRef{1, 2, 0};
const Vec3 kParked{0, -50, 0};
const Color kNormal{0.5f, 0.5f, 0.5f, 1};
const Color kSelected{1, 0, 0, 1};

struct Layout {
    int panels = 3;
    int buttons = 3;
    bool carousel = false;
    int start = 0;
    bool camera = true;
    bool blocker = false;  // a non-draggable image over the whole screen
};

class CarouselTest : public tkuitest::UiKitFixture {
protected:
    void make(Layout s = {}) {
        engine::UISystem::get();
        engine.emplaceService<engine::EventSystem>();
        input = &engine.emplaceService<engine::Input>();
        build([=, this] {
            if (s.camera) {
                auto cam = GameObject::create("Main Camera")->addComponent<engine::Camera>();
                cam->setTaggedMain(true);
                cam->setPixelSize(1080, 1920);
                cam->setOrthographicSize(9.6f);
            }
            auto canvasGo = GameObject::createUI("Canvas");
            auto canvas = canvasGo->addComponent<engine::Canvas>();
            canvas->setView(engine::ScreenView{{1080, 1920}, {0, 0}, 19.2f});
            auto ref = GameObject::create("Ref");
            ref->transform().setPosition(kRef);
            auto go = GameObject::create("Carousel");
            org = go->addComponent<Sp_ScreenOrganizer>();
            org->PaternOfAll = ref->transform().self<engine::Transform>();
            org->SafeOcultPoint = kParked;
            org->isCarousel = s.carousel;
            org->ActualIndexPanel = s.start;
            org->NormalColor = kNormal;
            org->SelectedColor = kSelected;
            panels.clear();
            buttons.clear();
            for (int i = 0; i < s.panels; ++i) {
                auto p = GameObject::create("Panel" + std::to_string(i));
                p->transform().setPosition({100.0f + i, 100, static_cast<float>(i)});
                panels.push_back(p->transform().self<engine::Transform>());
            }
            for (int i = 0; i < s.buttons; ++i) {
                auto b = GameObject::createUI("Button" + std::to_string(i), canvasGo);
                b->addComponent<engine::Image>();
                buttons.push_back(b->addComponent<engine::Button>());
            }
            org->Pn_Panels = panels;
            org->BTs_MenuSelector = buttons;
            touch = go->addComponent<Sp_ScreenOrganizerTouchController>();
            touch->screenOrganizer = org;
            if (s.blocker) {
                auto block = GameObject::createUI("Blocker", canvasGo);
                block->rectTransform()->stretchToParent();
                touch->nonDraggableImages = {block->addComponent<engine::Image>()};
            }
        });
        engine.frame();  // starts
    }

    void finger(TouchPhase phase, float x) {
        input->queue(TouchEvent{7, phase, {x, 960}});
        engine.frame();
    }
    // A drag from x0 to x1 over three frames, then the release there.
    void swipe(float x0, float x1) {
        finger(TouchPhase::Began, x0);
        finger(TouchPhase::Moved, (x0 + x1) / 2);
        finger(TouchPhase::Moved, x1);
        finger(TouchPhase::Ended, x1);
    }
    Vec3 at(int i) const { return panels[static_cast<std::size_t>(i)]->position(); }
    Color colourOf(int i) const { return buttons[static_cast<std::size_t>(i)]->getComponent<engine::Image>()->color(); }
    void settle() { runSeconds(0.5f); }

    engine::Input* input = nullptr;
    Handle<Sp_ScreenOrganizer> org;
    Handle<Sp_ScreenOrganizerTouchController> touch;
    std::vector<Handle<engine::Transform>> panels;
    std::vector<Handle<engine::Button>> buttons;
};

void expectAt(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST_F(CarouselTest, StartPlacesTheCurrentPanelAndParksTheOthers) {
    make({.start = 1});
    expectAt(at(0), kParked);
    expectAt(at(1), kRef);
    expectAt(at(2), kParked);
    EXPECT_EQ(colourOf(0), kNormal);
    EXPECT_EQ(colourOf(1), kSelected);
    EXPECT_FLOAT_EQ(touch->swipeThreshold(), 216);
}

TEST_F(CarouselTest, AtTheFirstPanelALongSwipeRightSnapsBackAndALongSwipeLeftBringsTheNextIn) {
    make();
    swipe(200, 700);  // the finger moves right: towards a previous panel that does not exist
    settle();
    EXPECT_EQ(org->ActualIndexPanel, 0);
    expectAt(at(0), kRef);
    EXPECT_EQ(colourOf(0), kSelected);

    swipe(700, 200);
    // Mid-slide: panel 1 on its way in from the right, panel 0 on its way out to the left.
    EXPECT_GT(at(1).x, kRef.x);
    EXPECT_LT(at(1).x, kRef.x + kW);
    EXPECT_LT(at(0).x, kRef.x);
    runSeconds(0.2f);  // 0.3 s since the release: both slides (0.25 s) are over
    EXPECT_NEAR(at(1).x, kRef.x, 1e-4f);
    EXPECT_NEAR(at(0).x, kRef.x - kW, 1e-4f);
    EXPECT_EQ(org->ActualIndexPanel, 1);
    EXPECT_EQ(colourOf(1), kSelected);
    EXPECT_EQ(colourOf(0), kNormal);
}

TEST_F(CarouselTest, ThresholdIsTwentyPercentOfTheScreenWidth) {
    struct Case {
        float travel;
        int current;
    };
    for (Case c : {Case{215, 0}, Case{216, 1}}) {
        SCOPED_TRACE(c.travel);
        make();
        swipe(800, 800 - c.travel);
        settle();
        EXPECT_EQ(org->ActualIndexPanel, c.current);
        expectAt(at(c.current), kRef);
    }
}

TEST_F(CarouselTest, DraggingMovesTheCurrentPanelWithTheFingerAndItsNeighbourOneWidthBeside) {
    make({.start = 1});
    finger(TouchPhase::Began, 500);
    finger(TouchPhase::Moved, 600);  // right: the previous panel follows on the left
    EXPECT_NEAR(at(1).x, kRef.x + 0.1f, 1e-4f);
    EXPECT_NEAR(at(0).x, kRef.x + 0.1f - kW, 1e-4f);
    EXPECT_NEAR(at(0).y, kRef.y, 1e-4f);
    EXPECT_FLOAT_EQ(at(0).z, 0);  // each panel keeps its own z
    finger(TouchPhase::Moved, 300);  // left: the next panel follows on the right
    EXPECT_NEAR(at(1).x, kRef.x - 0.2f, 1e-4f);
    EXPECT_NEAR(at(2).x, kRef.x - 0.2f + kW, 1e-4f);
    // A long release puts the incoming panel back at one width before it slides in.
    finger(TouchPhase::Moved, 100);
    finger(TouchPhase::Ended, 100);
    const float started = at(2).x;
    EXPECT_LT(started, kRef.x + kW);
    EXPECT_GT(started, kRef.x + kW * 0.2f);
    settle();
    EXPECT_NEAR(at(2).x, kRef.x, 1e-4f);
    EXPECT_EQ(org->ActualIndexPanel, 2);
}

// Within the camera's view of the reference point (19.2 units tall).
bool inView(Vec3 p) { return std::fabs(p.x - kRef.x) < kW - 1e-3f && std::fabs(p.y - kRef.y) < 19.2f / 2; }

// The finger pulls the next panel in, then turns back past its start in one big step, so the
// previous panel follows instead: at the release the panel left behind goes out of view too.
TEST_F(CarouselTest, ADragThatTurnsBackPastItsStartLeavesNoPanelPartWayOnScreen) {
    struct Case {
        const char* name;
        bool carousel;
        float back;  // where the finger turns back to, and lets go
        int current;
    };
    const Case cases[] = {
        {"short release", false, 600, 1},
        {"long release", false, 800, 0},
        {"short release in a carousel", true, 600, 1},
        {"long release in a carousel", true, 800, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make({.carousel = c.carousel, .start = 1});
        finger(TouchPhase::Began, 500);
        finger(TouchPhase::Moved, 200);
        ASSERT_TRUE(inView(at(2)));
        finger(TouchPhase::Moved, c.back);
        finger(TouchPhase::Ended, c.back);
        settle();
        EXPECT_EQ(org->ActualIndexPanel, c.current);
        expectAt(at(c.current), kRef);
        for (int i = 0; i < 3; ++i) {
            if (i == c.current) continue;
            EXPECT_FALSE(inView(at(i))) << "panel " << i << " stays at x " << at(i).x;
        }
    }
}

TEST_F(CarouselTest, ACarouselWrapsAndSlidesInTheIndexDirection) {
    make({.carousel = true});
    swipe(200, 700);  // finger right: the previous panel, which is the last one
    // Going from 0 to 2 is going forward: panel 2 comes in from the right.
    EXPECT_GT(at(2).x, kRef.x);
    settle();
    EXPECT_EQ(org->ActualIndexPanel, 2);
    expectAt(at(2), kRef);
    EXPECT_NEAR(at(0).x, kRef.x - kW, 1e-4f);
}

TEST_F(CarouselTest, ShortDragsSnapTheNeighbourBackTooInACarousel) {
    make({.carousel = true, .start = 1});
    finger(TouchPhase::Began, 500);
    finger(TouchPhase::Moved, 400);
    finger(TouchPhase::Ended, 400);
    settle();
    EXPECT_NEAR(at(1).x, kRef.x, 1e-4f);
    EXPECT_NEAR(at(2).x, kRef.x + kW, 1e-4f);  // not left where the drag put it
}

TEST_F(CarouselTest, GesturesThatBeginOnANonDraggableImageMoveNothing) {
    make({.blocker = true});
    swipe(700, 100);
    settle();
    EXPECT_EQ(org->ActualIndexPanel, 0);
    expectAt(at(0), kRef);
    expectAt(at(1), kParked);
}

TEST_F(CarouselTest, ACancelledTouchSnapsThePanelsBack) {
    make({.start = 1});
    finger(TouchPhase::Began, 800);
    finger(TouchPhase::Moved, 300);
    finger(TouchPhase::Cancelled, 300);
    settle();
    EXPECT_EQ(org->ActualIndexPanel, 1);
    EXPECT_NEAR(at(1).x, kRef.x, 1e-4f);
    EXPECT_NEAR(at(2).x, kRef.x + kW, 1e-4f);
}

TEST_F(CarouselTest, SelectorButtons) {
    make();
    org->_ChangePanel(buttons[0]);  // already current: nothing moves
    runSeconds(0.3f);
    expectAt(at(0), kRef);
    expectAt(at(2), kParked);

    org->_ChangePanel(buttons[2]);
    settle();
    EXPECT_EQ(org->ActualIndexPanel, 2);
    EXPECT_NEAR(at(2).x, kRef.x, 1e-4f);
    EXPECT_NEAR(at(2).y, at(0).y, 1e-4f);  // placed at the height of the panel it replaces
    EXPECT_NEAR(at(0).x, kRef.x - kW, 1e-4f);

    auto stranger = GameObject::createUI("Stranger")->addComponent<engine::Button>();
    org->_ChangePanel(stranger);
    org->_ChangePanel({});
    EXPECT_EQ(countLines("botão fora da lista"), 2);
    EXPECT_EQ(org->ActualIndexPanel, 2);
}

TEST_F(CarouselTest, SettingFaultsAreLoggedAndNothingIsReadOutOfRange) {
    struct Case {
        const char* name;
        Layout setup;
        const char* message;
        int current;
    };
    const Case cases[] = {
        {"start past the end", {.start = 5}, "ActualPanel está maior que o número máximo de painéis!", 2},
        {"negative start", {.start = -1}, "ActualPanel está maior que o número máximo de painéis!", 0},
        {"lists differ", {.panels = 3, .buttons = 2}, "Aviso! BT_MenuSelector e Pn_Panels devem conter o mesmo", 0},
        {"empty lists", {.panels = 0, .buttons = 0}, "sem painéis ou botões", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        make(c.setup);
        EXPECT_EQ(countLines(c.message), 1);
        EXPECT_EQ(org->ActualIndexPanel, c.current);
        swipe(800, 100);
        swipe(100, 800);
        settle();
        if (c.setup.panels == c.setup.buttons && c.setup.panels > 0) {
            expectAt(at(org->ActualIndexPanel), kRef);
        } else {
            // Nothing placed, nothing dragged: every panel stands where the scene put it.
            for (int i = 0; i < c.setup.panels; ++i) expectAt(at(i), {100.0f + i, 100, static_cast<float>(i)});
        }
    }
}

TEST_F(CarouselTest, OnePanelInACarouselSnapsBackAfterALongSwipe) {
    make({.panels = 1, .buttons = 1, .carousel = true});
    finger(TouchPhase::Began, 800);
    finger(TouchPhase::Moved, 100);
    finger(TouchPhase::Ended, 100);
    settle();
    expectAt(at(0), kRef);
}

TEST_F(CarouselTest, WithoutAMainCameraDragsAreLoggedAndMoveNothing) {
    make({.camera = false});
    swipe(800, 100);
    settle();
    EXPECT_GE(countLines("nenhuma câmera principal"), 1);
    EXPECT_EQ(org->ActualIndexPanel, 0);
    expectAt(at(0), kRef);
    expectAt(at(1), kParked);
}

}  // namespace
