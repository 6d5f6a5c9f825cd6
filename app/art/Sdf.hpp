#pragma once
// Sdf: signed distances (negative inside) of the shapes the game's icons are built from, in any
// unit as long as all arguments share it, plus the operators that combine them.
#include <algorithm>
#include <span>

#include "engine/core/math.hpp"

namespace app::art {

struct Sdf {
    static float circle(engine::Vec2 p, engine::Vec2 centre, float radius);
    // Box of the given half size with corners rounded by `radius`.
    static float box(engine::Vec2 p, engine::Vec2 centre, engine::Vec2 half, float radius = 0);
    // Segment a-b thickened by `halfWidth` (round caps).
    static float capsule(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, float halfWidth);
    // Closed polygon, either winding.
    static float polygon(engine::Vec2 p, std::span<const engine::Vec2> points);
    // Circle arc from angle a0 to a1 (radians, counter-clockwise) thickened by halfWidth, round caps.
    static float arc(engine::Vec2 p, engine::Vec2 centre, float radius, float a0, float a1, float halfWidth);
    // Axis-aligned ellipse; first-order estimate, exact enough near the outline.
    static float ellipse(engine::Vec2 p, engine::Vec2 centre, engine::Vec2 radii);
    // Outline of a shape: a band `halfWidth` each side of its edge.
    static float outline(float d, float halfWidth) { return std::abs(d) - halfWidth; }

    static float unite(float a, float b) { return std::min(a, b); }
    static float subtract(float a, float b) { return std::max(a, -b); }
    static float intersect(float a, float b) { return std::max(a, b); }
};

}  // namespace app::art
