#include <gtest/gtest.h>

#include "UiKitFixture.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"
#include "toolkit/core/_Canvas.hpp"
#include "toolkit/ui/Panel_DownFade.hpp"
#include "toolkit/ui/Panel_DownFadeMaster.hpp"
#include "toolkit/ui/Panel_Zoom.hpp"
#include "toolkit/ui/Panel_ZoomMaster.hpp"

using engine::GameObject;
using engine::Handle;
using toolkit::Panel_Zoom;
using toolkit::Panel_ZoomMaster;

namespace {

// The CanvasGroup is added along with the panel because a Panel_Zoom without one logs a message
// instead of opening or closing.
Handle<Panel_Zoom> zoomPanel(const Handle<GameObject>& go, float duration, float scale) {
    go->addComponent<engine::CanvasGroup>();
    auto p = go->addComponent<Panel_Zoom>();
    p->duration = duration;
    p->MoveCanvasZoom = scale;
    return p;
}

// Canvas > Win (own panel, 1 s, group "WinGame") > Card (0.5 s, scale 2) > Title, and an
// inactive panel Hidden below Win.
class PanelZoomMasterTest : public tkuitest::UiKitFixture {
protected:
    // ownPanel false leaves the group's object without a panel of its own; groupActive false keeps
    // the whole canvas inactive, so the group's start step has not run when make returns.
    void make(bool ownPanel = true, bool groupActive = true) {
        build([=, this] {
            canvasObject = GameObject::createUI("Canvas");
            win = GameObject::createUI("Win", canvasObject);
            if (ownPanel) winPanel = zoomPanel(win, 1, 1);
            group = win->addComponent<Panel_ZoomMaster>();
            group->ID = "WinGame";
            card = GameObject::createUI("Card", win);
            cardPanel = zoomPanel(card, 0.5f, 2);
            title = GameObject::createUI("Title", card)->addComponent<engine::Text>();
            hidden = GameObject::createUI("Hidden", win);
            zoomPanel(hidden, 1, 1);
            // Switched off before the first frame, so the group's collection passes over it.
            hidden->setActive(false);
            canvasObject->addComponent<toolkit::_Canvas>();
            canvasObject->setActive(groupActive);
        });
        // This frame runs the start step, which collects the panels and hides them.
        engine.frame();
    }
    // One axis is enough here because the expected values are plain numbers compared with x.
    static float scaleOf(const Handle<GameObject>& go) { return go->transform().localScale().x; }

