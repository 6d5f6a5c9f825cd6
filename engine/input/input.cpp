#include "engine/input/input.hpp"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>

#include "engine/core/guard.hpp"

namespace engine {

namespace {
bool ended(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Cancelled; }
std::size_t keyIndex(Key k) { return static_cast<std::size_t>(k); }
}  // namespace

Input::Input() { order = kOrder; }

InputSource& Input::addSource(std::unique_ptr<InputSource> source) {
    sources_.push_back(std::move(source));
    return *sources_.back();
}

void Input::queue(InputEvent event) { pending_.push_back(std::move(event)); }

void Input::frameBegin() {
    frame_ = Engine::exists() ? Engine::current().time().frameCount : frame_ + 1;

    std::erase_if(slots_, [this](const TouchSlot& s) {
        if (!ended(s.touch.phase)) return false;
        releaseFingerId(s.touch.fingerId);
        return true;
    });
    slotIndex_.clear();
    for (std::size_t i = 0; i < slots_.size(); ++i) slotIndex_[slots_[i].rawId] = i;
    for (auto& s : slots_) {
        s.touch.phase = TouchPhase::Stationary;
        s.frameStart = s.touch.position;
        s.changed = false;
    }
    for (auto& b : buttons_) b.newFrame();
    for (auto& k : keys_) k.newFrame();
    wheel_ = {};
    text_.clear();
    blockedTouches_.clear();
    mouseBlocked_ = false;
    keyBlocked_.fill(false);

    for (auto& src : sources_) guarded("input source", [&] { src->frameBegin(*this, frame_); });

    applyWaiting();
    for (auto& e : pending_) {
        // An item still waiting is blocked for this frame: its new events queue behind it untried.
        const Item item = itemOf(e);
        auto it = waiting_.find(item);
        if (it == waiting_.end() && tryApply(e)) continue;
        if (it == waiting_.end()) it = openQueue(item);
        it->second.push_back({nextSeq_++, std::move(e)});
        ++waitingCount_;
    }
    pending_.clear();  // keeps its storage for the next frame

    touches_.clear();
    for (auto& s : slots_) {
        s.touch.deltaPosition = s.touch.position - s.frameStart;
        touches_.push_back(s.touch);
    }
}

Input::Item Input::itemOf(const InputEvent& e) {
    return std::visit(
        [](const auto& ev) -> Item {
            using E = std::decay_t<decltype(ev)>;
            if constexpr (std::is_same_v<E, TouchEvent>)
                return {ItemKind::Touch, ev.rawId};
            else if constexpr (std::is_same_v<E, MouseButtonEvent> || std::is_same_v<E, MouseMoveEvent>)
                return {ItemKind::Mouse, 0};
            else if constexpr (std::is_same_v<E, KeyEvent>)
                return {ItemKind::Key, static_cast<std::int64_t>(ev.key)};
            else
                return {ItemKind::Other, 0};
        },
        e);
}

bool Input::tryApply(const InputEvent& e) {
    ++eventsTried_;
    return std::visit([this](const auto& ev) { return apply(ev); }, e);
}

// The carried events in arrival order, as if the whole backlog were walked, but an item that
// must wait is left at its first waiting event: a blocked item stays blocked for the frame, so
// nothing behind it could run.
void Input::applyWaiting() {
    // Nothing is added to waiting_ meanwhile, so the iterators held stay valid.
    auto later = [](const auto& a, const auto& b) { return a.first > b.first; };
    heads_.clear();
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it) heads_.push_back({it->second.front().seq, it});
    std::make_heap(heads_.begin(), heads_.end(), later);
    while (!heads_.empty()) {
        std::pop_heap(heads_.begin(), heads_.end(), later);
        const auto it = heads_.back().second;
        heads_.pop_back();
        auto& queue = it->second;
        if (!tryApply(queue.front().event)) continue;
        queue.pop_front();
        --waitingCount_;
        if (queue.empty()) {
            closeQueue(it);
        } else {
            heads_.push_back({queue.front().seq, it});
            std::push_heap(heads_.begin(), heads_.end(), later);
        }
    }
}

Input::WaitingQueues::iterator Input::openQueue(const Item& item) {
    if (spareQueues_.empty()) return waiting_.try_emplace(item).first;
    WaitingQueues::node_type node = std::move(spareQueues_.back());
    spareQueues_.pop_back();
    node.key() = item;
    return waiting_.insert(std::move(node)).position;
}

void Input::closeQueue(WaitingQueues::iterator it) {
    constexpr std::size_t kSpareQueues = 1024;  // a few hundred KiB at most
    WaitingQueues::node_type node = waiting_.extract(it);
    if (spareQueues_.size() >= kSpareQueues) return;
    node.mapped().clear();
    spareQueues_.push_back(std::move(node));
}

// Pressing a button already held uses up the event without a second down. Likewise, release gives
// no up for a button that is not held.
bool Input::press(ButtonState& b) {
    if (b.changed) return false;
    if (!b.held) {
        b.held = b.down = b.changed = true;
    }
    return true;
}

bool Input::release(ButtonState& b) {
    if (b.changed) return false;
    if (b.held) {
        b.held = false;
        b.up = b.changed = true;
    }
    return true;
}

Input::TouchSlot* Input::findTouch(std::int64_t rawId) {
    auto it = slotIndex_.find(rawId);
    return it == slotIndex_.end() ? nullptr : &slots_[it->second];
}

