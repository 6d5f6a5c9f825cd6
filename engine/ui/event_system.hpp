#pragma once
// EventSystem: turns the pointer (mouse button 0, which Input also drives from the first touch)
// into interface events each frame, right after Input has built the frame. It raycasts the
// canvases' graphics under the pointer, topmost first, and sends enter/exit, down, up, click
// (down and up on the same object), drag begin/drag/end, drop and scroll to the handler
// interfaces of event_handlers.hpp, each to the first object from the hit upwards that handles
// it. A drag that begins on a pressed object other than the drag handler cancels its click.
// It also keeps the selected object (the focused input field).
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/ui/pointer_event_data.hpp"
#include "engine/ui/raycast_result.hpp"

namespace engine {

class EventSystem : public System {
public:
    static constexpr int kOrder = -900;  // after Input (-1000), before everything else

    EventSystem() { order = kOrder; }

    // The current engine's, or null.
    static EventSystem* current();
    // The current engine's, added when missing.
    static EventSystem& get();

    // One frame of the pointer, as frameBegin reads it from Input; tests may feed it directly.
    struct PointerSample {
        Vec2 position;
        bool pressed = false;   // went down this frame
        bool held = false;      // is down (the press frame included)
        bool released = false;  // went up this frame
        Vec2 scroll;
        bool touch = false;     // a finger drives it: hovering ends with the release
    };
    void processPointer(const PointerSample& sample);

    void frameBegin() override;
    void sceneUnloading() override { reset(); }

    // Every graphic hit at a screen point, topmost first: canvases by descending sorting order,
    // graphics in reverse drawing order; respects masks, canvas groups and raycast targets.
    std::vector<RaycastResult> raycastAll(Vec2 screenPoint);
    // The topmost hit at a screen point; the last answer serves again while the point and the
    // scene (its change count) stay the same, so a still pointer over a still screen costs nothing.
    RaycastResult topHit(Vec2 screenPoint);
    bool isPointerOverGameObject() const { return data_.pointerEnter.alive(); }

    Handle<GameObject> selected() const { return selected_; }
    // Deselects the old object and selects the new one (either may be empty).
    void setSelected(const Handle<GameObject>& go);

    const PointerEventData& pointer() const { return data_; }
    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float pixels) { dragThreshold_ = pixels; }
    bool sendEvents() const { return send_; }
    void setSendEvents(bool on) { send_ = on; }

    void reset();

private:
    void press(GameObject* over);
    void release(GameObject* over);
    void drag(bool moved);
    void enterExit(GameObject* over);

    PointerEventData data_;
    struct LastHit {
        bool valid = false;
        Vec2 position;
        std::uint64_t changes = 0;
        RaycastResult result;
    };
    LastHit lastHit_;
    std::vector<Handle<GameObject>> hovered_;
    Handle<GameObject> selected_;
    Handle<GameObject> lastPress_;
    bool selecting_ = false;
    bool hadSample_ = false;
    bool touchIdle_ = false;  // a finger lifted: no hovering until the pointer is used again
    float dragThreshold_ = 10;
    bool send_ = true;
};

}  // namespace engine
