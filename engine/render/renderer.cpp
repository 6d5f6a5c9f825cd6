#include "engine/render/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <system_error>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/guard.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/sdl_handles.hpp"

namespace engine {
namespace {

PixelRect toPixels(const Affine2& m, const Rect& r) {
    const Rect b = m.bounds(r);
    const float x0 = b.xMin(), x1 = b.xMax(), y0 = b.yMin(), y1 = b.yMax();
    // Pixels whose centres fall inside.
    const int ix0 = static_cast<int>(std::lround(x0)), iy0 = static_cast<int>(std::lround(y0));
    return {ix0, iy0, static_cast<int>(std::lround(x1)) - ix0, static_cast<int>(std::lround(y1)) - iy0};
}

bool indicesValid(const DrawCommand& cmd) {
    const int n = static_cast<int>(cmd.vertices.size());
    for (int i : cmd.indices)
        if (i < 0 || i >= n) return false;
    return true;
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
}

Renderer* Renderer::find() { return Engine::exists() ? Engine::current().findService<Renderer>() : nullptr; }

void Renderer::frameBegin() {
    // Cameras see this frame's output size before layout reads it.
    if (auto cam = Camera::main()) cam->setPixelSize(backend_->width(), backend_->height());
}

void Renderer::collect(DrawList& list) {
    Engine& e = Engine::current();
    for (Scene* scene : {&e.activeScene(), &e.persistentScene()}) {
        const auto roots = scene->roots();  // a drawable may add objects; draw what was there
        for (auto& root : roots) {
            root->visit(false, [&](const GameObject& go) {
                const auto& comps = go.components();
                for (std::size_t i = 0; i < comps.size(); ++i) {
                    Component* c = comps[i].get();
                    auto* d = dynamic_cast<Drawable*>(c);
                    if (!d || !c->isActiveAndEnabled()) continue;
                    guarded("Drawable::collectDraw", [&] { d->collectDraw(list); }, go.name());
                }
                return true;
            });
        }
    }
}

void Renderer::drawAll(const Camera& camera) {
    const Affine2 m = camera.worldToScreenMatrix();
    const float w = static_cast<float>(backend_->width()), h = static_cast<float>(backend_->height());
    for (const DrawCommand& cmd : list_.commands()) {
        if (cmd.vertices.empty()) continue;
        if (!indicesValid(cmd)) {
            ++info_.rejected;
            continue;
        }
        screen_.resize(cmd.vertices.size());
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (std::size_t i = 0; i < cmd.vertices.size(); ++i) {
            const Vertex& v = cmd.vertices[i];
            const Vec2 p = m.apply(v.pos);
            screen_[i] = {p, v.color, v.uv};
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        if (x1 < 0 || y1 < 0 || x0 > w || y0 > h) {
            ++info_.culled;
            continue;
        }
        ScreenCommand sc;
        sc.vertices = screen_;
        sc.indices = cmd.indices;
        sc.texture = cmd.texture ? &cmd.texture : nullptr;
        sc.material = cmd.material;
        if (cmd.clip) sc.clip = toPixels(m, *cmd.clip);
        if (cmd.exclude) sc.exclude = toPixels(m, *cmd.exclude);
        backend_->draw(sc);
        ++info_.drawn;
    }
}

void Renderer::postRender(Camera& camera) {
    std::vector<PostRenderHook*> hooks;
    for (auto& c : camera.gameObject().components())
        if (auto* hook = dynamic_cast<PostRenderHook*>(c.get()); hook && c->isActiveAndEnabled()) hooks.push_back(hook);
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

void Renderer::render() {
    info_ = {};
    info_.frame = Engine::current().time().frameCount;
    list_.clear();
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
    list_.sort();
    backend_->beginFrame(toColor32(cam->backgroundColor()));
    drawAll(*cam);
    postRender(*cam);
    backend_->endFrame();
}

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
    if (!rgb || IMG_SavePNG(rgb.get(), path.string().c_str()) != 0) {
        Log::error("screenshot: cannot write '" + path.string() + "': " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
