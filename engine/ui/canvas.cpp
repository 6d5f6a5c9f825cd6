#include "engine/ui/canvas.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <typeinfo>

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

// An absent first rect means no limit yet. Rects that don't meet give a zero-sized rect, not an
// absent one: spans 0..10 and 20..30 give x0 = 20, x1 = 10 and width 0, so the result still
// restricts.
std::optional<Rect> intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    float x0 = std::max(a->xMin(), b.xMin()), y0 = std::max(a->yMin(), b.yMin());
    float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// A graphic without a material counts as drawn inside its mask.
bool drawsOutsideMask(const Material* m) { return m && m->getInt("_StencilComp", 8) == kStencilNotEqual; }

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Spelled out: clang before 17 deduces no aggregate's arguments by itself.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Compares bytes, not values: +0 and -0 differ, and identical NaNs match. For the vertex cache a
// needless difference costs just a rebuild.
template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// White leaves the colour as it is, which also spares it the round trip through float.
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
    Graphic* maskGraphic = nullptr; // and its graphic, whose shape it takes
    Affine2 maskToWorld;
    Rect maskLocalRect{};
    float maskPixelScale = 1;
    const Canvas* nearest = nullptr;  // the nearest canvas on the object or above, enabled or not
    Rect parentRect{};                // the parent's rect when it has one (as RectTransform takes it)
};

// One walk over the tree. It keeps the local matrices of the objects above, so each object's
// world matrix and rect come out of its parent's in one step, with the same arithmetic as
// Transform::localToWorld and RectTransform::rect (which climb the parents on every call).
struct Canvas::Walk {
    // Next number to hand to a graphic. It rises in draw order, so a higher depth lies further on
    // top.
    int depth = 0;
    std::vector<Affine2> chain;  // local matrices from the scene root down to the current parent
    const Canvas* scaleCanvas = nullptr;
    float scale = 1;

    // The fold localToWorld does: the nearest parent first, with Affine2's own product
    // written out here so it inlines.
    Affine2 world(const Affine2& local) const {
        Affine2 m = local;
        // Runs from the back of the chain, where the nearest parent is, to the scene root at index
        // 0. Floating-point products depend on grouping, so another order could change the last
        // bits.
        for (std::size_t i = chain.size(); i-- > 0;) {
            const Affine2& p = chain[i];
            m = {p.m00 * m.m00 + p.m01 * m.m10, p.m00 * m.m01 + p.m01 * m.m11,
                 p.m10 * m.m00 + p.m11 * m.m10, p.m10 * m.m01 + p.m11 * m.m11,
                 p.m00 * m.tx + p.m01 * m.ty + p.tx, p.m10 * m.tx + p.m11 * m.ty + p.ty};
        }
        return m;
    }
    // A text's pixel scale under canvas c, once per canvas and walk.
    float pixelScale(const Canvas* c) {
        if (!c) return 1;
        // Remembers one canvas. Neighbouring graphics usually share theirs, so scaleFactor(),
        // which climbs the parents, is rarely asked again.
        if (c != scaleCanvas) {
            scaleCanvas = c;
            // The floor keeps a zero or negative factor from reaching the meshes as their pixel
            // scale.
            scale = std::max(0.01f, c->scaleFactor());
        }
        return scale;
    }
};

// Where the object of the graphics being visited is.
struct Canvas::Placement {
    Affine2 localToWorld;
    Rect rect{};           // its rect, empty without a RectTransform
    bool hasRect = false;  // it has a RectTransform
    Walk* walk = nullptr;
    const Canvas* nearest = nullptr;
    float pixelScale() const { return walk->pixelScale(nearest); }
};

