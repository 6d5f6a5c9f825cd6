#include "engine/render/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <system_error>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/guard.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sdl_handles.hpp"
#include "engine/services/output_file.hpp"

namespace engine {
namespace {

// Each edge is rounded by itself and the size is their difference, so rectangles sharing an edge
// neither gap nor overlap. For example, x from 10.4 to 20.6 gives left 10 and width 21 - 10 = 11.
PixelRect toPixels(const Affine2& m, const Rect& r) {
    const Rect b = m.bounds(r);
    const float x0 = b.xMin(), x1 = b.xMax(), y0 = b.yMin(), y1 = b.yMax();
    // Pixels whose centres fall inside.
    const int ix0 = static_cast<int>(std::lround(x0)), iy0 = static_cast<int>(std::lround(y0));
    return {ix0, iy0, static_cast<int>(std::lround(x1)) - ix0, static_cast<int>(std::lround(y1)) - iy0};
}

template <class T>
bool sameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool sameTexture(const TextureRef& a, const TextureRef& b) {
    if (!a || !b) return !a && !b;
    return a->textureId() == b->textureId() && a->version() == b->version();
}

// b's material as it was when b was drawn: a drawable may have let go of the material since.
bool sameCommand(const DrawCommand& a, const DrawCommand& b, const std::optional<Material>& bMaterial) {
    const bool sameMaterial = a.material ? bMaterial && *a.material == *bMaterial : !bMaterial;
    return a.layer == b.layer && a.order == b.order && a.clip == b.clip && a.exclude == b.exclude &&
           sameTexture(a.texture, b.texture) && sameMaterial && sameBits(a.indices, b.indices) &&
           sameBits(a.vertices, b.vertices);
}

// The camera's active post-render hooks, in component order.
std::vector<PostRenderHook*> activeHooks(Camera& camera) {
    std::vector<PostRenderHook*> hooks;
    for (auto& c : camera.gameObject().components())
        if (auto* hook = dynamic_cast<PostRenderHook*>(c.get()); hook && c->isActiveAndEnabled()) hooks.push_back(hook);
    return hooks;
}

// What the main camera's passes draw through: one entry per active hook.
std::vector<std::optional<Material>> passMaterials() {
    std::vector<std::optional<Material>> out;
    if (Handle<Camera> cam = Camera::main())
        for (PostRenderHook* hook : activeHooks(*cam)) {
            const Material* m = hook->passMaterial();
            out.push_back(m ? std::optional<Material>(*m) : std::nullopt);
        }
    return out;
}

// With 4 vertices, a largest index of 3 passes and 4 fails; a negative one pulls lo below its
// starting 0. A command without indices passes.
bool indicesValid(const DrawCommand& cmd) {
    // The smallest and largest index, without an early exit, so the loop vectorises.
    int lo = 0, hi = 0;
    for (int i : cmd.indices) {
        lo = std::min(lo, i);
        hi = std::max(hi, i);
    }
    return lo >= 0 && (cmd.indices.empty() || hi < static_cast<int>(cmd.vertices.size()));
}

}  // namespace

Renderer::Renderer(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) throw std::invalid_argument("Renderer needs a backend");
    order = kOrder;
}

Renderer::~Renderer() = default;

void Renderer::setBackend(std::unique_ptr<RenderBackend> backend) {
    if (!backend) throw std::invalid_argument("Renderer needs a backend");
    backend_ = std::move(backend);
    forceDraw_ = true;
}

Renderer* Renderer::find() { return Engine::exists() ? Engine::current().findService<Renderer>() : nullptr; }

void Renderer::frameBegin() {
    // Cameras see this frame's output size before layout reads it.
    if (auto cam = Camera::main()) cam->setPixelSize(backend_->width(), backend_->height());
}

