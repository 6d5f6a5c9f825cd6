#include "engine/ui/event_system.hpp"

#include <algorithm>

#include "engine/input/input.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_handlers.hpp"
#include "engine/ui/execute_events.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {
namespace {

constexpr float kDoubleClickTime = 0.3f;

GameObject* liveOrNull(const Handle<GameObject>& h) { return h.alive() ? h.get() : nullptr; }

Handle<GameObject> handleOf(GameObject* go) { return go ? go->handle() : Handle<GameObject>(); }

// Nearest shared ancestor, where a or b itself may be the answer. Null when either is null or they
// sit in separate trees.
GameObject* commonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->parent())
        for (GameObject* y = b; y; y = y->parent())
            if (x == y) return x;
    return nullptr;
}

}  // namespace

EventSystem* EventSystem::current() {
    if (!Engine::exists()) return nullptr;
    return Engine::current().findService<EventSystem>();
}

EventSystem& EventSystem::get() {
    // Unlike current(), this does not test for an engine first, so one must exist.
    Engine& e = Engine::current();
    if (auto* s = e.findService<EventSystem>()) return *s;
    return e.emplaceService<EventSystem>();
}

void EventSystem::reset() {
    data_ = {};
    lastHit_ = {};
    hovered_.clear();
    selected_.reset();
    lastPress_.reset();
    hadSample_ = false;
    touchIdle_ = false;
}

std::vector<RaycastResult> EventSystem::raycastAll(Vec2 screenPoint) {
    UISystem& ui = UISystem::get();
    ui.prepareFrame();
    auto canvases = ui.drawingCanvases();
    std::vector<RaycastResult> out;
    // Drawn last is on top: highest sorting order first, later canvases first among equals.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) (*it)->raycast(screenPoint, out);
    return out;
}

RaycastResult EventSystem::topHit(Vec2 screenPoint) {
    UISystem::get().prepareFrame();  // a pending layout moves things: count its changes first
    const std::uint64_t changes = Engine::current().changeCount();
    if (!lastHit_.valid || lastHit_.position != screenPoint || lastHit_.changes != changes) {
        auto hits = raycastAll(screenPoint);
        lastHit_ = {true, screenPoint, changes, hits.empty() ? RaycastResult{} : hits.front()};
    }
    return lastHit_.result;
}

void EventSystem::frameBegin() {
    auto* input = Engine::current().findService<Input>();
    if (!input || !send_) return;
    PointerSample s;
    // When Input simulates the mouse from touches, the finger arrives through the mouse branch
    // instead.
    const bool fromTouch = !input->simulateMouseWithTouches() && input->touchCount() > 0;
    if (fromTouch) {
        const Touch& t = input->touch(0);
        s.position = t.position;
        s.pressed = t.phase == TouchPhase::Began;
        s.released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
        s.held = !s.released;
        s.touch = true;
    } else {
        s.position = input->mousePosition();
        s.pressed = input->getMouseButtonDown(0);
        s.held = input->getMouseButton(0) || s.pressed;
        s.released = input->getMouseButtonUp(0);
        // A finger behind the simulated mouse still counts as touch, so that hovering ends when it
        // lifts.
        s.touch = input->touchCount() > 0;
    }
    s.scroll = input->mouseScrollDelta();
    processPointer(s);
}

void EventSystem::processPointer(const PointerSample& s) {
    const bool moved = hadSample_ && s.position != data_.position;
    data_.delta = hadSample_ ? s.position - data_.position : Vec2{};
    data_.position = s.position;
    data_.scrollDelta = s.scroll;
    hadSample_ = true;
    if (s.pressed || (moved && !s.touch)) touchIdle_ = false;

    data_.pointerCurrentRaycast = topHit(s.position);
    GameObject* over = liveOrNull(data_.pointerCurrentRaycast.gameObject);

    if (s.pressed) press(over);
    if (!touchIdle_) enterExit(over);
    if (data_.pressed) drag(moved);
    if (s.released && data_.pressed) release(over);
    if (s.scroll != Vec2{}) {
        PointerEventData e = data_;
        events::executeHierarchy<ScrollHandler>(over, [&](ScrollHandler& h) { h.onScroll(e); });
    }
    if (s.touch && s.released) {
        enterExit(nullptr);
        touchIdle_ = true;
    }
}

void EventSystem::press(GameObject* over) {
    data_.eligibleForClick = true;
    // A new touch may land far from the previous one; that jump is not movement of this press.
    data_.delta = {};
    data_.dragging = false;
    data_.pressed = true;
    data_.pressPosition = data_.position;
    data_.pointerPressRaycast = data_.pointerCurrentRaycast;

    // A press elsewhere than on the selected object takes the selection away.
    if (events::handlerOf<SelectHandler>(over) != liveOrNull(selected_)) setSelected({});

    PointerEventData e = data_;
    GameObject* pressed = events::executeHierarchy<PointerDownHandler>(over, [&](PointerDownHandler& h) { h.onPointerDown(e); });
    // When nothing takes the down event, the nearest click handler counts as pressed, so an object
    // that handles only clicks can still be clicked.
    if (!pressed) pressed = events::handlerOf<PointerClickHandler>(over);

    const float now = Engine::current().time().unscaledTime;
    // Clicks on one object pressed at 1.0, 1.2 and 1.4 s count 1, 2 and 3; the next at 2.0 s
    // starts again at 1. lastPress_ is set by a completed click in release(), not by the press.
    if (pressed && pressed == liveOrNull(lastPress_) && now - data_.clickTime < kDoubleClickTime)
        ++data_.clickCount;
    else
        data_.clickCount = 1;
    data_.clickTime = now;

    data_.pointerPress = handleOf(pressed);
    data_.rawPointerPress = handleOf(over);
    // Looked up apart from the pressed object: a button inside a draggable panel takes the press
    // while the panel takes the drag.
    data_.pointerDrag = handleOf(events::handlerOf<DragHandler>(over));
    if (GameObject* d = liveOrNull(data_.pointerDrag)) {
        PointerEventData de = data_;
        events::execute<InitializePotentialDragHandler>(d, [&](InitializePotentialDragHandler& h) { h.onInitializePotentialDrag(de); });
    }
}

