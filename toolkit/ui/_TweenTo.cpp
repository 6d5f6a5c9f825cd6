#include "toolkit/ui/_TweenTo.hpp"

#include <memory>

#include "engine/core/rect_transform.hpp"
#include "engine/core/transform.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/graphic.hpp"

namespace toolkit {
namespace {

template <class T>
std::weak_ptr<T> weakOf(T& c) {
    return std::static_pointer_cast<T>(c.shared_from_this());
}

template <class T>
std::function<bool()> aliveWhile(std::weak_ptr<T> w) {
    return [w] {
        auto p = w.lock();
        return p && !p->destroyed() && p->hasOwner();
    };
}

}  // namespace

engine::TweenHandle _TweenTo::Move(engine::Transform& target, engine::Vec3 end, float duration) {
    auto w = weakOf(target);
    return engine::tweens().to([w] { return w.lock()->position(); }, [w](engine::Vec3 p) { w.lock()->setPosition(p); },
                               end, duration, aliveWhile(w));
}

engine::TweenHandle _TweenTo::MoveX(engine::Transform& target, float endX, float duration) {
    auto w = weakOf(target);
    return engine::tweens().to(
        [w] { return w.lock()->position().x; },
        [w](float x) {
            auto t = w.lock();
            engine::Vec3 p = t->position();
            t->setPosition({x, p.y, p.z});
        },
        endX, duration, aliveWhile(w));
}

engine::TweenHandle _TweenTo::AnchorPos(engine::RectTransform& target, engine::Vec2 end, float duration) {
    auto w = weakOf(target);
    return engine::tweens().to([w] { return w.lock()->anchoredPosition(); },
                               [w](engine::Vec2 p) { w.lock()->setAnchoredPosition(p); }, end, duration, aliveWhile(w));
}

engine::TweenHandle _TweenTo::Colour(engine::Graphic& target, engine::Color end, float duration) {
    auto w = weakOf(target);
    return engine::tweens().to([w] { return w.lock()->color(); }, [w](engine::Color c) { w.lock()->setColor(c); }, end,
                               duration, aliveWhile(w));
}

}  // namespace toolkit
