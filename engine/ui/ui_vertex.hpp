#pragma once
// One vertex of an interface graphic's mesh, in the graphic's local space (its RectTransform's
// rect coordinates). Mesh effects read and rewrite these before the mesh is drawn.
#include <array>

#include "engine/core/math.hpp"

namespace engine {

struct UIVertex {
    using Float4 = std::array<float, 4>;

    Vec3 position{};
    Vec3 normal{0, 0, -1};
    Float4 tangent{1, 0, 0, -1};
    Color32 color{};
    // uv0 x, y are the texture coordinates (0..1, v growing downwards); the rest is free for effects.
    Float4 uv0{};
    Float4 uv1{};
    Float4 uv2{};
    Float4 uv3{};

    Vec2 uv() const { return {uv0[0], uv0[1]}; }
    void setUv(Vec2 uv) {
        uv0[0] = uv.x;
        uv0[1] = uv.y;
    }
};

}  // namespace engine
