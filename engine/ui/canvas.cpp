#include "engine/ui/canvas.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/material.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {
namespace {

constexpr int kStencilNotEqual = 6;

std::optional<Rect> intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    float x0 = std::max(a->xMin(), b.xMin()), y0 = std::max(a->yMin(), b.yMin());
    float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool drawsOutsideMask(const Material* m) { return m && m->getInt("_StencilComp", 8) == kStencilNotEqual; }

Color32 multiply(Color32 c, Color m) {
    if (m == Color::white()) return c;
    return toColor32(toColor(c) * m);
}

}  // namespace

// What the objects above a graphic impose on it.
struct Canvas::DrawState {
    float alpha = 1;
    bool blocksRaycasts = true;
    std::optional<Rect> clip;       // intersection of the enclosing masks' rects
    std::optional<Rect> outerClip;  // the clip outside the nearest Mask
    std::optional<Rect> maskRect;   // the nearest Mask's rect
};

bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        for (auto& c : o->getComponents<Canvas>())
            if (c->isActiveAndEnabled()) return false;
    return true;
}

Handle<Canvas> Canvas::rootCanvas() const {
    Handle<Canvas> root = self<Canvas>();
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        for (auto& c : o->getComponents<Canvas>())
            if (c->isActiveAndEnabled()) root = c;
    return root;
}

ScreenView Canvas::view() const {
    if (!isRootCanvas()) {
        auto root = rootCanvas();
        if (root.get() != this) return root->view();
    }
    if (view_) return *view_;
    ScreenView v;
    if (auto cam = Camera::main()) {
        Rect r = cam->worldViewRect();
        v.pixelSize = {static_cast<float>(cam->pixelWidth()), static_cast<float>(cam->pixelHeight())};
        v.worldCenter = r.center();
        v.worldHeight = r.height;
    }
    return v;
}

Vec2 Canvas::screenToWorld(Vec2 screen) const {
    if (!isRootCanvas()) return rootCanvas()->screenToWorld(screen);
    if (!view_)
        if (auto cam = Camera::main()) return cam->screenToWorld(screen);
    return view().screenToWorld(screen);
}

Vec2 Canvas::worldToScreen(Vec2 world) const {
    if (!isRootCanvas()) return rootCanvas()->worldToScreen(world);
    if (!view_)
        if (auto cam = Camera::main()) return cam->worldToScreen(world);
    return view().worldToScreen(world);
}

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) {
        auto root = rootCanvas();
        if (root.get() != this) return root->scaleFactor();
    }
    auto scaler = gameObject().getComponent<CanvasScaler>();
    if (scaler && scaler->enabled()) return scaler->scaleFactorFor(view().pixelSize);
    return 1;
}

float Canvas::referencePixelsPerUnit() const {
    auto root = rootCanvas();
    auto scaler = root->gameObject().getComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->referencePixelsPerUnit() : 100.0f;
}

void Canvas::fitToView() {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas()) return;
    const ScreenView v = view();
    const float factor = scaleFactor();
    rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->setPivot({0.5f, 0.5f});
    rt->setSizeDelta(v.pixelSize / factor);
    rt->setPosition({v.worldCenter, rt->position().z});
    const float worldPerUnit = v.worldPerPixel() * factor;
    Vec3 parentScale{1, 1, 1};
    if (Transform* p = rt->parent()) parentScale = p->lossyScale();
    rt->setLocalScale({parentScale.x != 0 ? worldPerUnit / parentScale.x : worldPerUnit,
                       parentScale.y != 0 ? worldPerUnit / parentScale.y : worldPerUnit, 1});
}

std::optional<Vec2> Canvas::screenPointOf(const GameObject& go) {
    RectTransform* rt = go.rectTransform();
    auto c = go.getComponentInParent<Canvas>();
    if (!rt || !c) return std::nullopt;
    return c->worldToScreen(rt->transformPoint(rt->rect().center()));
}

template <class F>
void Canvas::walk(const GameObject& go, const DrawState& parentState, int& depth, F& f) const {
    if (!go.activeInHierarchy()) return;
    if (&go != &gameObject()) {
        for (auto& c : go.getComponents<Canvas>())
            if (c->isActiveAndEnabled() && c->overrideSorting()) return;  // it draws itself
    }
    DrawState state = parentState;
    for (auto& g : go.getComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        if (g->ignoreParentGroups()) {
            state.alpha = g->alpha();
            state.blocksRaycasts = g->blocksRaycasts();
        } else {
            state.alpha *= g->alpha();
            state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts();
        }
    }
    Handle<Mask> mask;
    for (auto& m : go.getComponents<Mask>())
        if (m->enabled()) mask = m;
    bool rectMask = false;
    for (auto& m : go.getComponents<RectMask2D>())
        if (m->enabled()) rectMask = true;

    for (auto& g : go.getComponents<Graphic>()) {
        if (!g->enabled()) continue;
        // A hidden mask graphic still takes raycasts.
        f(*g, state, depth++, !(mask && !mask->showMaskGraphic()));
    }

    DrawState childState = state;
    auto* rt = go.rectTransform();
    if (rt && (mask || rectMask)) {
        Rect r = rt->worldRect();
        if (mask) {
            childState.outerClip = state.clip;
            childState.maskRect = r;
        }
        childState.clip = intersect(state.clip, r);
    }
    for (auto& child : go.children()) walk(*child, childState, depth, f);
}