void EventSystem::drag(bool moved) {
    GameObject* target = liveOrNull(data_.pointerDrag);
    if (!target || (!moved && !data_.dragging)) return;
    if (!data_.dragging) {
        Vec2 d = data_.position - data_.pressPosition;
        // Measured from the press point, not from the last frame. With a threshold of 10, an
        // offset of (6, 8) has length 10 and starts the drag, while (6, 7) does not.
        if (d.length() < dragThreshold_) return;
        PointerEventData e = data_;
        e.dragging = true;
        data_.dragging = true;
        events::execute<BeginDragHandler>(target, [&](BeginDragHandler& h) { h.onBeginDrag(e); });
    }
    // Dragging something other than what was pressed cancels that press.
    if (GameObject* pressed = liveOrNull(data_.pointerPress); pressed && pressed != target) {
        PointerEventData e = data_;
        events::execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.onPointerUp(e); });
        data_.eligibleForClick = false;
        data_.pointerPress.reset();
        data_.rawPointerPress.reset();
    }
    // Resolved again, since the begin or up handlers may have destroyed the target. A pointer that
    // rests during a drag sends no drag event.
    if (moved && (target = liveOrNull(data_.pointerDrag))) {
        PointerEventData e = data_;
        events::execute<DragHandler>(target, [&](DragHandler& h) { h.onDrag(e); });
    }
}

void EventSystem::release(GameObject* over) {
    // One snapshot serves the whole release, so its handlers see the press and drag as they stood
    // before the fields are cleared below.
    PointerEventData e = data_;
    GameObject* pressed = liveOrNull(data_.pointerPress);
    events::execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.onPointerUp(e); });
    GameObject* clickTarget = events::handlerOf<PointerClickHandler>(over);
    // Sliding from one button to its neighbour gives an up but no click. An object that is both
    // pressed and dragged can still be clicked, and a click then rules out the drop.
    if (pressed && pressed == clickTarget && data_.eligibleForClick) {
        events::execute<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.onPointerClick(e); });
        lastPress_ = handleOf(pressed);
    } else if (data_.dragging && liveOrNull(data_.pointerDrag)) {
        events::executeHierarchy<DropHandler>(over, [&](DropHandler& h) { h.onDrop(e); });
    }
    if (GameObject* d = liveOrNull(data_.pointerDrag); d && data_.dragging)
        events::execute<EndDragHandler>(d, [&](EndDragHandler& h) { h.onEndDrag(e); });

    data_.eligibleForClick = false;
    data_.pressed = false;
    data_.dragging = false;
    data_.pointerPress.reset();
    data_.rawPointerPress.reset();
    data_.pointerDrag.reset();
}

void EventSystem::enterExit(GameObject* over) {
    GameObject* old = liveOrNull(data_.pointerEnter);
    // This also covers an entered object that has been destroyed: its surviving ancestors in
    // hovered_ get their exit here, and those above the new object are entered again below.
    if (!over || !old) {
        auto leaving = hovered_;
        hovered_.clear();
        PointerEventData e = data_;
        for (auto& h : leaving)
            events::execute<PointerExitHandler>(liveOrNull(h), [&](PointerExitHandler& x) { x.onPointerExit(e); });
        data_.pointerEnter.reset();
        if (!over) return;
        old = nullptr;
    }
    if (old == over) return;
    // Shared ancestors get neither exit nor enter. Moving from A/B/C to A/D exits C and B, then
    // enters D, while A stays hovered.
    GameObject* root = commonRoot(old, over);
    PointerEventData e = data_;
    for (GameObject* t = old; t && t != root; t = t->parent()) {
        events::execute<PointerExitHandler>(t, [&](PointerExitHandler& x) { x.onPointerExit(e); });
        std::erase_if(hovered_, [&](const Handle<GameObject>& h) { return h.get() == t; });
    }
    data_.pointerEnter = handleOf(over);
    // The exit calls above still saw the old object in the snapshot; the enter calls must see the
    // new one.
    e.pointerEnter = data_.pointerEnter;
    for (GameObject* t = over; t && t != root; t = t->parent()) {
        events::execute<PointerEnterHandler>(t, [&](PointerEnterHandler& x) { x.onPointerEnter(e); });
        hovered_.push_back(handleOf(t));
    }
}

void EventSystem::setSelected(const Handle<GameObject>& go) {
    if (selecting_) return;  // a select or deselect handler changing the selection again
    GameObject* next = liveOrNull(go);
    GameObject* old = liveOrNull(selected_);
    if (next == old) return;
    // Handler calls are guarded, so a throw still gets to the line that clears this flag.
    selecting_ = true;
    // Stored before the handlers run, so selected() already returns the new object inside
    // onDeselect and onSelect.
    selected_ = handleOf(next);
    events::execute<DeselectHandler>(old, [](DeselectHandler& h) { h.onDeselect(); });
    events::execute<SelectHandler>(next, [](SelectHandler& h) { h.onSelect(); });
    selecting_ = false;
}

}  // namespace engine
