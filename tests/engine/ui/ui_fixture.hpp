#pragma once
// Shared set-up of the interface tests: an engine, a root canvas over a fixed 1080 x 1920
// screen showing 19.2 world units (100 pixels per unit), and pointer helpers.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::testing {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        canvasObject = GameObject::createUI("Canvas");
        canvas = canvasObject->addComponent<Canvas>();
        scaler = canvasObject->addComponent<CanvasScaler>();
        canvas->setView(ScreenView{{1080, 1920}, {0, 0}, 19.2f});
        canvas->fitToView();
    }
    void TearDown() override { Log::setStderr(true); }

    // A centred child of `parent` (the canvas by default) at a position, of a size.
    Handle<GameObject> box(const std::string& name, Vec2 pos, Vec2 size, Handle<GameObject> parent = {}) {
        auto go = GameObject::createUI(name, parent ? parent : canvasObject);
        go->rectTransform()->setAnchoredPosition(pos);
        go->rectTransform()->setSizeDelta(size);
        return go;
    }
    // The screen point at the centre of an object's rect.
    Vec2 screenOf(const Handle<GameObject>& go) const { return Canvas::screenPointOf(*go).value(); }
    EventSystem& events() { return EventSystem::get(); }
    void press(Vec2 p) { events().processPointer({p, true, true, false, {}, false}); }
    void move(Vec2 p) { events().processPointer({p, false, true, false, {}, false}); }
    void release(Vec2 p) { events().processPointer({p, false, false, true, {}, false}); }
    void tap(Vec2 p) {
        press(p);
        release(p);
    }
    void tap(const Handle<GameObject>& go) { tap(screenOf(go)); }

    DrawList draw() {
        DrawList list;
        for (auto& c : UISystem::get().drawingCanvases()) c->collectDraw(list);
        list.sort();
        return list;
    }

    Engine engine{EngineConfig{}};
    Handle<GameObject> canvasObject;
    Handle<Canvas> canvas;
    Handle<CanvasScaler> scaler;
};

}  // namespace engine::testing
