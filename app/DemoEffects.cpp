#include "app/DemoEffects.hpp"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "app/SceneKit.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/mesh_graphic.hpp"
#include "toolkit/ui/RadarChar_UIStats.hpp"
#include "toolkit/ui/RadarChart_Stats.hpp"
#include "toolkit/ui/Sh_CircleWipeController.hpp"
#include "toolkit/ui/UICornersGradient.hpp"
#include "toolkit/ui/UIGradient.hpp"
#include "toolkit/ui/UITextCornersGradient.hpp"
#include "toolkit/ui/UITextGradient.hpp"
#include "toolkit/ui/_InvertedMask.hpp"
#include "toolkit/ui/_MenuMoveInQuad.hpp"

namespace app {

using namespace engine;
using namespace app::kit;

namespace {

constexpr float kWipeSeconds = 2;
constexpr float kRadarRadius = 250;  // canvas units from the chart's centre to each marker
const Color kRose{0.85f, 0.33f, 0.42f, 1};
const Color kTeal{0.16f, 0.55f, 0.58f, 1};

// Opens the wipe and hands the charts their stats once everything has started.
class DemoEffectsStart : public Behaviour {
public:
    Handle<toolkit::Sh_CircleWipeController> wipe;
    std::vector<Handle<toolkit::RadarChar_UIStats>> charts;
    std::vector<std::shared_ptr<toolkit::RadarChart_Stats>> stats;

