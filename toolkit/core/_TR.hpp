#pragma once
// Transform helpers. Only _ApagarFilhos and _LookAt2D change anything; the position helpers
// return a composed world position and leave the transform where it is.
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"

namespace toolkit {

class _TR {
public:
    // Destroys every child's object, last first, at the end of the frame; nothing for a null
    // (or destroyed) transform.
    static void _ApagarFilhos(const engine::Handle<engine::Transform>& TR);

    static engine::Vec3 _SetPos(const engine::Transform& TR, std::optional<float> x = std::nullopt,
                                std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt);
    static engine::Vec3 _SumPos(const engine::Transform& TR, float x = 0, float y = 0, float z = 0);
    static engine::Vec3 _SumPos(const engine::Transform& TR, engine::Vec3 Vet3);

    // TR and all its descendants, depth first (TR first), active objects only.
    static std::vector<engine::Handle<engine::Transform>> _ChdAll(const engine::Transform& TR);

    // Turns TR about z towards Destiny2Look (world), plus offsetAngle degrees.
    static void _LookAt2D(engine::Transform& TR, engine::Vec3 Destiny2Look, float offsetAngle = 0);
};

}  // namespace toolkit
