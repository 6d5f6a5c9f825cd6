#include "app/StarBurst.hpp"

#include "engine/core/transform.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_system.hpp"

namespace app {

using namespace engine;

void StarBurst::start() {
    auto self = this->self<StarBurst>();
    auto alive = [self] { return self.alive(); };
    auto sr = getComponent<SpriteRenderer>();
    // The sprite's own width, in its local units: the scale that makes it `size` wide.
    const float native = sr && sr->sprite() ? sr->size().x : 1.0f;
    const float full = native > 0 ? size / native : 1.0f;
    Transform* t = &transform();
    t->setLocalScale({0.2f * full, 0.2f * full, 1});
    tweens()
        .to([t] { return t->localScale().x; }, [t](float s) { t->setLocalScale({s, s, 1}); }, full, 0.35f, alive)
        .setEase("OutBack");
    tweens().to([t] { return t->localRotation(); }, [t](float r) { t->setLocalRotation(r); }, 120.0f, 1.2f, alive);
    if (sr) {
        SpriteRenderer* s = sr.get();
        tweens()
            .to([s] { return s->color().a; }, [s](float a) { auto c = s->color(); c.a = a; s->setColor(c); }, 0.0f, 0.8f, alive)
            .setDelay(0.45f);
    }
}

}  // namespace app