    Handle<GameObject> canvasObject, win, card, hidden;
    Handle<Panel_Zoom> winPanel, cardPanel;
    Handle<Panel_ZoomMaster> group;
    Handle<engine::Text> title;
};

TEST_F(PanelZoomMasterTest, StartHidesTheGroupAndOpenAllGrowsEachPanelOverItsDuration) {
    make();
    EXPECT_FALSE(win->activeSelf());
    EXPECT_FALSE(card->activeSelf());
    ASSERT_EQ(group->panels().size(), 2u);
    // The group's own panel comes first in the list, ahead of those on child objects.
    EXPECT_EQ(group->panels()[0], winPanel);
    EXPECT_EQ(group->panels()[1], cardPanel);

    // Goes through the canvas lookup by type and ID, the way a caller without a handle reaches the
    // group.
    toolkit::_Canvas::_()->_Get<Panel_ZoomMaster>("WinGame")->_OpenAll();
    EXPECT_TRUE(win->activeInHierarchy());
    EXPECT_TRUE(card->activeInHierarchy());
    EXPECT_FALSE(hidden->activeSelf());  // not collected, never shown
    // Opening sets the scale to 0 at once, before any frame runs, so nothing flashes up at full
    // size.
    EXPECT_EQ(scaleOf(win), 0);
    EXPECT_EQ(scaleOf(card), 0);
    EXPECT_EQ(scaleOf(title->gameObjectHandle()), 0);

    // At 0.6 s the card's 0.5 s tween is over while the window's 1 s tween is still running; 0.5 s
    // later that one is done as well.
    runSeconds(0.6f);
    EXPECT_FLOAT_EQ(scaleOf(card), 2);
    EXPECT_LT(scaleOf(win), 1);
    runSeconds(0.5f);
    EXPECT_FLOAT_EQ(scaleOf(win), 1);
    // The title lies below both panels and gets a tween from each; both end at full size.
    EXPECT_FLOAT_EQ(scaleOf(title->gameObjectHandle()), 1);

    group->_OpenAll();  // plays the zoom again from nothing
    EXPECT_EQ(scaleOf(win), 0);
    EXPECT_EQ(scaleOf(card), 0);
}

TEST_F(PanelZoomMasterTest, CloseAllHidesEachPanelWhenItsOwnShrinkEnds) {
    make();
    group->_OpenAll();
    runSeconds(1.5f);
    group->_CloseAll();
    runSeconds(0.6f);
    EXPECT_FALSE(card->activeSelf());
    // The window has to stay active until its own shrink ends at 1 s, although the card was
    // already hidden after 0.5 s.
    EXPECT_TRUE(win->activeSelf());
    runSeconds(0.5f);
    EXPECT_FALSE(win->activeSelf());
    EXPECT_EQ(scaleOf(win), 0);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

TEST_F(PanelZoomMasterTest, GroupWithoutOwnPanelLogsAndKeepsOnlyRealPanels) {
    make(false);
    EXPECT_EQ(countLines("Componente não encontrado:Panel_Zoom"), 1);
    ASSERT_EQ(group->panels().size(), 1u);
    EXPECT_EQ(group->panels()[0], cardPanel);
    group->_OpenAll();
    EXPECT_TRUE(card->activeSelf());
    group->_CloseAll();
    runSeconds(1);
    EXPECT_FALSE(card->activeSelf());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

TEST_F(PanelZoomMasterTest, OpenOrCloseBeforeTheStartChangesNothing) {
    make(true, false);
    group->_OpenAll();
    group->_CloseAll();
    EXPECT_TRUE(win->activeSelf());
    EXPECT_TRUE(card->activeSelf());
    EXPECT_TRUE(group->panels().empty());
    // One line for each of the two calls above, neither of which hides or shows anything.
    EXPECT_EQ(countLines("antes da coleta"), 2);

    canvasObject->setActive(true);
    engine.frame();  // the start step runs now and hides the group
    EXPECT_FALSE(win->activeSelf());
    group->_OpenAll();
    EXPECT_TRUE(card->activeInHierarchy());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

TEST_F(PanelZoomMasterTest, DestroyedPanelLeavesTheGroup) {
    make();
    // The handle in the group's list now refers to a destroyed object. Opening and closing must
    // drop that entry and still handle the remaining panel.
    engine::destroy(card);
    engine.frame();
    group->_OpenAll();
    group->_CloseAll();
    runSeconds(1.5f);
    ASSERT_EQ(group->panels().size(), 1u);
    EXPECT_EQ(group->panels()[0], winPanel);
    EXPECT_FALSE(win->activeSelf());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

// Wakes at the first activation of its object and destroys another object there and then.
class DestroyOnWake : public engine::Behaviour {
public:
    Handle<GameObject> target;
    // Destroys at once instead of at the end of the frame, so the target disappears while _OpenAll
    // is still working through its panels.
    void awake() override { engine::Engine::current().destroyImmediate(target); }
};

TEST_F(PanelZoomMasterTest, PanelDestroyedWhileOpenAllShowsTheGroupIsSkipped) {
    make();
    // Added while the group is hidden: it wakes when _OpenAll shows the group's own object.
    win->addComponent<DestroyOnWake>()->target = card;
    group->_OpenAll();
    EXPECT_TRUE(win->activeInHierarchy());
    EXPECT_EQ(scaleOf(win), 0);  // the group's own panel still opens
    runSeconds(1.1f);
    EXPECT_FLOAT_EQ(scaleOf(win), 1);
    group->_CloseAll();
    ASSERT_EQ(group->panels().size(), 1u);
    // The card's entry is gone from the list, not merely skipped during the opening.
    EXPECT_EQ(group->panels()[0], winPanel);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

TEST_F(PanelZoomMasterTest, PanelWithoutCanvasGroupLogsInsteadOfOpening) {
    Handle<Panel_Zoom> bare;
    build([&] { bare = GameObject::createUI("Bare")->addComponent<Panel_Zoom>(); });
    bare->_Open();
    bool closed = false;
    // The callback must stay uncalled, since no close took place. Together with the opening above,
    // this gives the two log lines expected below.
    bare->_Close([&] { closed = true; });
    runSeconds(1.5f);
    EXPECT_FALSE(closed);
    EXPECT_EQ(countLines("Panel_Zoom sem CanvasGroup"), 2);
    EXPECT_EQ(bare->transform().localScale(), engine::Vec3::one());
}

// Root (fade group) > Panel (AlfaInit 0.3, slides 1 unit over 1 s) > Label (red, alpha 0.7).
class PanelDownFadeMasterTest : public tkuitest::UiKitFixture {
protected:
    void SetUp() override {
        UiKitFixture::SetUp();
        build([this] {
            auto root = GameObject::createUI("Root");
            group = root->addComponent<toolkit::Panel_DownFadeMaster>();
            panel = GameObject::createUI("Panel", root);
            canvasGroup = panel->addComponent<engine::CanvasGroup>();
            auto p = panel->addComponent<toolkit::Panel_DownFade>();
            p->AlfaInit = 0.3f;
            p->MoveCanvasDown = 1;
            p->duration = 1;
            label = GameObject::createUI("Label", panel)->addComponent<engine::Text>();
            label->setColor({1, 0, 0, 0.7f});
        });
        engine.frame();
        // Taken before any slide, as the base for the distances checked later.
        startY = panel->transform().position().y;
    }
    Handle<toolkit::Panel_DownFadeMaster> group;
    Handle<GameObject> panel;
    Handle<engine::CanvasGroup> canvasGroup;
    Handle<engine::Text> label;
    float startY = 0;
};

TEST_F(PanelDownFadeMasterTest, OpenAllFadesInFromAlfaInitAndSlidesDown) {
    // SetUp has already run a frame, yet the list is empty: this group collects its panels only in
    // the explicit _Start call.
    group->_OpenAll();  // before _Start: no panels yet
    EXPECT_TRUE(group->panels().empty());
    EXPECT_FLOAT_EQ(canvasGroup->alpha(), 1);

    group->_Start();
    EXPECT_FALSE(panel->activeSelf());
    group->_OpenAll();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(canvasGroup->alpha(), 0.3f);
    // The label starts at alpha 0 while its panel starts at AlfaInit.
    EXPECT_FLOAT_EQ(label->color().a, 0);
    runSeconds(1.1f);
    EXPECT_FLOAT_EQ(canvasGroup->alpha(), 1);
    EXPECT_FLOAT_EQ(panel->transform().position().y, startY - 1);
    // The label ends fully opaque, not at its original 0.7, and keeps its red.
    EXPECT_EQ(label->color(), (engine::Color{1, 0, 0, 1}));

    group->_OpenAll();  // slides on from where it stands
    runSeconds(1.1f);
    // Each slide is relative to the current position, so two openings add up to 2 units.
    EXPECT_FLOAT_EQ(panel->transform().position().y, startY - 2);
}

}  // namespace
