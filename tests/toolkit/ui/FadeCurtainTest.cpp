#include <gtest/gtest.h>

#include "UiKitFixture.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "toolkit/ui/Sp_Transition_Fade.hpp"
#include "toolkit/ui/_DoMy_Zoom.hpp"

using engine::GameObject;
using engine::Handle;
using toolkit::Sp_Transition_Fade;

namespace {

// An opaque black curtain opening to alpha 0 over 1 s along a straight curve.
class SpTransitionFadeTest : public tkuitest::UiKitFixture {
protected:
    // With withImage false the image handle stays empty, so alpha() must not be called in such a
    // test.
    void makeCurtain(bool initOnStart, float delay = 0, bool withImage = true) {
        build([=, this] {
            auto go = GameObject::createUI("Curtain");
            if (withImage) {
                image = go->addComponent<engine::Image>();
                image->setColor(engine::Color::black());
            }
            fade = go->addComponent<Sp_Transition_Fade>();
            fade->InitOnStart = initOnStart;
            fade->Duration = 1;
            fade->DurationBeforeStart = delay;
            fade->EndValue = 0;
            fade->EaseCurve = engine::AnimationCurve::linear(0, 0, 1, 1);
            fade->_OnCompleteForward.addPersistentListener([this] { ++forward; });
            fade->_OnCompleteBackward.addPersistentListener([this] { ++backward; });
        });
    }
    float alpha() const { return image->color().a; }