    void start() override {
        if (wipe) {
            wipe->Duration = kWipeSeconds;
            wipe->_FadeIn();
        }
        measure();
    }
    // The markers move with the screen's size and the wipe's circle follows its proportions:
    // measure again when it changes.
    void lateUpdate() override {
        auto cam = Camera::main();
        if (cam && Vec2{float(cam->pixelWidth()), float(cam->pixelHeight())} != measuredFor_) measure();
    }

private:
    void measure() {
        if (auto cam = Camera::main()) measuredFor_ = {float(cam->pixelWidth()), float(cam->pixelHeight())};
        if (wipe && measuredFor_.x > 0 && measuredFor_.y > 0) {
            // The screen's proportions: a round opening.
            wipe->horizontal = measuredFor_.x;
            wipe->vertical = measuredFor_.y;
        }
        for (std::size_t i = 0; i < charts.size() && i < stats.size(); ++i) {
            // The chart measures its axes in screen pixels: one pixel a unit lets the shape
            // meet its markers whatever the canvas scale. The canvas is fitted to this frame's
            // screen first, or the markers stand where the last size put them.
            auto canvas = charts[i]->getComponentInParent<Canvas>();
            if (canvas) canvas->rootCanvas()->fitToView();
            const float s = canvas ? 1 / canvas->scaleFactor() : 1;
            charts[i]->transform().setLocalScale({s, s, 1});
            charts[i]->SetStats(stats[i]);
        }
    }
    Vec2 measuredFor_;
};

Handle<toolkit::UIGradient> gradientPanel(const GameObjectHandle& root, const std::string& name, float x, float angle,
                                          bool ignoreRatio, const std::string& caption) {
    auto panel = image(root, name, Color::white());
    placeInColumn(panel->gameObjectHandle(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {x, -250}, {230, 115});
    auto g = panel->gameObjectHandle()->addComponent<toolkit::UIGradient>();
    g->m_color1 = palette::primary;
    g->m_color2 = palette::accent;
    g->m_angle = angle;
    g->m_ignoreRatio = ignoreRatio;
    auto text = label(root, name + "Caption", caption, 34, palette::ink);
    placeInColumn(text->gameObjectHandle(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {x, -345}, {250, 50});
    return g;
}

Handle<toolkit::RadarChar_UIStats> radarChart(const GameObjectHandle& parent, const std::string& name, Color colour,
                                              const std::vector<Handle<Transform>>& markers) {
    auto go = node(parent, name);
    at(go, {0.5f, 0.5f}, {0, 0});
    auto graphic = go->addComponent<MeshGraphic>();
    graphic->setColor(colour);
    graphic->setRaycastTarget(false);
    auto chart = go->addComponent<toolkit::RadarChar_UIStats>();
    chart->radarMeshCanvaRenderer = graphic;
    chart->radarMaterial = std::make_shared<Material>("UI/Default");
    chart->PointsChartMultipleScreen = markers;
    return chart;
}

}  // namespace

void buildDemoEffectsScene(Scene&) {
    auto cam = camera();
    auto wipe = cam->addComponent<toolkit::Sh_CircleWipeController>();
    wipe->shaderHere = Shader::find("CircleWipe");
    wipe->horizontal = 9;  // a round opening on a 9:16 screen; the starter sets the screen's own
    wipe->vertical = 16;

    auto root = canvas();
    fill(image(root, "Background", palette::background)->gameObjectHandle());
    auto title = label(root, "Title", "<b>Efeitos</b>", 84, palette::ink);
    placeInColumn(title->gameObjectHandle(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {0, 120});

    // Two-colour gradients: purple at position 1, gold at 0.
    gradientPanel(root, "Gradient0", -390, 0, true, "0°");
    gradientPanel(root, "Gradient90", -130, 90, true, "90°");
    gradientPanel(root, "Gradient45", 130, 45, true, "45°");
    gradientPanel(root, "Gradient45Aspect", 390, 45, false, "45° ajustado");

    // Four corners.
    auto corners = image(root, "Corners", Color::white());
    placeInColumn(corners->gameObjectHandle(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {-250, -540}, {440, 240});
    auto cg = corners->gameObjectHandle()->addComponent<toolkit::UICornersGradient>();
    cg->m_topLeftColor = palette::primary;
    cg->m_topRightColor = kRose;
    cg->m_bottomRightColor = palette::accent;
    cg->m_bottomLeftColor = kTeal;

    // An inverted mask: a dark curtain over a picture, drawn only outside the round mask.
    auto scenery = image(root, "Scenery", Color::white());
    placeInColumn(scenery->gameObjectHandle(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {250, -540}, {440, 240});
    auto sg = scenery->gameObjectHandle()->addComponent<toolkit::UIGradient>();
    sg->m_color1 = kTeal;
    sg->m_color2 = palette::accent;
    sg->m_angle = 90;
    auto sceneryText = label(scenery->gameObjectHandle(), "Text", "Luz", 96, Color::white());
    fill(sceneryText->gameObjectHandle());
    auto hole = image(scenery->gameObjectHandle(), "Hole", Color::white(), circleSprite());
    at(hole->gameObjectHandle(), {0.5f, 0.5f}, {170, 170});
    hole->gameObjectHandle()->addComponent<Mask>()->setShowMaskGraphic(false);
    auto curtainGo = node(hole->gameObjectHandle(), "Curtain");
    at(curtainGo, {0.5f, 0.5f}, {440, 240});
    auto curtain = curtainGo->addComponent<toolkit::_InvertedMask>();
    curtain->setColor({0.08f, 0.06f, 0.12f, 0.85f});
    curtain->setRaycastTarget(false);

    // Texts: one gradient across every letter, and the four corners on each letter.
    auto gradientText = label(root, "GradientText", "<b>Gradiente</b>", 120, Color::white());
    placeInColumn(gradientText->gameObjectHandle(), {0, 1}, {1, 1}, {0.5f, 0.5f}, {0, -770}, {0, 150});
    auto tg = gradientText->gameObjectHandle()->addComponent<toolkit::UITextGradient>();
    tg->m_color1 = palette::primary;
    tg->m_color2 = kRose;
    auto cornerText = label(root, "CornerText", "<b>Letra a letra</b>", 100, Color::white());
    placeInColumn(cornerText->gameObjectHandle(), {0, 1}, {1, 1}, {0.5f, 0.5f}, {0, -920}, {0, 140});
    auto tc = cornerText->gameObjectHandle()->addComponent<toolkit::UITextCornersGradient>();
    tc->m_topLeftColor = palette::primary;
    tc->m_topRightColor = kTeal;
    tc->m_bottomRightColor = palette::accent;
    tc->m_bottomLeftColor = kRose;

    // Radar chart: five marker dots on a ring, the full shape in a pale tone, the stats over it.
    auto radar = node(root, "Radar");
    placeInColumn(radar, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -1330}, {0, 0});
    auto axes = node(radar, "Axes");
    at(axes, {0.5f, 0.5f}, {0, 0});
    const char* names[] = {"Reflexo", "Memória", "Atenção", "Precisão", "Flexibilidade"};
    std::vector<Handle<Transform>> markers;
    for (int a = 0; a < toolkit::RadarChar_UIStats::kAxes; ++a) {
        const float angle = a * 72 * std::numbers::pi_v<float> / 180;
        const Vec2 dir{-std::sin(angle), std::cos(angle)};
        auto dot = image(axes, "Dot" + std::to_string(a), palette::ink, circleSprite());
        at(dot->gameObjectHandle(), {0.5f, 0.5f}, {30, 30}, dir * kRadarRadius);
        markers.push_back(dot->gameObjectHandle()->transform().self<Transform>());
        auto name = label(axes, std::string("Axis") + std::to_string(a), names[a], 36, palette::ink);
        // Names beside the side dots, above and below the others.
        at(name->gameObjectHandle(), {0.5f, 0.5f}, {300, 50}, dir * (kRadarRadius + 55) + Vec2{dir.x * 110, 0});
    }
    auto full = radarChart(radar, "Full", {palette::primary.r, palette::primary.g, palette::primary.b, 0.18f}, markers);
    auto chart = radarChart(radar, "Chart", {palette::primary.r, palette::primary.g, palette::primary.b, 0.8f}, markers);
    // Drawn under the dots and names.
    full->gameObject().transform().setSiblingIndex(0);
    chart->gameObject().transform().setSiblingIndex(1);

    // An element drifting up, left, down and right round a track.
    auto track = image(root, "DriftTrack", {palette::muted.r, palette::muted.g, palette::muted.b, 0.25f});
    placeInColumn(track->gameObjectHandle(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -1760}, {400, 180});
    auto mover = image(root, "Drift", palette::accent, circleSprite());
    placeInColumn(mover->gameObjectHandle(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {170, -1820}, {60, 60});
    auto drift = mover->gameObjectHandle()->addComponent<toolkit::_MenuMoveInQuad>();
    drift->uiTransform = mover->gameObjectHandle()->rectTransform()->self<RectTransform>();
    drift->moveDistanceX = 340;
    drift->moveDistanceY = 120;
    drift->ProportionalTimer = true;
    drift->TotalMoveDuration = 4;

    auto starter = GameObject::create("DemoEffects")->addComponent<DemoEffectsStart>();
    starter->wipe = wipe;
    starter->charts = {full, chart};
    starter->stats = {std::make_shared<toolkit::RadarChart_Stats>(100, 100, 100, 100, 100),
                      std::make_shared<toolkit::RadarChart_Stats>(80, 55, 95, 40, 70)};
}

}  // namespace app