namespace {

// RectTransform::rect() given the parent's rect.
Rect rectIn(const RectTransform& rt, const Rect& parentRect) {
    const Vec2 ps = parentRect.size();
    const Vec2 amin = rt.anchorMin(), amax = rt.anchorMax(), sd = rt.sizeDelta(), pivot = rt.pivot();
    // Anchors take a share of the parent and sizeDelta adds to it. With a 200 x 100 parent,
    // anchors (0, 0.5) to (1, 0.5) and sizeDelta (-20, 30), the size is 180 x 30; a centred pivot
    // then gives the rect (-90, -15, 180, 30), with the pivot at the origin.
    const Vec2 s{ps.x * (amax.x - amin.x) + sd.x, ps.y * (amax.y - amin.y) + sd.y};
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// Transform::localMatrix() of a RectTransform given the parent's rect.
Affine2 localMatrixIn(const RectTransform& rt, const Rect& pr) {
    const Vec2 amin = rt.anchorMin(), amax = rt.anchorMax(), pivot = rt.pivot(), anchored = rt.anchoredPosition();
    // The reference point lies between the anchors in proportion to the pivot. Anchors 0.2 and 0.8
    // with pivot 0.5 give 0.5; in a parent rect with x = -100 and width 200 that is x = 0, to
    // which the anchored position is added.
    const float ax = amin.x + (amax.x - amin.x) * pivot.x;
    const float ay = amin.y + (amax.y - amin.y) * pivot.y;
    const Vec2 ref{pr.x + pr.width * ax, pr.y + pr.height * ay};
    const Vec2 p{ref.x + anchored.x, ref.y + anchored.y};
    const float degrees = rt.localRotation();
    float c = 1, sn = 0;  // what cos and sin give for +0 exactly, without calling them
    // -0 has to take the full path, since sin(-0) is -0 and the constants above would differ from
    // it in the sign bit.
    if (degrees != 0 || std::signbit(degrees)) {
        const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
        c = std::cos(rad);
        sn = std::sin(rad);
    }
    const Vec3 sc = rt.localScale();
    // Scale is applied before rotation: the first column is the rotated x axis times sc.x, the
    // second the rotated y axis times sc.y.
    return {c * sc.x, -sn * sc.y, sn * sc.x, c * sc.y, p.x, p.y};
}


}  // namespace

// The climb starts at the parent, so a second canvas on the same object doesn't count, and this
// canvas's own enabled state plays no part.
bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject().parent(); o; o = o->parent()) {
        bool enabledAbove = false;
        o->forEachComponent<Canvas>([&](const Canvas& c) {
            if (c.isActiveAndEnabled()) enabledAbove = true;
        });
        if (enabledAbove) return false;
    }
    return true;
}

// Keeps overwriting the result on the way up, so the topmost enabled canvas wins. With none above,
// the canvas is its own root.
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
        // A custom projection may stretch its box over the screen. Only then is the width kept,
        // so that square pixels give the canvas one scale on both axes, exactly.
        if (v.pixelSize.y > 0 && std::fabs(r.width * v.pixelSize.y - r.height * v.pixelSize.x) > 1e-4f * r.height * v.pixelSize.x)
            v.worldWidth = r.width;
    }
    return v;
}

Vec2 Canvas::screenToWorld(Vec2 screen) const {
    if (!isRootCanvas()) return rootCanvas()->screenToWorld(screen);
    // Without a fixed view the main camera converts the point itself; if there is no camera
    // either, the default view() does.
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
    // Only a scaler on the root canvas's own object has an effect, as nested canvases have already
    // forwarded to the root.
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
    const Vec2 oldSize = rt->sizeDelta();
    const Vec3 oldPosition = rt->position(), oldScale = rt->localScale();
    rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->setPivot({0.5f, 0.5f});
    rt->setSizeDelta(v.pixelSize / factor);
    rt->setPosition({v.worldCenter, rt->position().z});
    // Per axis: through a stretching camera the canvas is stretched back, so that its units are
    // square on the screen.
    const float perUnitX = v.worldPerPixelX() * factor, perUnitY = v.worldPerPixel() * factor;
    Vec3 parentScale{1, 1, 1};
    if (Transform* p = rt->parent()) parentScale = p->lossyScale();
    rt->setLocalScale({parentScale.x != 0 ? perUnitX / parentScale.x : perUnitX,
                       parentScale.y != 0 ? perUnitY / parentScale.y : perUnitY, 1});
    if (rt->sizeDelta() != oldSize || rt->position() != oldPosition || rt->localScale() != oldScale) refitted.invoke();
}

std::optional<Vec2> Canvas::screenPointOf(const GameObject& go) {
    RectTransform* rt = go.rectTransform();
    auto c = go.getComponentInParent<Canvas>();
    if (!rt || !c) return std::nullopt;
    return c->worldToScreen(rt->transformPoint(rt->rect().center()));
}