    Handle<engine::Image> image;
    Handle<Sp_Transition_Fade> fade;
    int forward = 0;
    int backward = 0;
};

TEST_F(SpTransitionFadeTest, OpensAtStartThenClosesOnceRaisingEachEventOnce) {
    makeCurtain(true);
    EXPECT_FLOAT_EQ(alpha(), 1);  // nothing moves before the first run
    runSeconds(0.5f);
    // Halfway along the straight curve alpha should be near 0.5; the wide bounds from 0.2 to 0.8
    // leave room for frame steps and for the frame in which the tween starts.
    EXPECT_GT(alpha(), 0.2f);
    EXPECT_LT(alpha(), 0.8f);
    EXPECT_EQ(forward, 0);
    // This makes 1.5 s in total, past the 1 s duration, so the opening is over and its event is
    // due.
    runSeconds(1);
    EXPECT_FLOAT_EQ(alpha(), 0);
    EXPECT_EQ(forward, 1);

    fade->_RunFade(true);  // already open: changes nothing, raises nothing
    runSeconds(0.5f);
    EXPECT_EQ(forward, 1);

    fade->_RunFade(false);
    runSeconds(0.5f);
    EXPECT_EQ(backward, 0);
    runSeconds(1);
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_EQ(backward, 1);
    // Completing the way back ends the tween for good, which is why the runs below have nothing
    // left to play.
    EXPECT_FALSE(fade->tween.isActive());

    // The tween is gone: later runs neither move the image nor raise anything.
    fade->_RunFade(false);
    fade->_RunFade(true);
    runSeconds(2);
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_EQ(forward, 1);
    EXPECT_EQ(backward, 1);
}

TEST_F(SpTransitionFadeTest, ClosingWhileOpeningReversesFromTheAlphaReached) {
    makeCurtain(true);
    runSeconds(0.5f);
    float reached = alpha();
    // Stops the test unless the opening is really under way; from an alpha still at 1, the rise
    // checked below could not happen.
    ASSERT_LT(reached, 0.9f);
    fade->_RunFade(false);
    // One frame is enough to show the direction: alpha must climb from the reached value, not jump
    // to 0 or go on falling.
    engine.frame();
    EXPECT_GT(alpha(), reached);
    runSeconds(1);
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_EQ(backward, 1);
    // The opening was cut short, so its completion event must not be raised, neither at the
    // reversal nor later.
    EXPECT_EQ(forward, 0);
}

TEST_F(SpTransitionFadeTest, DelayHoldsOnlyTheOpeningAndAnEarlyCloseMovesNothing) {
    // InitOnStart is off, so the frame below only lets the component start; the opening begins
    // with the explicit run.
    makeCurtain(false, 1.5f);
    engine.frame();
    fade->_RunFade(true);
    fade->_RunFade(false);  // the tween has not moved yet: nothing to close
    // 1.4 s is still inside the 1.5 s delay.
    runSeconds(1.4f);
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_EQ(backward, 0);
    // Now 2 s have passed, about 0.5 s into the fade. The 1.5 s that follow reach 3.5 s, well past
    // the end at 1.5 + 1 = 2.5 s.
    runSeconds(0.6f);
    EXPECT_LT(alpha(), 1);  // the delayed opening still follows
    runSeconds(1.5f);
    EXPECT_FLOAT_EQ(alpha(), 0);
    EXPECT_EQ(forward, 1);

    fade->_RunFade(false);  // closing is never delayed
    engine.frame();
    EXPECT_GT(alpha(), 0);
}

TEST_F(SpTransitionFadeTest, TwoOpeningsInOneFrameCompleteOnce) {
    makeCurtain(true);
    fade->_RunFade(true);  // before the curtain's own start in the same frame
    runSeconds(2);
    // A second tween from the start step would raise the event twice, so a count of 1 shows that
    // both requests share one opening.
    EXPECT_EQ(forward, 1);
    EXPECT_FLOAT_EQ(alpha(), 0);
}

TEST_F(SpTransitionFadeTest, ExtrasFadeOnOpeningAndKeepTheirAlphaOnClosing) {
    Handle<engine::SpriteRenderer> sprite;
    Handle<engine::Text> label;
    Handle<GameObject> empty;
    // Built by hand instead of through makeCurtain because the extra lists must be filled before
    // the start. InitOnStart and EndValue keep their defaults, which the checks below show to be
    // an automatic opening down to alpha 0.
    build([&, this] {
        auto go = GameObject::createUI("Curtain");
        image = go->addComponent<engine::Image>();
        image->setColor(engine::Color::black());
        auto spriteObject = GameObject::create("Sprite");
        sprite = spriteObject->addComponent<engine::SpriteRenderer>();
        empty = GameObject::create("NoRenderer");
        label = GameObject::createUI("Label")->addComponent<engine::Text>();
        fade = go->addComponent<Sp_Transition_Fade>();
        fade->Duration = 1;
        // The empty handle and the object without a renderer come before the real sprite, so the
        // sprite fades only if the loop skips them and carries on. The text list is arranged the
        // same way.
        fade->objectsToFade = {Handle<GameObject>{}, empty, spriteObject};
        fade->textMeshProUGUIsToFade = {Handle<engine::Text>{}, label};
        fade->_OnCompleteBackward.addPersistentListener([this] { ++backward; });
    });
    runSeconds(1.5f);
    EXPECT_FLOAT_EQ(alpha(), 0);
    EXPECT_FLOAT_EQ(sprite->material().color().a, 0);
    // The test adds no CanvasGroup to the label, so finding one here means that the fade added it.
    // Text fades through that group's alpha, the sprite through its material color.
    auto group = label->gameObject().getComponent<engine::CanvasGroup>();
    ASSERT_TRUE(group);
    EXPECT_FLOAT_EQ(group->alpha(), 0);

    fade->_RunFade(false);
    runSeconds(1.5f);
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_EQ(backward, 1);
    EXPECT_FLOAT_EQ(sprite->material().color().a, 0);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_EQ(engine::tweens().activeCount(), 0);  // no extra tween is left behind
}

TEST_F(SpTransitionFadeTest, CurtainWithoutImageLogsOnceAndIgnoresRuns) {
    makeCurtain(true, 0, false);
    EXPECT_EQ(countLines("Componente não encontrado:Image"), 1);
    fade->_RunFade(false);
    fade->_RunFade(true);
    runSeconds(2);
    EXPECT_EQ(forward + backward, 0);
    EXPECT_EQ(countLines("Componente não encontrado"), 1);
}

class DoMyZoomTest : public tkuitest::UiKitFixture {
protected:
    // Without an image, CV_Zoom receives an empty handle, the case that must be logged and then
    // ignored.
    void makeZoom(bool withImage) {
        build([=, this] {
            auto go = GameObject::createUI("Zoom");
            if (withImage) {
                image = GameObject::createUI("Circle", go)->addComponent<engine::Image>();
                // The size the image has before the zoom starts is the one that the way back must
                // restore, here 100 by 100.
                image->rectTransform()->setSizeDelta({100, 100});
            }
            zoom = go->addComponent<toolkit::_DoMy_Zoom>();
            zoom->CV_Zoom = image;
            zoom->Duration = 1;
            zoom->EndValue = {300, 200};
            zoom->_OnCompleteForward.addPersistentListener([this] { ++forward; });
            zoom->_OnCompleteBackward.addPersistentListener([this] { ++backward; });
        });
    }
    Handle<engine::Image> image;
    Handle<toolkit::_DoMy_Zoom> zoom;
    int forward = 0;
    int backward = 0;
};

TEST_F(DoMyZoomTest, GrowsAtStartShrinksBackOnceThenStaysDone) {
    makeZoom(true);
    runSeconds(0.5f);
    // Only the width is sampled, since it grows from 100 to 300 and must lie strictly between them
    // midway.
    float halfway = image->rectTransform()->sizeDelta().x;
    EXPECT_GT(halfway, 100);
    EXPECT_LT(halfway, 300);
    runSeconds(1);
    // Exact comparison is intended: a finished tween has to land on EndValue itself, not on a
    // nearby interpolated size.
    EXPECT_EQ(image->rectTransform()->sizeDelta(), (engine::Vec2{300, 200}));
    EXPECT_EQ(forward, 1);

    zoom->_RunFade(false);
    runSeconds(1.5f);
    EXPECT_EQ(image->rectTransform()->sizeDelta(), (engine::Vec2{100, 100}));
    EXPECT_EQ(backward, 1);

    // The return trip used up the tween, so a new opening must change neither the size nor the
    // forward count.
    zoom->_RunFade(true);
    runSeconds(1.5f);
    EXPECT_EQ(image->rectTransform()->sizeDelta(), (engine::Vec2{100, 100}));
    EXPECT_EQ(forward, 1);
}

TEST_F(DoMyZoomTest, WithoutImageLogsAndIgnoresRuns) {
    makeZoom(false);
    EXPECT_EQ(countLines("CV_Zoom"), 1);
    zoom->_RunFade(true);
    runSeconds(1.5f);
    EXPECT_EQ(forward + backward, 0);
}

}  // namespace
