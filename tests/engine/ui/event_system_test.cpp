#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_handlers.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "ui_fixture.hpp"

namespace engine::testing {
namespace {

// Writes every pointer event it gets as "name:event".
class Recorder : public Behaviour,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public PointerEnterHandler,
                 public PointerExitHandler {
public:
    // The log is kept by reference, so several recorders can write into one list and show the
    // order between objects. It has to outlive every event sent to this component.
    Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void onPointerDown(const PointerEventData&) override { log_.push_back(name_ + ":down"); }
    void onPointerUp(const PointerEventData&) override { log_.push_back(name_ + ":up"); }
    void onPointerClick(const PointerEventData&) override { log_.push_back(name_ + ":click"); }
    void onPointerEnter(const PointerEventData&) override { log_.push_back(name_ + ":enter"); }
    void onPointerExit(const PointerEventData&) override { log_.push_back(name_ + ":exit"); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

// Fails from inside a click, to show what a handler's exception does to the rest of the dispatch.
class Thrower : public Behaviour, public PointerClickHandler {
public:
    void onPointerClick(const PointerEventData&) override { throw std::runtime_error("handler failed"); }
};

using EventSystemTest = UiFixture;

TEST_F(EventSystemTest, RaycastAllListsHitsTopmostFirst) {
    auto back = box("Back", {0, 0}, {400, 400});
    back->addComponent<Image>();
    auto backChild = box("BackChild", {0, 0}, {200, 200}, back);
    backChild->addComponent<Image>();
    // Shifted by 50 but 200 wide, it spans -50 to 150 and so still covers the centre, where the
    // ray is cast.
    auto front = box("Front", {50, 0}, {200, 200});
    front->addComponent<Image>();
    auto ghost = box("Ghost", {0, 0}, {400, 400});
    // Covers the tested point and comes later than Front, so its raycast target flag is what keeps
    // it out of the hits.
    ghost->addComponent<Image>()->setRaycastTarget(false);
    auto passThrough = box("PassThrough", {0, 0}, {400, 400});
    // The flag sits on the parent while the image is on the child, so the result also shows that
    // the group's setting reaches its descendants.
    passThrough->addComponent<CanvasGroup>()->setBlocksRaycasts(false);
    box("Inside", {0, 0}, {400, 400}, passThrough)->addComponent<Image>();

    // A second canvas sorted above the first wins even though it came later in no hierarchy.
    auto overlayObject = GameObject::createUI("Overlay");
    auto overlay = overlayObject->addComponent<Canvas>();
    // Sharing the first canvas's view makes one screen point fall on the centre of both canvases.
    overlay->setView(canvas->view());
    overlay->setSortingOrder(1);
    overlay->fitToView();
    auto popup = box("Popup", {0, 0}, {100, 100}, overlayObject);
    popup->addComponent<Image>();

    const auto hits = events().raycastAll(screenOf(backChild));
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.gameObject->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Popup", "Front", "BackChild", "Back"}));
    // Front against BackChild, both on the first canvas: a later sibling lies above an earlier
    // one's child, although that child is nested deeper.
    EXPECT_GT(hits[1].depth, hits[2].depth);
}

TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheSameObject) {
    struct Case {
        const char* name;
        // Paths below the canvas, as find() takes them. "A/Label" hits an image that has no
        // recorder, so the events must climb to A to be logged.
        const char* pressOn;
        const char* releaseOn;
        std::vector<std::string> expected;
    };
    // The up event belongs to the object that took the press, wherever the pointer is by then:
    // with the release over B, A still logs "A:up" and B logs nothing.
    const std::vector<Case> cases = {
        {"same object", "A", "A", {"A:down", "A:up", "A:click"}},
        {"released elsewhere", "A", "B", {"A:down", "A:up"}},
        {"released on nothing", "A", "", {"A:down", "A:up"}},
        {"press on a child bubbles up", "A/Label", "A/Label", {"A:down", "A:up", "A:click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        auto a = box("A", {-300, 0}, {200, 200});
        a->addComponent<Image>();
        a->addComponent<Recorder>(log, "A");
        box("Label", {0, 0}, {100, 50}, a)->addComponent<Image>();
        auto b = box("B", {300, 0}, {200, 200});
        b->addComponent<Image>();
        b->addComponent<Recorder>(log, "B");
        auto at = [&](const std::string& path) {
            // This point is 840 pixels below the screen's centre, while both boxes reach just 100
            // above and below it, so nothing is hit.
            if (path.empty()) return Vec2{540, 1800};
            return screenOf(canvasObject->find(path));
        };
        events().setDragThreshold(1e6f);  // moving between objects is not a drag here
        press(at(c.pressOn));
        release(at(c.releaseOn));
        // Hover events depend on the route between the two points, so they are dropped before the
        // comparison.
        std::erase_if(log, [](const std::string& s) { return s.ends_with("enter") || s.ends_with("exit"); });
        EXPECT_EQ(log, c.expected);
        // The next case builds boxes with the same names, and find() must not come upon these
        // ones.
        engine.destroyImmediate(a);
        engine.destroyImmediate(b);
        events().reset();
    }
}

TEST_F(EventSystemTest, EnterAndExitFollowThePointer) {
    std::vector<std::string> log;
    auto panel = box("Panel", {0, 0}, {600, 600});
    panel->addComponent<Image>();
    panel->addComponent<Recorder>(log, "Panel");
    auto item = box("Item", {0, 0}, {100, 100}, panel);
    item->addComponent<Image>();
    item->addComponent<Recorder>(log, "Item");

    move(screenOf(item));
    // 200 from the centre is past Item's half width of 50 but inside Panel's 300. Panel is still
    // hovered, as it was through its child, so it logs neither an exit nor a second enter.
    move(screenOf(panel) + Vec2{200, 0});
    move({10, 10});
    // The child enters before its parent. The last move, to the screen's corner, leaves Panel as
    // well.
    EXPECT_EQ(log, (std::vector<std::string>{"Item:enter", "Panel:enter", "Item:exit", "Panel:exit"}));
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhileInteractable) {
    struct Case {
        const char* name;
        bool interactable, groupInteractable, enabled;
        int clicks;
    };
    // Each refusing row turns off exactly one of the three flags, so a wrong count points at that
    // flag.
    const Case cases[] = {
        {"interactable", true, true, true, 1},
        {"not interactable", false, true, true, 0},
        {"group forbids interaction", true, false, true, 0},
        {"component disabled", true, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto panel = box("Panel", {0, 0}, {600, 600});
        // The group is on the panel, not on the button, so the button has to look at its ancestors
        // to learn that it may not react.
        panel->addComponent<CanvasGroup>()->setInteractable(c.groupInteractable);
        auto go = box("Button", {0, 0}, {200, 100}, panel);
        auto image = go->addComponent<Image>();
        auto button = go->addComponent<Button>();
        button->setInteractable(c.interactable);
        button->setEnabled(c.enabled);
        int clicks = 0;
        // The listener refers to this pass's counter, which is why the panel is destroyed before
        // the pass ends.
        button->onClick.addListener([&] { ++clicks; });
        tap(go);
        EXPECT_EQ(clicks, c.clicks);
        // The disabled tint is checked for buttons that are enabled but refuse input; the row with
        // the component switched off is left out.
        if (c.enabled && c.clicks == 0) {
            engine.runFrames(10);  // past the colour fade
            EXPECT_EQ(image->tint(), button->colors().disabledColor);
        }
        engine.destroyImmediate(panel);
        events().reset();
    }
}

TEST_F(EventSystemTest, PressedButtonTintsItsGraphic) {
    auto go = box("Button", {0, 0}, {200, 100});
    auto image = go->addComponent<Image>();
    auto button = go->addComponent<Button>();
    ColorBlock colors;
    // Without a fade the tint reaches its target at once, so it can be checked with no frame run
    // in between.
    colors.fadeDuration = 0;
    button->setColors(colors);
    press(screenOf(go));
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(image->tint(), colors.pressedColor);
    EXPECT_EQ(image->color(), Color::white());  // the tint never touches the image's own colour
    release(screenOf(go));
    // The pointer is still over the button after the release, so the test asks only that the
    // pressed tint is gone, not which colour follows.
    EXPECT_NE(image->tint(), colors.pressedColor);
}

TEST_F(EventSystemTest, ThrowingHandlerIsLoggedAndTheRestStillRun) {
    LogCapture logs;
    auto go = box("Button", {0, 0}, {200, 100});
    go->addComponent<Image>();
    go->addComponent<Thrower>();
    int clicks = 0;
    // Button and Thrower receive the same click on one object. A count of 1 shows that the
    // exception did not end the dispatch, and the log check that it was not swallowed silently.
    go->addComponent<Button>()->onClick.addListener([&] { ++clicks; });
    tap(go);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(logs.contains(LogLevel::Error, "handler failed"));
}

TEST_F(EventSystemTest, DraggingAScrollViewCancelsTheClickOfAButtonInIt) {
    auto view = box("View", {0, 0}, {600, 600});
    view->addComponent<Image>();
    auto scroll = view->addComponent<ScrollRect>();
    auto content = box("Content", {0, 0}, {600, 1200}, view);
    scroll->setContent(content->rectTransform()->self<RectTransform>());
    scroll->horizontal = false;
    scroll->inertia = false;
    auto go = box("Button", {0, 0}, {200, 100}, content);
    go->addComponent<Image>();
    int clicks = 0;
    auto button = go->addComponent<Button>();
    button->onClick.addListener([&] { ++clicks; });

    // Stored because the button travels with the content: after the drag its centre is 100 pixels
    // higher, and the later tap has to look it up again.
    const Vec2 start = screenOf(go);
    press(start);
    move(start + Vec2{0, -100});  // finger up: content follows up
    release(start + Vec2{0, -100});
    // The button moved up with the pointer, so the release is over it again. The drag is what
    // cancels the click, not a release elsewhere.
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isPointerDown());
    EXPECT_NEAR(content->rectTransform()->anchoredPosition().y, 100, 1e-3f);

    // A tap without moving still clicks.
    tap(screenOf(go));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// An image that counts the hit tests asked of it.
class CountingImage : public Image {
public:
    bool raycastHitAt(Vec2 p, const Affine2& m, const Rect& r) const override {
        ++tests;
        return Image::raycastHitAt(p, m, r);
    }
    mutable int tests = 0;
};

TEST_F(UiFixture, APointerStillOverAStillScreenReusesItsLastAnswer) {
    auto target = box("target", {0, 0}, {200, 200});
    auto img = target->addComponent<CountingImage>();
    const Vec2 p = screenOf(target);
    move(p);
    const int first = img->tests;
    ASSERT_GT(first, 0);
    EXPECT_EQ(events().pointer().pointerCurrentRaycast.gameObject.get(), target.get());
    move(p);
    move(p);
    EXPECT_EQ(img->tests, first) << "nothing moved: no new raycast";
    target->rectTransform()->setAnchoredPosition({500, 0});  // away from the pointer
    move(p);
    EXPECT_GT(img->tests, first);
    EXPECT_FALSE(events().pointer().pointerCurrentRaycast.gameObject.isSet());
    const int second = img->tests;
    move(p + Vec2{1, 0});
    EXPECT_GT(img->tests, second) << "the pointer moved";
}

}  // namespace
}  // namespace engine::testing