template <class F>
void Canvas::walk(const GameObject& go, const DrawState& parentState, Walk& w, F& f) const {
    if (!go.activeInHierarchy()) return;
    const bool isRoot = &go == &gameObject();
    DrawState state = parentState;
    bool drawsItselfHere = false;
    const Canvas* firstCanvas = nullptr;
    const Mask* mask = nullptr;
    bool rectMask = false;
    constexpr std::size_t kInline = 8;
    Graphic* inlineGraphics[kInline];
    std::vector<Graphic*> moreGraphics;
    std::size_t graphicCount = 0;
    // One look-up for everything the walk asks of an object.
    go.forEachComponentOf<Canvas, CanvasGroup, Mask, RectMask2D, Graphic>(Overloaded{
        [&](const Canvas& c) {
            if (!firstCanvas) firstCanvas = &c;
            if (c.isActiveAndEnabled() && c.overrideSorting()) drawsItselfHere = true;
        },
        [&](const CanvasGroup& g) {
            if (!g.enabled()) return;
            if (g.ignoreParentGroups()) {
                state.alpha = g.alpha();
                state.blocksRaycasts = g.blocksRaycasts();
            } else {
                state.alpha *= g.alpha();
                state.blocksRaycasts = state.blocksRaycasts && g.blocksRaycasts();
            }
        },
        [&](const Mask& m) {
            if (m.enabled()) mask = &m;
        },
        [&](const RectMask2D& m) {
            if (m.enabled()) rectMask = true;
        },
        [&](Graphic& g) {
            if (graphicCount < kInline) {
                inlineGraphics[graphicCount] = &g;
            } else {
                if (moreGraphics.empty()) moreGraphics.assign(inlineGraphics, inlineGraphics + kInline);
                moreGraphics.push_back(&g);
            }
            ++graphicCount;
        },
    });
    if (!isRoot && drawsItselfHere) return;  // it draws itself
    if (firstCanvas) state.nearest = firstCanvas;

    const RectTransform* rt = go.rectTransform();
    Affine2 local;
    Rect rect{};
    if (!rt) {
        local = go.transform().localMatrix();
    } else if (isRoot) {
        local = rt->localMatrix();  // its parent may be anything: ask the transform
        rect = rt->rect();
    } else {
        rect = rectIn(*rt, parentState.parentRect);
        local = typeid(*rt) == typeid(RectTransform) ? localMatrixIn(*rt, parentState.parentRect) : rt->localMatrix();
    }

    // A hidden mask graphic still takes raycasts.
    const bool hidden = mask && !mask->showMaskGraphic();
    Placement at;
    bool placed = false;
    Graphic* const* graphics = graphicCount > kInline ? moreGraphics.data() : inlineGraphics;
    for (std::size_t i = 0; i < graphicCount; ++i) {
        Graphic& g = *graphics[i];
        if (!g.enabled()) continue;
        if (!placed) {
            at = {w.world(local), rect, rt != nullptr, &w, state.nearest};
            placed = true;
        }
        f(g, state, w.depth++, !hidden, at);
    }

    DrawState childState = state;
    if (rt && (mask || rectMask)) {
        Rect r = (placed ? at.localToWorld : w.world(local)).bounds(rect);
        if (mask) {
            childState.outerClip = state.clip;
            childState.maskRect = r;
            childState.maskGraphic = nullptr;
            for (std::size_t i = 0; i < graphicCount && !childState.maskGraphic; ++i) {
                if (!graphics[i]->enabled()) continue;
                childState.maskGraphic = graphics[i];
                childState.maskToWorld = at.localToWorld;
                childState.maskLocalRect = rect;
                childState.maskPixelScale = at.pixelScale();
            }
        }
        childState.clip = intersect(state.clip, r);
    }
    childState.parentRect = rt ? rect : Rect{0, 0, 0, 0};
    w.chain.push_back(local);
    for (auto& child : go.children()) walk(*child, childState, w, f);
    w.chain.pop_back();
}

template <class F>
void Canvas::forEachGraphic(F&& f) const {
    Walk w;
    DrawState root;
    // Groups above the canvas object still count (a nested canvas inside a faded panel).
    if (const GameObject* p = gameObject().parent()) {
        root.alpha = CanvasGroup::alphaFor(*p);
        root.blocksRaycasts = CanvasGroup::raycastsAllowed(*p);
    }
    // The climb collects the nearest parent first, and the reversal puts the scene root at index
    // 0, as Walk::world() expects.
    for (const GameObject* p = gameObject().parent(); p; p = p->parent()) w.chain.push_back(p->transform().localMatrix());
    std::reverse(w.chain.begin(), w.chain.end());
    walk(gameObject(), root, w, f);
}

