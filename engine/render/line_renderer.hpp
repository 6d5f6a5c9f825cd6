#pragma once
// LineRenderer: a polyline drawn as a triangle strip with mitred joins, and optionally round
// caps. Width and colour go from their start to their end values along the line's length.
#include <algorithm>
#include <vector>

#include "engine/render/render_component.hpp"
#include "engine/render/scene_dump.hpp"

namespace engine {

class LineRenderer : public RenderComponent, public Describable {
public:
    const std::vector<Vec3>& positions() const { return points_; }
    void setPositions(std::vector<Vec3> points) { assignChanged(points_, std::move(points)); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    // Growing adds points at the origin.
    void setPositionCount(int n) {
        const auto count = static_cast<std::size_t>(std::max(n, 0));
        if (count == points_.size()) return;
        points_.resize(count);
        markSceneChanged();
    }
    Vec3 position(int i) const { return points_.at(static_cast<std::size_t>(i)); }
    void setPosition(int i, Vec3 p) { assignChanged(points_.at(static_cast<std::size_t>(i)), p); }

    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void setStartWidth(float w) { assignChanged(startWidth_, w); }
    void setEndWidth(float w) { assignChanged(endWidth_, w); }
    void setWidth(float w) {
        setStartWidth(w);
        setEndWidth(w);
    }
    float widthMultiplier() const { return widthMultiplier_; }
    void setWidthMultiplier(float m) { assignChanged(widthMultiplier_, m); }
    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    void setStartColor(Color c) { assignChanged(startColor_, c); }
    void setEndColor(Color c) { assignChanged(endColor_, c); }
    void setColor(Color c) {
        setStartColor(c);
        setEndColor(c);
    }
    // World positions, or positions local to the object's transform.
    bool useWorldSpace() const { return worldSpace_; }
    void setUseWorldSpace(bool on) { assignChanged(worldSpace_, on); }
    // Extra vertices of the half-disc at each end; 0 leaves the ends square at the end points.
    int numCapVertices() const { return capVertices_; }
    void setNumCapVertices(int n) { assignChanged(capVertices_, std::clamp(n, 0, 90)); }

    void collectDraw(DrawList& list) override;
    // For scene dumps: "points=x,y;x,y;... width=W" (the start width times the multiplier).
    std::string describe() const override;

private:
    std::vector<Vec3> points_;
    float startWidth_ = 1, endWidth_ = 1, widthMultiplier_ = 1;
    Color startColor_ = Color::white(), endColor_ = Color::white();
    bool worldSpace_ = true;
    int capVertices_ = 0;
};

}  // namespace engine