// Looks the dynamic type up in a hash table with linear probing. Types known not to draw skip the
// dynamic_cast; the others still need it to get this object's Drawable pointer. `c` must not be
// null, as typeid reads through it.
Drawable* Renderer::asDrawable(Component* c) {
    // Keyed by the type's own record: a type seen through two records is merely asked twice.
    const std::type_info* type = &typeid(*c);
    for (;;) {
        const std::size_t mask = drawableTypes_.size() - 1;
        // The shift drops low address bits, which alignment makes nearly constant; the mask works
        // because the size is a power of two.
        std::size_t i = (reinterpret_cast<std::uintptr_t>(type) >> 4) & mask;
        while (drawableTypes_[i].type && drawableTypes_[i].type != type) i = (i + 1) & mask;
        TypeSlot& slot = drawableTypes_[i];
        if (slot.type) return slot.drawable ? dynamic_cast<Drawable*>(c) : nullptr;
        // 64 slots take 32 types; the 33rd doubles the table to 128 and the outer loop then looks
        // for its slot again. The free half guarantees that a probe ends at an empty slot.
        if (2 * (knownTypes_ + 1) <= drawableTypes_.size()) {
            slot = {type, dynamic_cast<Drawable*>(c) != nullptr};
            ++knownTypes_;
            return slot.drawable ? dynamic_cast<Drawable*>(c) : nullptr;
        }
        // Full enough: twice the room, and every known type placed again.
        std::vector<TypeSlot> old(drawableTypes_.size() * 2);
        // After the swap `old` holds the filled table and the member is the empty, larger one.
        old.swap(drawableTypes_);
        for (const TypeSlot& t : old) {
            if (!t.type) continue;
            std::size_t j = (reinterpret_cast<std::uintptr_t>(t.type) >> 4) & (drawableTypes_.size() - 1);
            while (drawableTypes_[j].type) j = (j + 1) & (drawableTypes_.size() - 1);
            drawableTypes_[j] = t;
        }
    }
}

void Renderer::collect(DrawList& list) {
    Engine& e = Engine::current();
    for (Scene* scene : {&e.activeScene(), &e.persistentScene()}) {
        const auto roots = scene->roots();  // a drawable may add objects; draw what was there
        for (auto& root : roots) {
            root->visit(false, [&](const GameObject& go) {
                const auto& comps = go.components();
                // An index rather than an iterator, so the loop survives a collectDraw that adds a
                // component to this object.
                for (std::size_t i = 0; i < comps.size(); ++i) {
                    Component* c = comps[i].get();
                    Drawable* d = asDrawable(c);
                    if (!d || !c->isActiveAndEnabled()) continue;
                    guarded("Drawable::collectDraw", [&] { d->collectDraw(list); }, go.name());
                }
                return true;
            });
        }
    }
}

void Renderer::sortList(DrawList& list) {
    auto& cmds = list.commands();
    auto key = [](const DrawCommand& c) { return std::pair(c.layer, c.order); };
    if (std::is_sorted(cmds.begin(), cmds.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); })) return;
    // Sorting indices and moving each command once beats moving the commands about while
    // sorting; a stable sort by the same key gives the same order.
    order_.resize(cmds.size());
    std::iota(order_.begin(), order_.end(), 0u);
    std::stable_sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) { return key(cmds[a]) < key(cmds[b]); });
    sorted_.clear();
    sorted_.reserve(cmds.size());
    for (std::uint32_t i : order_) sorted_.push_back(std::move(cmds[i]));
    cmds.swap(sorted_);
    sorted_.clear();
}

const ScreenCoverage* Renderer::screenCoverage(const CoverageMask& mask, bool inverted, const Affine2& m) {
    for (std::size_t i = 0; i < coveragesUsed_; ++i) {
        CoverageSlot& s = *coverages_[i];
        if (s.source == &mask && s.view.inverted == inverted) return &s.view;
    }
    if (coveragesUsed_ == coverages_.size()) coverages_.push_back(std::make_unique<CoverageSlot>());
    CoverageSlot& s = *coverages_[coveragesUsed_++];
    s.source = &mask;
    s.vertices.resize(mask.vertices.size());
    for (std::size_t i = 0; i < mask.vertices.size(); ++i) {
        s.vertices[i] = mask.vertices[i];
        s.vertices[i].pos = m.apply(mask.vertices[i].pos);
    }
    s.view.vertices = s.vertices;
    s.view.indices = mask.indices;
    s.view.texture = mask.texture ? &mask.texture : nullptr;
    s.view.inverted = inverted;
    return &s.view;
}