bool Canvas::opaqueTexels(const Texture& texture, int x0, int y0, int x1, int y1) {
    for (const OpaqueTexels& o : opaque_)
        if (o.texture == texture.textureId() && o.version == texture.version() && o.x0 == x0 && o.y0 == y0 && o.x1 == x1 &&
            o.y1 == y1)
            return o.opaque;
    SDL_Surface* s = texture.surface();
    bool opaque = s != nullptr;
    if (s) {
        // Both pixel formats a texture may have keep alpha in the top byte.
        SDL_LockSurface(s);
        for (int y = std::max(y0, 0); opaque && y < std::min(y1, s->h); ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = std::max(x0, 0); opaque && x < std::min(x1, s->w); ++x) opaque = (row[x] >> 24) == 255;
        }
        SDL_UnlockSurface(s);
    }
    if (opaque_.size() >= 64) opaque_.clear();
    opaque_.push_back({texture.textureId(), texture.version(), x0, y0, x1, y1, opaque});
    return opaque;
}

std::shared_ptr<const CoverageMask> Canvas::coverageOf(const DrawState& s) {
    Graphic* g = s.maskGraphic;
    if (!g) return nullptr;
    for (const auto& [graphic, coverage] : frameCoverages_)
        if (graphic == g) return coverage;
    std::shared_ptr<CoverageMask> coverage;
    TextureRef texture = g->mainTexture();
    if (texture && !g->texturePerQuad() && texture->width() > 0 && texture->height() > 0) {
        const UIMesh& mesh = g->meshInCanvas(s.maskLocalRect, s.maskPixelScale);
        float u0 = 1e30f, v0 = 1e30f, u1 = -1e30f, v1 = -1e30f;
        for (const UIVertex& v : mesh.vertices) {
            u0 = std::min(u0, v.uv0[0]);
            u1 = std::max(u1, v.uv0[0]);
            v0 = std::min(v0, v.uv0[1]);
            v1 = std::max(v1, v.uv0[1]);
        }
        const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
        if (!mesh.empty() && !opaqueTexels(*texture, static_cast<int>(std::floor(u0 * tw)), static_cast<int>(std::floor(v0 * th)),
                                           static_cast<int>(std::ceil(u1 * tw)), static_cast<int>(std::ceil(v1 * th)))) {
            coverage = std::make_shared<CoverageMask>();
            coverage->texture = texture;
            coverage->indices = mesh.indices;
            coverage->vertices.resize(mesh.vertices.size());
            for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
                const UIVertex& v = mesh.vertices[i];
                coverage->vertices[i] = {s.maskToWorld.apply(v.position.xy()), {255, 255, 255, 255}, {v.uv0[0], v.uv0[1]}};
            }
        }
    }
    frameCoverages_.emplace_back(g, coverage);
    return coverage;
}

