#pragma once
// Input: this frame's touches, mouse, keys and typed text, built at the start of every frame
// (the frameBegin phase, before any update) from raw events that sources report.
//
// Rules for building a frame:
// - Touches keep the order in which they began. A touch that ended or was cancelled is reported
//   in that phase for one frame and is gone the next; a touch that neither moved nor ended is
//   Stationary. Several moves in a frame report the last position.
// - A touch, mouse button or key changes state at most once per frame: a second change (a touch
//   that began and ended between two frames, a click inside one frame) is carried over, with the
//   events behind it, to the next frame, so every press is seen down for at least one frame.
// - The mouse is also simulated from the first touch, as phones do: that touch beginning presses
//   button 0 at its position, moving moves the pointer, ending releases button 0 there.
// - Key auto-repeats are no new key-down. Typed text is what arrived this frame.
// Main thread only; sources run inside frameBegin.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/math.hpp"
#include "engine/input/input_event.hpp"
#include "engine/input/key.hpp"

namespace engine {

class Input;

// A producer of raw events, run by Input at the start of each frame before the frame's state is
// built. `frame` is the engine's frame count (the first frame is 1).
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void frameBegin(Input& input, long frame) = 0;
};

struct Touch {
    int fingerId = 0;  // smallest id not in use when the touch began
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;       // screen pixels, origin top-left, y down
    Vec2 deltaPosition;  // since the previous frame
};

class Input : public System {
public:
    static constexpr int kMouseButtons = 3;
    static constexpr int kOrder = -1000;  // before every other system's frameBegin

    Input();

    // Sources run in the order added.
    InputSource& addSource(std::unique_ptr<InputSource> source);
    template <class T, class... A>
    T& emplaceSource(A&&... args) {
        auto s = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *s;
        addSource(std::move(s));
        return ref;
    }
    // A raw event for the next frame.
    void queue(InputEvent event);

    void frameBegin() override;

    // Touches.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Throws std::out_of_range outside [0, touchCount()).
    const Touch& touch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }

    // Mouse (0 left, 1 right, 2 middle; other buttons are never down).
    bool getMouseButtonDown(int button) const;  // went down this frame
    bool getMouseButton(int button) const;      // held
    bool getMouseButtonUp(int button) const;    // went up this frame
    Vec2 mousePosition() const { return mouse_; }  // screen pixels, origin top-left, y down
    Vec2 mouseScrollDelta() const { return wheel_; }
    // On by default.
    void setSimulateMouseWithTouches(bool on) { simulateMouse_ = on; }
    bool simulateMouseWithTouches() const { return simulateMouse_; }

    // Keys.
    bool getKeyDown(Key key) const;  // went down this frame
    bool getKey(Key key) const;      // held
    bool getKeyUp(Key key) const;    // went up this frame
    bool anyKeyDown() const;

    // UTF-8 text typed this frame, for the focused input field.
    const std::string& inputString() const { return text_; }
    // A focused field wants typed text; the SDL source turns the platform's text input on or off.
    void setTextInputActive(bool on) { textActive_ = on; }
    bool textInputActive() const { return textActive_; }

    // Events carried over to a later frame, not yet applied.
    std::size_t waitingCount() const { return waitingCount_; }
    // Events tried since the start, an event counted once for every frame it was tried in: the
    // work input costs, for tests and benches.
    std::uint64_t eventsTried() const { return eventsTried_; }

private:
    struct ButtonState {
        bool held = false, down = false, up = false, changed = false;
        void newFrame() { down = up = changed = false; }
    };
    struct TouchSlot {
        std::int64_t rawId;
        Touch touch;
        Vec2 frameStart;
        bool changed = false;  // began or ended this frame
    };
    // What an event changes, and so what its waiting blocks: one touch (by raw id), the mouse,
    // one key; text and wheel never wait.
    enum class ItemKind { Touch, Mouse, Key, Other };
    struct Item {
        ItemKind kind = ItemKind::Other;
        std::int64_t id = 0;
        bool operator==(const Item&) const = default;
    };
    struct ItemHash {
        std::size_t operator()(const Item& i) const {
            return std::hash<std::int64_t>{}(i.id) * 31 + static_cast<std::size_t>(i.kind);
        }
    };
    struct Waiting {
        std::uint64_t seq;  // arrival order across all items
        InputEvent event;
    };
    using WaitingQueues = std::unordered_map<Item, std::deque<Waiting>, ItemHash>;
    static Item itemOf(const InputEvent& e);
    bool tryApply(const InputEvent& e);
    void applyWaiting();
    // An item's queue, from the spare ones when there is one; an emptied queue goes back there.
    WaitingQueues::iterator openQueue(const Item& item);
    void closeQueue(WaitingQueues::iterator it);

    // Each returns false when the event must wait for the next frame.
    bool apply(const TouchEvent& e);
    bool apply(const MouseButtonEvent& e);
    bool apply(const MouseMoveEvent& e);
    bool apply(const MouseWheelEvent& e);
    bool apply(const KeyEvent& e);
    bool apply(const TextEvent& e);
    bool press(ButtonState& b);
    bool release(ButtonState& b);
    TouchSlot* findTouch(std::int64_t rawId);
    // The lowest finger id no touch holds; taken until released.
    int takeFingerId();
    void releaseFingerId(int id);

    std::vector<std::unique_ptr<InputSource>> sources_;
    std::vector<InputEvent> pending_;
    // Carried events, queued per item: a frame tries each item's oldest first and stops that
    // item at its first event that must wait again, so a backlog costs its items, not its size.
    WaitingQueues waiting_;
    // Emptied queues kept for reuse: fingers that wait a frame, then run, then wait again
    // allocate nothing after the first time.
    std::vector<WaitingQueues::node_type> spareQueues_;
    // Each waiting item's oldest event, as a heap by arrival (storage kept between frames).
    std::vector<std::pair<std::uint64_t, WaitingQueues::iterator>> heads_;
    std::uint64_t nextSeq_ = 0;
    std::size_t waitingCount_ = 0;
    std::uint64_t eventsTried_ = 0;
    long frame_ = 0;

    // Lookups and finger ids in logarithmic or constant time: a burst of thousands of touches
    // in one frame stays linear in its size.
    std::vector<TouchSlot> slots_;
    std::unordered_map<std::int64_t, std::size_t> slotIndex_;  // raw id -> index in slots_
    std::set<int> freeFingerIds_;                              // released ids below nextFingerId_
    int nextFingerId_ = 0;
    std::vector<Touch> touches_;
    bool simulateMouse_ = true;
    std::optional<std::int64_t> mouseTouch_;  // raw id of the touch driving the mouse

    std::array<ButtonState, kMouseButtons> buttons_{};
    Vec2 mouse_;
    Vec2 wheel_;
    std::array<ButtonState, kKeyCount> keys_{};
    std::string text_;
    bool textActive_ = false;

    // Items whose events wait for the next frame (keeps each item's events in order).
    std::unordered_set<std::int64_t> blockedTouches_;
    bool mouseBlocked_ = false;
    std::array<bool, kKeyCount> keyBlocked_{};
};

}  // namespace engine