void Renderer::drawAll(const Camera& camera) {
    const Affine2 m = camera.worldToScreenMatrix();
    coveragesUsed_ = 0;
    const float w = static_cast<float>(backend_->width()), h = static_cast<float>(backend_->height());
    batcher_.begin(backend_->width(), backend_->height());
    for (const DrawCommand& cmd : list_.commands()) {
        if (cmd.vertices.empty()) continue;
        if (!indicesValid(cmd)) {
            ++info_.rejected;
            continue;
        }
        const std::size_t n = cmd.vertices.size();
        const Vertex* in = cmd.vertices.data();
        Vertex* out = batcher_.open(n);
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (std::size_t i = 0; i < n; ++i) {
            const Vec2 p = m.apply(in[i].pos);
            out[i].pos = p;
            out[i].color = in[i].color;
            out[i].uv = in[i].uv;
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        if (x1 < 0 || y1 < 0 || x0 > w || y0 > h) {
            batcher_.drop();
            ++info_.culled;
            continue;
        }
        std::optional<PixelRect> clip, exclude;
        if (cmd.clip) clip = toPixels(m, *cmd.clip);
        if (cmd.exclude) exclude = toPixels(m, *cmd.exclude);
        const ScreenCoverage* coverage = cmd.coverage ? screenCoverage(*cmd.coverage, cmd.coverageInverted, m) : nullptr;
        batcher_.close(cmd.indices, cmd.texture ? &cmd.texture : nullptr, clip, exclude, cmd.material, {x0, y0, x1, y1},
                       coverage);
        ++info_.drawn;
    }
    batcher_.draw(*backend_);
    info_.runs = batcher_.runs();
}

void Renderer::postRender(Camera& camera) {
    const std::vector<PostRenderHook*> hooks = activeHooks(camera);
    if (hooks.empty() || !backend_->acquireFrame(frame_)) return;
    RenderImage* src = &frame_;
    RenderImage* dst = &scratch_;
    if (scratch_.width() != frame_.width() || scratch_.height() != frame_.height()) scratch_.resize(frame_.width(), frame_.height());
    for (PostRenderHook* hook : hooks) {
        if (!guarded("onRenderImage", [&] { hook->onRenderImage(*src, *dst); }, camera.gameObject().name()))
            dst->copyFrom(*src);  // a failed pass leaves the frame as it was
        std::swap(src, dst);
        ++info_.postPasses;
    }
    backend_->commitFrame(*src);
}

bool Renderer::unchanged() const {
    return skipUnchanged_ && !forceDraw_ && Engine::current().changeCount() == drawnChanges_ &&
           backend_->width() == drawnWidth_ && backend_->height() == drawnHeight_;
}

void Renderer::render() {
    Engine& engine = Engine::current();
    if (unchanged()) {
        bool same = !checkSkipped_;
        if (checkSkipped_) {
            // What the frame would draw, against what was drawn, the post-render passes'
            // materials included.
            check_.clear();
            if (Camera::main()) collect(check_);
            sortList(check_);
            const auto& a = check_.commands();
            const auto& b = list_.commands();
            std::size_t i = 0;
            while (i < std::min(a.size(), b.size()) && sameCommand(a[i], b[i], drawnMaterials_[i])) ++i;
            same = a.size() == b.size() && i == a.size();
            if (same && passMaterials() != drawnPasses_) {
                same = false;
                Log::error("renderer: a post-render pass changed without a mark; drawing it");
            } else if (!same) {
                Log::error("renderer: the scene changed without a mark (command " + std::to_string(i) + " of " +
                           std::to_string(a.size()) + ", " + std::to_string(b.size()) + " drawn); drawing it");
            }
            check_.clear();
        }
        if (same) {
            info_.frame = engine.time().frameCount;
            info_.presented = false;
            return;
        }
    }
    forceDraw_ = false;
    drawnChanges_ = engine.changeCount();
    drawnWidth_ = backend_->width();
    drawnHeight_ = backend_->height();
    info_ = {};
    info_.frame = engine.time().frameCount;
    info_.presented = true;
    list_.clear();
    if (checkSkipped_) drawnPasses_ = passMaterials();
    Handle<Camera> cam = Camera::main();
    if (!cam) {
        backend_->beginFrame({0, 0, 0, 255});
        backend_->endFrame();
        return;
    }
    info_.camera = true;
    cam->setPixelSize(backend_->width(), backend_->height());
    collect(list_);
    info_.collected = static_cast<int>(list_.commands().size());
    sortList(list_);
    if (checkSkipped_) {
        drawnMaterials_.clear();
        for (const DrawCommand& c : list_.commands())
            drawnMaterials_.push_back(c.material ? std::optional<Material>(*c.material) : std::nullopt);
    }
    backend_->beginFrame(toColor32(cam->backgroundColor()));
    drawAll(*cam);
    postRender(*cam);
    backend_->endFrame();
}

namespace {

// An SDL stream that keeps what is written in memory: the PNG is made whole before any file is
// touched, and SDL_image's writer, which ignores failed writes, never meets one.
class PngBuffer {
public:
    PngBuffer() : rw_(SDL_AllocRW()) {
        if (!rw_) return;
        rw_->type = SDL_RWOPS_UNKNOWN;
        rw_->hidden.unknown.data1 = this;
        rw_->size = [](SDL_RWops* c) -> Sint64 { return static_cast<Sint64>(self(c).bytes_.size()); };
        rw_->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
            PngBuffer& b = self(c);
            const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(b.pos_)
                                                                                 : static_cast<Sint64>(b.bytes_.size());
            if (base + offset < 0 || base + offset > static_cast<Sint64>(b.bytes_.size())) return SDL_SetError("bad seek");
            b.pos_ = static_cast<std::size_t>(base + offset);
            return static_cast<Sint64>(b.pos_);
        };
        rw_->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        rw_->write = [](SDL_RWops* c, const void* data, size_t size, size_t count) -> size_t {
            PngBuffer& b = self(c);
            const std::size_t n = size * count;
            if (b.pos_ + n > b.bytes_.size()) b.bytes_.resize(b.pos_ + n);
            std::memcpy(b.bytes_.data() + b.pos_, data, n);
            b.pos_ += n;
            return count;
        };
        rw_->close = [](SDL_RWops*) { return 0; };
    }
    ~PngBuffer() {
        if (rw_) SDL_FreeRW(rw_);
    }
    PngBuffer(const PngBuffer&) = delete;
    PngBuffer& operator=(const PngBuffer&) = delete;

    SDL_RWops* stream() const { return rw_; }
    const std::string& bytes() const { return bytes_; }

private:
    static PngBuffer& self(SDL_RWops* c) { return *static_cast<PngBuffer*>(c->hidden.unknown.data1); }
    SDL_RWops* rw_;
    std::string bytes_;
    std::size_t pos_ = 0;
};

}  // namespace

bool Renderer::screenshot(const std::filesystem::path& path) {
    RenderImage img;
    if (!backend_->acquireFrame(img) || img.empty()) {
        Log::error("screenshot: the " + backend_->name() + " backend keeps no pixels");
        return false;
    }
    if (path.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    SurfacePtr argb(SDL_CreateRGBSurfaceWithFormatFrom(img.row(0), img.width(), img.height(), 32,
                                                       img.pitch() * static_cast<int>(sizeof(std::uint32_t)),
                                                       SDL_PIXELFORMAT_ARGB8888));
    // Screens are opaque: drop alpha so a translucent background does not show through.
    SurfacePtr rgb(argb ? SDL_ConvertSurfaceFormat(argb.get(), SDL_PIXELFORMAT_RGB24, 0) : nullptr);
    PngBuffer png;
    if (!rgb || !png.stream() || IMG_SavePNG_RW(rgb.get(), png.stream(), 0) != 0 || png.bytes().empty()) {
        Log::error("screenshot: cannot encode '" + path.string() + "': " + SDL_GetError());
        return false;
    }
    std::string why;
    if (!OutputFile::writeWhole(path, png.bytes(), why)) {
        Log::error("screenshot: " + why);
        return false;
    }
    return true;
}

}  // namespace engine