void Canvas::collectDraw(DrawList& list) {
    if (!drawsItself()) return;
    UISystem::get().prepareFrame();
    frameMaterials_.clear();
    frameCoverages_.clear();
    targets_.clear();
    auto emit = [&](Graphic& g, const DrawState& s, int depth, bool visible, const Placement& at) {
        if (g.raycastTarget() && s.blocksRaycasts && at.hasRect)
            targets_.push_back({&g, at.localToWorld, at.rect, s.clip, s.outerClip, s.maskRect, depth});
        if (!visible) return;
        const UIMesh& mesh = g.meshInCanvas(at.rect, at.pixelScale());
        if (mesh.empty()) return;
        Color mul = g.tint();
        mul.a *= s.alpha;
        if (mul.a <= 0) return;
        std::shared_ptr<const Material> material = g.materialForRendering();
        const bool outside = drawsOutsideMask(material.get());
        if (outside && !s.maskRect) return;  // no mask to compare against: nothing passes
        if (material) frameMaterials_.push_back(material);

        const Affine2& m = at.localToWorld;
        // Commands come from the list's kept ones, so their vectors reuse last frame's storage.
        std::shared_ptr<const CoverageMask> coverage = s.maskGraphic ? coverageOf(s) : nullptr;
        auto next = [&]() -> DrawCommand& {
            DrawCommand& cmd = list.emplace();
            cmd.clip = outside ? s.outerClip : s.clip;
            if (outside) cmd.exclude = s.maskRect;
            if (coverage) {
                cmd.coverage = coverage;
                cmd.coverageInverted = outside;
            }
            cmd.material = material.get();
            cmd.layer = sortingLayer_;
            cmd.order = sortingOrder_;
            return cmd;
        };
        // The world-space vertices of the last draw serve again while nothing they come from
        // changed. Written field by field: building a Vertex and copying it in stalls.
        Graphic::WorldMesh& world = g.worldMesh_;
        if (world.rebuild != g.rebuilds_ || world.vertices.size() != mesh.vertices.size() ||
            !sameBits(world.localToWorld, m) || !sameBits(world.multiplier, mul)) {
            const bool tinted = !(mul == Color::white());
            world.vertices.resize(mesh.vertices.size());
            for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
                const UIVertex& v = mesh.vertices[i];
                Vertex& out = world.vertices[i];
                const Vec2 p = m.apply(v.position.xy());
                out.pos.x = p.x;
                out.pos.y = p.y;
                out.color = tinted ? multiply(v.color, mul) : v.color;
                out.uv.x = v.uv0[0];
                out.uv.y = v.uv0[1];
            }
            world.rebuild = g.rebuilds_;
            world.localToWorld = m;
            world.multiplier = mul;
        }

        if (!g.texturePerQuad()) {
            DrawCommand& cmd = next();
            cmd.texture = g.mainTexture();
            cmd.vertices.assign(world.vertices.begin(), world.vertices.end());
            cmd.indices.assign(mesh.indices.begin(), mesh.indices.end());
            return;
        }
        // One command per run of quads on the same texture.
        const std::size_t quads = mesh.vertices.size() / 4;
        for (std::size_t q = 0; q < quads;) {
            DrawCommand& cmd = next();
            const std::size_t run = std::clamp<std::size_t>(g.sameTextureRun(q, quads, cmd.texture), 1, quads - q);
            const auto from = world.vertices.begin() + static_cast<std::ptrdiff_t>(q * 4);
            cmd.vertices.assign(from, from + static_cast<std::ptrdiff_t>(run * 4));
            cmd.indices.resize(run * 6);
            int* idx = cmd.indices.data();
            for (std::size_t k = 0; k < run; ++k, ++q) {
                const int first = static_cast<int>(k * 4);
                int* t = idx + k * 6;
                t[0] = first;
                t[1] = first + 1;
                t[2] = first + 2;
                t[3] = first + 2;
                t[4] = first + 3;
                t[5] = first;
            }
        }
    };
    forEachGraphic(emit);
    // Drawing may have marked changes (meshes rebuilt): the targets stand from here on.
    targetsChanges_ = Engine::current().changeCount();
    targetsValid_ = true;
}

void Canvas::raycast(Vec2 screenPoint, std::vector<RaycastResult>& out) {
    if (!drawsItself() || !isActiveAndEnabled()) return;
    const Vec2 world = screenToWorld(screenPoint);
    std::vector<RaycastResult> hits;
    auto hit = [&](Graphic& g, const Affine2& localToWorld, const Rect& rect, const std::optional<Rect>& innerClip,
                   const std::optional<Rect>& outerClip, const std::optional<Rect>& maskRect, int depth) {
        // The graphic's own test first: most miss, and then its material need not be asked for.
        if (!g.raycastHitAt(world, localToWorld, rect)) return;
        std::shared_ptr<const Material> material = g.materialForRendering();
        const bool outside = drawsOutsideMask(material.get());
        const std::optional<Rect>& clip = outside ? outerClip : innerClip;
        if (outside && (!maskRect || maskRect->contains(world))) return;
        if (clip && !clip->contains(world)) return;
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
    if (targetsValid_ && targetsChanges_ == Engine::current().changeCount()) {
        for (const Target& t : targets_) hit(*t.graphic, t.localToWorld, t.rect, t.clip, t.outerClip, t.maskRect, t.depth);
    } else {
        forEachGraphic([&](Graphic& g, const DrawState& s, int depth, bool, const Placement& at) {
            if (g.raycastTarget() && s.blocksRaycasts && at.hasRect)
                hit(g, at.localToWorld, at.rect, s.clip, s.outerClip, s.maskRect, depth);
        });
    }
    out.insert(out.end(), hits.rbegin(), hits.rend());
}

void Canvas::awake() {
    EventSystem::get();  // an interface needs its pointer events
    fitToView();
}

void Canvas::onEnable() {
    UISystem::get().addCanvas(*this);
    // Fits at once, so the rect is right before the next per-frame call.
    fitToView();
}

void Canvas::onDisable() { UISystem::get().removeCanvas(*this); }

}  // namespace engine