int Input::takeFingerId() {
    if (freeFingerIds_.empty()) return nextFingerId_++;
    const int id = *freeFingerIds_.begin();
    freeFingerIds_.erase(freeFingerIds_.begin());
    return id;
}

void Input::releaseFingerId(int id) {
    freeFingerIds_.insert(id);
    // Keep the free set to the gaps below the highest id in use.
    while (!freeFingerIds_.empty() && *freeFingerIds_.rbegin() == nextFingerId_ - 1) {
        freeFingerIds_.erase(std::prev(freeFingerIds_.end()));
        --nextFingerId_;
    }
}

bool Input::apply(const TouchEvent& e) {
    auto wait = [&](bool alsoMouse) {
        blockedTouches_.insert(e.rawId);
        if (alsoMouse) mouseBlocked_ = true;
        return false;
    };
    if (blockedTouches_.count(e.rawId)) return false;

    TouchSlot* s = findTouch(e.rawId);
    bool drives = simulateMouse_ && (s ? mouseTouch_ == e.rawId
                                       : e.phase == TouchPhase::Began && !mouseTouch_ && !buttons_[0].held);
    if (drives && mouseBlocked_) return wait(true);

    switch (e.phase) {
        case TouchPhase::Began:
            if (!s) {
                if (drives && buttons_[0].changed) return wait(true);
                slotIndex_[e.rawId] = slots_.size();
                slots_.push_back({e.rawId, Touch{takeFingerId(), TouchPhase::Began, e.position, {}}, e.position, true});
                if (drives) {
                    mouseTouch_ = e.rawId;
                    mouse_ = e.position;
                    press(buttons_[0]);
                }
                return true;
            }
            [[fallthrough]];  // already down: a move
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (!s) return true;  // a move of a touch never seen: dropped
            if (ended(s->touch.phase)) return wait(drives);  // the same id again after it ended
            s->touch.position = e.position;
            if (s->touch.phase == TouchPhase::Stationary) s->touch.phase = TouchPhase::Moved;
            if (drives) mouse_ = e.position;
            return true;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            if (!s) return true;
            if (s->changed) return wait(drives);
            if (drives && buttons_[0].changed) return wait(true);
            s->touch.phase = e.phase;
            s->touch.position = e.position;
            s->changed = true;
            if (drives) {
                mouse_ = e.position;
                release(buttons_[0]);
                mouseTouch_.reset();
            }
            return true;
    }
    return true;
}

bool Input::apply(const MouseButtonEvent& e) {
    if (e.button < 0 || e.button >= kMouseButtons) return true;
    if (mouseBlocked_) return false;
    auto& b = buttons_[static_cast<std::size_t>(e.button)];
    if (b.changed) {
        // Blocks the whole mouse, moves and other buttons included, so the pointer does not run
        // ahead of the waiting click.
        mouseBlocked_ = true;
        return false;
    }
    mouse_ = e.position;
    if (e.down)
        press(b);
    else
        release(b);
    return true;
}

bool Input::apply(const MouseMoveEvent& e) {
    if (mouseBlocked_) return false;
    mouse_ = e.position;
    return true;
}

bool Input::apply(const MouseWheelEvent& e) {
    // Wheel steps add up and are taken even while the mouse is blocked.
    wheel_ += e.delta;
    return true;
}

bool Input::apply(const KeyEvent& e) {
    std::size_t i = keyIndex(e.key);
    if (e.key == Key::Unknown || i >= kKeyCount) return true;
    if (keyBlocked_[i]) return false;
    auto& k = keys_[i];
    // Dropped before the changed check, so a repeat in the same frame as its key-down does not
    // block the key.
    if (e.repeat && e.down) return true;
    if (k.changed) {
        // Blocks this key alone; events of other keys still apply this frame.
        keyBlocked_[i] = true;
        return false;
    }
    if (e.down)
        press(k);
    else
        release(k);
    return true;
}

bool Input::apply(const TextEvent& e) {
    text_ += e.text;
    return true;
}

const Touch& Input::touch(int index) const {
    if (index < 0 || index >= touchCount())
        throw std::out_of_range("touch index " + std::to_string(index) + " out of range (touch count " +
                                std::to_string(touchCount()) + ")");
    return touches_[static_cast<std::size_t>(index)];
}

bool Input::getMouseButtonDown(int button) const {
    // The range test comes first, so an unknown button reads as false instead of indexing outside
    // the array.
    return button >= 0 && button < kMouseButtons && buttons_[static_cast<std::size_t>(button)].down;
}
bool Input::getMouseButton(int button) const {
    return button >= 0 && button < kMouseButtons && buttons_[static_cast<std::size_t>(button)].held;
}
bool Input::getMouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtons && buttons_[static_cast<std::size_t>(button)].up;
}

bool Input::getKeyDown(Key key) const { return keyIndex(key) < kKeyCount && keys_[keyIndex(key)].down; }
bool Input::getKey(Key key) const { return keyIndex(key) < kKeyCount && keys_[keyIndex(key)].held; }
bool Input::getKeyUp(Key key) const { return keyIndex(key) < kKeyCount && keys_[keyIndex(key)].up; }

bool Input::anyKeyDown() const {
    // Mouse buttons count too, and so does a touch that presses button 0.
    return std::any_of(keys_.begin(), keys_.end(), [](const ButtonState& k) { return k.down; }) ||
           std::any_of(buttons_.begin(), buttons_.end(), [](const ButtonState& b) { return b.down; });
}

}  // namespace engine
