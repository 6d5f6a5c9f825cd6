#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "UiKitFixture.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/ui/mesh_graphic.hpp"
#include "toolkit/ui/RadarChar_UIStats.hpp"
#include "toolkit/ui/RadarChart_Stats.hpp"
#include "toolkit/ui/_Chart5Dots.hpp"

using engine::GameObject;
using engine::Handle;
using engine::Vec3;
using toolkit::RadarChar_UIStats;
using toolkit::RadarChart_Stats;
using Stat = toolkit::RadarChart_Stats::StatType;

namespace {

const std::vector<std::string> kKeys{"_Reflex", "_Memory", "_Attention", "_Precision", "_CognitiveFlexibility"};

TEST(RadarStatsTest, AmountsAreClampedAndEverySetAnnounces) {
    RadarChart_Stats stats(-10, 50, 200, 25, 100);
    EXPECT_EQ(stats._GetStatAmount(Stat::Reflex), 0);
    EXPECT_EQ(stats._GetStatAmount(Stat::Attention), 100);
    EXPECT_FLOAT_EQ(stats._GetAmountNormalized(Stat::Precision), 0.25f);
    int raised = 0;
    stats.OnStatsChanged.addListener([&](RadarChart_Stats& sender) {
        EXPECT_EQ(&sender, &stats);
        ++raised;
    });
    struct Case {
        Stat type;
        int set, stored;
    };
    for (Case c : {Case{Stat::Memory, 150, 100}, Case{Stat::Memory, -5, 0}, Case{Stat::Memory, 0, 0},
                   Case{static_cast<Stat>(7), 42, 42}}) {
        stats._SetAmount(c.type, c.set);
        EXPECT_EQ(stats._GetStatAmount(c.type), c.stored) << c.set;
    }
    EXPECT_EQ(raised, 4);  // also when nothing changed
    EXPECT_EQ(stats._GetStatAmount(Stat::Reflex), 42);  // 7 stands for Reflex
}

TEST(RadarStatsTest, DotsInitGivesEveryKeyTheValue) {
    auto dots = toolkit::_Chart5Dots::Init(50, kKeys);
    ASSERT_EQ(dots._Attributes.size(), 5u);
    for (auto& k : kKeys) EXPECT_EQ(dots._Attributes.at(k), 50);
}

// A camera showing 10 x 10 world units on 1000 x 1000 pixels (100 pixels a unit), a chart with
// five markers, each `unitsOut` world units from its parent in its own direction.
class RadarChartTest : public tkuitest::UiKitFixture {
protected:
    void makeChart(int markers = 5, float unitsOut = 1, bool withCamera = true, bool parentless = false) {
        build([=, this] {
            if (withCamera) {
                auto cam = GameObject::create("Camera")->addComponent<engine::Camera>();
                cam->setTaggedMain(true);
                cam->setPixelSize(1000, 1000);
            }
            auto go = GameObject::createUI("Chart");
            graphic = go->addComponent<engine::MeshGraphic>();
            chart = go->addComponent<RadarChar_UIStats>();
            chart->radarMeshCanvaRenderer = graphic;
            chart->radarMaterial = std::make_shared<engine::Material>("UI/Default");
            for (int a = 0; a < markers; ++a) {
                auto parent = GameObject::create("Axis" + std::to_string(a));
                parent->transform().setPosition({-2.0f + a, 1, 0});
                auto marker = GameObject::create("Marker", parentless ? Handle<GameObject>{} : parent);
                const float turn = a * 0.9f;  // any direction: only the distance counts
                marker->transform().setPosition({-2.0f + a + unitsOut * std::cos(turn), 1 + unitsOut * std::sin(turn), 0});
                chart->PointsChartMultipleScreen.push_back(marker->transform().self<engine::Transform>());
            }
        });
    }
    void expectRegular(float radius) {
        const auto& m = chart->lastMesh();
        ASSERT_EQ(m.vertices.size(), 6u);
        EXPECT_EQ(m.vertices[0].x, 0);
        EXPECT_EQ(m.vertices[0].y, 0);
        for (int a = 0; a < 5; ++a) {
            const float angle = a * 72 * std::numbers::pi_v<float> / 180;
            EXPECT_NEAR(m.vertices[a + 1].x, -radius * std::sin(angle), 1e-2) << a;
            EXPECT_NEAR(m.vertices[a + 1].y, radius * std::cos(angle), 1e-2) << a;
        }
    }

