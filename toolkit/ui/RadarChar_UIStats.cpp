#include "toolkit/ui/RadarChar_UIStats.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/mesh_graphic.hpp"
#include "toolkit/ui/RadarChart_Stats.hpp"
#include "toolkit/ui/_Chart5Dots.hpp"

namespace toolkit {
namespace {

constexpr const char* kKeys[RadarChar_UIStats::kAxes] = {"_Reflex", "_Memory", "_Attention", "_Precision",
                                                         "_CognitiveFlexibility"};

}  // namespace

void RadarChar_UIStats::SetStats(std::shared_ptr<RadarChart_Stats> s) {
    if (!s) {
        engine::Log::error("RadarChar_UIStats: SetStats sem estatísticas", gameObject().name());
        return;
    }
    Unsubscribe();
    stats = std::move(s);
    std::weak_ptr<RadarChar_UIStats> me = self<RadarChar_UIStats>().shared();
    listener_ = stats->OnStatsChanged.addListener(self<RadarChar_UIStats>().shared(), [me](RadarChart_Stats& sender) {
        if (auto p = me.lock(); p && !p->destroyed()) p->Stats_OnStatsChanged(sender);
    });
    subscribed_ = stats;
    UpdateStatsVisual();
}

void RadarChar_UIStats::_SetStats(const _Chart5Dots& ChartDots) {
    int values[kAxes];
    for (int a = 0; a < kAxes; ++a) {
        auto it = ChartDots._Attributes.find(kKeys[a]);
        if (it == ChartDots._Attributes.end()) {
            engine::Log::error(std::string("RadarChar_UIStats: _Chart5Dots sem a chave ") + kKeys[a], gameObject().name());
            return;
        }
        values[a] = it->second;
    }
    Unsubscribe();
    stats = std::make_shared<RadarChart_Stats>(values[0], values[1], values[2], values[3], values[4]);
    UpdateStatsVisual();
}

void RadarChar_UIStats::Stats_OnStatsChanged(RadarChart_Stats&) { UpdateStatsVisual(); }

void RadarChar_UIStats::Unsubscribe() {
    if (auto old = subscribed_.lock()) old->OnStatsChanged.removeListener(listener_);
    subscribed_.reset();
    listener_ = -1;
}

void RadarChar_UIStats::onDestroy() { Unsubscribe(); }

void RadarChar_UIStats::UpdateStatsVisual() {
    const std::string& name = gameObject().name();
    if (!stats) return;
    if (static_cast<int>(PointsChartMultipleScreen.size()) < kAxes) {
        engine::Log::error("RadarChar_UIStats: são precisos cinco marcadores, há " +
                               std::to_string(PointsChartMultipleScreen.size()),
                           name);
        return;
    }
    for (int a = 0; a < kAxes; ++a) {
        const auto& marker = PointsChartMultipleScreen[a];
        if (!marker || !marker->parent()) {
            engine::Log::error("RadarChar_UIStats: marcador " + std::to_string(a) + " ausente ou sem pai", name);
            return;
        }
    }
    auto cam = engine::Camera::main();
    if (!cam) {
        engine::Log::error("RadarChar_UIStats: sem câmera principal", name);
        return;
    }
    if (!radarMeshCanvaRenderer) {
        engine::Log::error("RadarChar_UIStats: radarMeshCanvaRenderer não definido", name);
        return;
    }

    engine::Mesh mesh;
    mesh.vertices.assign(kAxes + 1, engine::Vec3{0, 0, 0});
    mesh.uv.assign(kAxes + 1, engine::Vec2{1, 1});
    mesh.uv[0] = {0, 0};
    mesh.triangles.resize(kAxes * 3);
    for (int a = 0; a < kAxes; ++a) {
        const engine::Transform& marker = *PointsChartMultipleScreen[a];
        const engine::Vec2 m = cam->worldToScreen(marker.position().xy());
        const engine::Vec2 p = cam->worldToScreen(marker.parent()->position().xy());
        const float L = std::hypot(m.x - p.x, m.y - p.y);
        // Up, turned a x 72 degrees counter-clockwise.
        const float angle = static_cast<float>(a) * 72.0f * std::numbers::pi_v<float> / 180.0f;
        const engine::Vec2 dir{-std::sin(angle), std::cos(angle)};
        const float share = L * stats->_GetAmountNormalized(static_cast<RadarChart_Stats::StatType>(a));
        mesh.vertices[a + 1] = {dir.x * share, dir.y * share, 0};
        mesh.triangles[a * 3] = 0;
        mesh.triangles[a * 3 + 1] = a + 1;
        mesh.triangles[a * 3 + 2] = a + 1 < kAxes ? a + 2 : 1;
    }
    mesh_ = mesh;
    radarMeshCanvaRenderer->setMesh(mesh_);
    radarMeshCanvaRenderer->setMaterial(radarMaterial, radarTexture);
}

}  // namespace toolkit
