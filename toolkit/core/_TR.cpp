/*
 * Helpers that compute world positions, list or clear the objects under a transform, and turn one
 * in the plane.
 */
#include "toolkit/core/_TR.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

namespace toolkit {

void _TR::_ApagarFilhos(const engine::Handle<engine::Transform>& TR) {
    if (!TR) return;
    auto& go = TR->gameObject();
    // Going down from the last index, a removal cannot shift the children still to be visited.
    // Without children i starts at -1 and the loop does not run.
    for (int i = go.childCount() - 1; i >= 0; --i) engine::destroy(go.child(i));
}

engine::Vec3 _TR::_SetPos(const engine::Transform& TR, std::optional<float> x, std::optional<float> y,
                          std::optional<float> z) {
    engine::Vec3 p = TR.position();
    // Only an omitted coordinate keeps its current value; zero counts as given. At (1, 2, 3),
    // passing just y = 0 returns (1, 0, 3).
    return {x.value_or(p.x), y.value_or(p.y), z.value_or(p.z)};
}

engine::Vec3 _TR::_SumPos(const engine::Transform& TR, float x, float y, float z) {
    return TR.position() + engine::Vec3(x, y, z);
}

engine::Vec3 _TR::_SumPos(const engine::Transform& TR, engine::Vec3 Vet3) { return TR.position() + Vet3; }

std::vector<engine::Handle<engine::Transform>> _TR::_ChdAll(const engine::Transform& TR) {
    std::vector<engine::Handle<engine::Transform>> out;
    TR.gameObject().visit(false, [&](const engine::GameObject& go) {
        out.push_back(go.transform().self<engine::Transform>());
        return true;
    });
    return out;
}

void _TR::_LookAt2D(engine::Transform& TR, engine::Vec3 Destiny2Look, float offsetAngle) {
    engine::Vec3 p = TR.position();
    // The factor turns radians into degrees: a target straight above gives pi/2, so 90 plus the
    // offset. With the target at the same x and y, atan2 gives 0 and only the offset remains.
    float angle = std::atan2(Destiny2Look.y - p.y, Destiny2Look.x - p.x) * 57.29578f + offsetAngle;
    TR.setRotation(angle);
}

}  // namespace toolkit