    Handle<engine::MeshGraphic> graphic;
    Handle<RadarChar_UIStats> chart;
};

TEST_F(RadarChartTest, FullStatsReachTheMarkersAtFiveEvenAngles) {
    makeChart();
    EXPECT_TRUE(graphic->mesh().empty());  // nothing before the stats
    chart->SetStats(std::make_shared<RadarChart_Stats>(100, 100, 100, 100, 100));
    expectRegular(100);
    const auto& m = chart->lastMesh();
    EXPECT_EQ(m.triangles, (std::vector<int>{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 1}));
    EXPECT_EQ(m.uv[0].x, 0);
    EXPECT_EQ(m.uv[3].x, 1);
    EXPECT_EQ(m.uv[3].y, 1);
    // Handed to the canvas graphic with the material.
    EXPECT_EQ(graphic->mesh().vertices.size(), 6u);
    EXPECT_EQ(graphic->mesh().indices.size(), 15u);
    EXPECT_EQ(graphic->material(), chart->radarMaterial);
}

TEST_F(RadarChartTest, StatsScaleTheirAxesAndFollowChanges) {
    makeChart();
    auto stats = std::make_shared<RadarChart_Stats>(0, 0, 0, 0, 0);
    chart->SetStats(stats);
    for (auto& v : chart->lastMesh().vertices) EXPECT_EQ(v.x * v.x + v.y * v.y, 0);  // all six coincide
    stats->_SetAmount(Stat::Memory, 50);
    const auto& m = chart->lastMesh();
    const float angle = 72 * std::numbers::pi_v<float> / 180;
    EXPECT_NEAR(m.vertices[2].x, -50 * std::sin(angle), 1e-2);
    EXPECT_NEAR(m.vertices[2].y, 50 * std::cos(angle), 1e-2);
}

TEST_F(RadarChartTest, DotsDrawAHalfShapeOnce) {
    makeChart();
    chart->_SetStats(toolkit::_Chart5Dots::Init(50, kKeys));
    expectRegular(50);
    chart->Stats()->_SetAmount(Stat::Reflex, 100);  // not followed
    expectRegular(50);
    // A bag without every key draws nothing new and says which is missing.
    auto partial = toolkit::_Chart5Dots::Init(100, {"_Reflex", "_Memory"});
    chart->_SetStats(partial);
    expectRegular(50);
    EXPECT_EQ(countLines("_Attention"), 1);
}

// A replaced stats object must stop redrawing the chart, and a destroyed chart must leave no
// handler on stats that outlive it.
TEST_F(RadarChartTest, ReplacedStatsAndADestroyedChartStopNotifying) {
    makeChart();
    auto first = std::make_shared<RadarChart_Stats>(100, 100, 100, 100, 100);
    auto second = std::make_shared<RadarChart_Stats>(50, 50, 50, 50, 50);
    chart->SetStats(first);
    chart->SetStats(second);
    EXPECT_FALSE(first->OnStatsChanged.hasListeners());
    first->_SetAmount(Stat::Reflex, 0);
    expectRegular(50);  // still the second stats' shape

    chart->_SetStats(toolkit::_Chart5Dots::Init(20, kKeys));
    EXPECT_FALSE(second->OnStatsChanged.hasListeners());

    chart->SetStats(second);
    EXPECT_TRUE(second->OnStatsChanged.hasListeners());
    engine.destroyImmediate(chart->gameObjectHandle());
    EXPECT_FALSE(second->OnStatsChanged.hasListeners());
    second->_SetAmount(Stat::Reflex, 10);  // no handler left to reach a freed chart
}

TEST_F(RadarChartTest, MisconfiguredChartsDrawNothingAndSaySo) {
    struct Case {
        std::string name;
        int markers;
        bool camera, parentless;
        std::string message;
    };
    for (const Case& c : {Case{"four markers", 4, true, false, "cinco marcadores"},
                          Case{"orphan markers", 5, true, true, "sem pai"},
                          Case{"no camera", 5, false, false, "câmera"}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        makeChart(c.markers, 1, c.camera, c.parentless);
        chart->SetStats(std::make_shared<RadarChart_Stats>(100, 100, 100, 100, 100));
        EXPECT_TRUE(chart->lastMesh().vertices.empty());
        EXPECT_TRUE(graphic->mesh().empty());
        EXPECT_EQ(countLines(c.message), 1);
    }
}

}  // namespace
