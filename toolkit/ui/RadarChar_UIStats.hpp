#pragma once
// Draws five stats as a radar chart: a fan of five triangles around the centre of the
// MeshGraphic radarMeshCanvaRenderer, whose corner on axis a (0 straight up, each further axis
// 72 degrees counter-clockwise) lies at the stat's share of that axis's length. An axis's length
// is the on-screen distance, in pixels, of its marker in PointsChartMultipleScreen from the
// marker's parent, measured at each redraw.
// Nothing is drawn before SetStats (which follows the stats from then on) or _SetStats (which
// draws its values once). Replacing the stats, or destroying the chart, stops the old stats
// from notifying it.
#include <memory>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/mesh.hpp"

namespace engine {
class Material;
class MeshGraphic;
class Transform;
}  // namespace engine

namespace toolkit {

class RadarChart_Stats;
class _Chart5Dots;

class RadarChar_UIStats : public engine::Behaviour {
public:
    static constexpr int kAxes = 5;

    // Scene values.
    std::shared_ptr<engine::Material> radarMaterial;
    engine::TextureRef radarTexture;
    std::vector<engine::Handle<engine::Transform>> PointsChartMultipleScreen;  // one per axis, each with a parent
    engine::Handle<engine::MeshGraphic> radarMeshCanvaRenderer;

    void SetStats(std::shared_ptr<RadarChart_Stats> stats);
    void _SetStats(const _Chart5Dots& ChartDots);
    const std::shared_ptr<RadarChart_Stats>& Stats() const { return stats; }
    // The mesh of the last redraw (empty before the first).
    const engine::Mesh& lastMesh() const { return mesh_; }

    void onDestroy() override;

private:
    void Stats_OnStatsChanged(RadarChart_Stats& sender);
    void UpdateStatsVisual();
    void Unsubscribe();

    std::shared_ptr<RadarChart_Stats> stats;
    std::weak_ptr<RadarChart_Stats> subscribed_;
    int listener_ = -1;
    engine::Mesh mesh_;
};

}  // namespace toolkit
