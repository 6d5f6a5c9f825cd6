#include "engine/tween/tween_manager.hpp"

#include <algorithm>
#include <array>

#include "engine/core/log.hpp"

#include "engine/tween/tween_core.hpp"

namespace engine {

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

template <class T>
TweenHandle TweenManager::make(Getter<T> get, Setter<T> set, T end, float duration, Alive alive) {
    auto core = std::make_shared<detail::ValueTween<T>>();
    core->get = std::move(get);
    core->set = std::move(set);
    core->isAlive = std::move(alive);
    core->to = end;
    // A negative duration becomes 0, and so does NaN, because std::max returns its first argument
    // when the comparison is false.
    core->duration = std::max(0.0f, duration);
    core->ease = defaults_.ease;
    core->autoKill = defaults_.autoKill;
    core->playing = !defaults_.paused;
    if (!core->get || !core->set) {
        Log::error("tween: a getter and a setter are required");
        core->killed = true;
        return TweenHandle(core);  // dead from the start: every operation is a no-op
    }
    add(core);
    return TweenHandle(core);
}

TweenHandle TweenManager::to(Getter<float> get, Setter<float> set, float end, float duration, Alive alive) {
    return make<float>(std::move(get), std::move(set), end, duration, std::move(alive));
}
TweenHandle TweenManager::to(Getter<Vec2> get, Setter<Vec2> set, Vec2 end, float duration, Alive alive) {
    return make<Vec2>(std::move(get), std::move(set), end, duration, std::move(alive));
}
TweenHandle TweenManager::to(Getter<Vec3> get, Setter<Vec3> set, Vec3 end, float duration, Alive alive) {
    return make<Vec3>(std::move(get), std::move(set), end, duration, std::move(alive));
}
TweenHandle TweenManager::to(Getter<Color> get, Setter<Color> set, Color end, float duration, Alive alive) {
    return make<Color>(std::move(get), std::move(set), end, duration, std::move(alive));
}

Sequence TweenManager::sequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    core->ease = Ease::Linear;
    core->autoKill = defaults_.autoKill;
    core->playing = !defaults_.paused;
    add(core);
    return Sequence(core);
}

void TweenManager::add(std::shared_ptr<detail::TweenCore> core) {
    (busy_ > 0 ? pending_ : active_).push_back(std::move(core));
}

void TweenManager::update(float scaledDt, float unscaledDt) {
    if (busy_ > 0) return;  // an update from inside a callback would walk the list twice
    ++busy_;
    // Index loop over a list that only grows through pending_; each tween is held while it runs.
    for (std::size_t i = 0; i < active_.size(); ++i) {
        std::shared_ptr<detail::TweenCore> core = active_[i];
        // Tested at the moment of the visit, so a tween that an earlier callback in this pass
        // killed or nested doesn't advance.
        if (core->killed || core->nested) continue;
        core->advance(core->unscaled ? unscaledDt : scaledDt);
    }
    --busy_;
    settle();
}

void TweenManager::killAll(bool complete) {
    ++busy_;
    // Tweens that callbacks create from here on land in pending_ past these counts: they survive.
    const std::size_t counts[2] = {active_.size(), pending_.size()};
    const std::array lists{&active_, &pending_};
    for (int l = 0; l < 2; ++l) {
        for (std::size_t i = 0; i < counts[l]; ++i) {
            // A copy, not a reference: completeNow() may run callbacks that add to pending_ and
            // reallocate it.
            std::shared_ptr<detail::TweenCore> core = (*lists[l])[i];
            if (core->killed || core->nested) continue;
            if (complete) core->completeNow();
            core->kill();
        }
    }
    // Called from a callback inside update(), this brings busy_ from 2 back to 1, so settle()
    // returns at once and the outer update() does the clean-up.
    --busy_;
    settle();
}

void TweenManager::settle() {
    if (busy_ > 0) return;
    std::erase_if(active_, [](const auto& core) { return core->killed || core->nested; });
    if (pending_.empty()) return;
    auto admitted = std::move(pending_);
    pending_.clear();
    // Admitted cores go behind the older ones in creation order; those killed or nested while
    // waiting are dropped here.
    for (auto& core : admitted)
        if (!core->killed && !core->nested) active_.push_back(std::move(core));
}

bool TweenManager::anyPlaying() const {
    for (const auto* list : {&active_, &pending_})
        for (const auto& core : *list)
            if (!core->killed && !core->nested && core->playing && !core->complete) return true;
    return false;
}

// Counts both lists, so a tween made inside a callback shows up before it is admitted.
int TweenManager::activeCount() const {
    int n = 0;
    for (const auto* list : {&active_, &pending_})
        for (const auto& core : *list) n += !core->killed && !core->nested;
    return n;
}

}  // namespace engine