template <class F>
void Canvas::forEachGraphic(F&& f) const {
    int depth = 0;
    DrawState root;
    // Groups above the canvas object still count (a nested canvas inside a faded panel).
    if (const GameObject* p = gameObject().parent()) {
        root.alpha = CanvasGroup::alphaFor(*p);
        root.blocksRaycasts = CanvasGroup::raycastsAllowed(*p);
    }
    walk(gameObject(), root, depth, f);
}

void Canvas::collectDraw(DrawList& list) {
    if (!drawsItself()) return;
    UISystem::get().prepareFrame();
    frameMaterials_.clear();
    auto emit = [&](Graphic& g, const DrawState& s, int, bool visible) {
        if (!visible) return;
        const UIMesh& mesh = g.mesh();
        if (mesh.empty()) return;
        Color mul = g.tint();
        mul.a *= s.alpha;
        if (mul.a <= 0) return;
        std::shared_ptr<const Material> material = g.materialForRendering();
        const bool outside = drawsOutsideMask(material.get());
        if (outside && !s.maskRect) return;  // no mask to compare against: nothing passes
        if (material) frameMaterials_.push_back(material);

        const Affine2 m = g.transform().localToWorld();
        DrawCommand base;
        base.clip = outside ? s.outerClip : s.clip;
        if (outside) base.exclude = s.maskRect;
        base.material = material.get();
        base.layer = sortingLayer_;
        base.order = sortingOrder_;
        auto toWorld = [&](const UIVertex& v) {
            return Vertex{m.apply(v.position.xy()), multiply(v.color, mul), v.uv()};
        };

        if (!g.texturePerQuad()) {
            DrawCommand cmd = base;
            cmd.texture = g.mainTexture();
            cmd.vertices.reserve(mesh.vertices.size());
            for (auto& v : mesh.vertices) cmd.vertices.push_back(toWorld(v));
            cmd.indices = mesh.indices;
            list.add(std::move(cmd));
            return;
        }
        // One command per run of quads on the same texture.
        DrawCommand cmd;
        bool open = false;
        const std::size_t quads = mesh.vertices.size() / 4;
        for (std::size_t q = 0; q < quads; ++q) {
            TextureRef tex = g.quadTexture(q);
            if (open && cmd.texture != tex) {
                list.add(std::move(cmd));
                open = false;
            }
            if (!open) {
                cmd = base;
                cmd.texture = tex;
                open = true;
            }
            const int first = static_cast<int>(cmd.vertices.size());
            for (std::size_t k = 0; k < 4; ++k) cmd.vertices.push_back(toWorld(mesh.vertices[q * 4 + k]));
            for (int i : {0, 1, 2, 2, 3, 0}) cmd.indices.push_back(first + i);
        }
        if (open) list.add(std::move(cmd));
    };
    forEachGraphic(emit);
}

void Canvas::raycast(Vec2 screenPoint, std::vector<RaycastResult>& out) {
    if (!drawsItself() || !isActiveAndEnabled()) return;
    const Vec2 world = screenToWorld(screenPoint);
    std::vector<RaycastResult> hits;
    auto test = [&](Graphic& g, const DrawState& s, int depth, bool) {
        if (!g.raycastTarget() || !s.blocksRaycasts) return;
        std::shared_ptr<const Material> material = g.materialForRendering();
        const bool outside = drawsOutsideMask(material.get());
        const std::optional<Rect>& clip = outside ? s.outerClip : s.clip;
        if (outside && (!s.maskRect || s.maskRect->contains(world))) return;
        if (clip && !clip->contains(world)) return;
        if (!g.raycastHit(world)) return;
        RaycastResult r;
        r.gameObject = g.gameObjectHandle();
        r.graphic = g.self<Graphic>();
        r.canvas = self<Canvas>();
        r.screenPosition = screenPoint;
        r.worldPosition = world;
        r.sortingLayer = sortingLayer_;
        r.sortingOrder = sortingOrder_;
        r.depth = depth;
        hits.push_back(std::move(r));
    };
    forEachGraphic(test);
    out.insert(out.end(), hits.rbegin(), hits.rend());
}

void Canvas::awake() {
    EventSystem::get();  // an interface needs its pointer events
    fitToView();
}

void Canvas::onEnable() {
    UISystem::get().addCanvas(*this);
    fitToView();
}

void Canvas::onDisable() { UISystem::get().removeCanvas(*this); }

}  // namespace engine
