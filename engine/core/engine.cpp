#include "engine/core/engine.hpp"

#include <algorithm>
#include <chrono>

#include "engine/core/behaviour.hpp"
#include "engine/core/guard.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_name.hpp"

namespace engine {
namespace {
Engine* g_current = nullptr;

std::string where(const char* phase, const Component& c) {
    return std::string(phase) + " of " + demangle(typeid(c));
}

// A lifecycle callback of c, guarded; the message naming the callback is only built when it
// throws (demangling the type on every call was a large share of a scene load).
template <class F>
void guardedCallback(const char* phase, Component& c, F&& f) {
    std::string context = c.objectName();
    try {
        f();
    } catch (const std::exception& e) {
        Log::error(where(phase, c) + ": " + e.what(), context);
    } catch (...) {
        Log::error(where(phase, c) + ": unknown exception", context);
    }
}
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(config), random_(config.seed), frameTime_(config.fixedFrameTime) {
    scene_ = std::make_unique<Scene>("");
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    g_current = this;
}

Engine::~Engine() {
    // Tear the scenes down with their callbacks while services still exist.
    guarded("engine shutdown", [&] {
        destroyRoots(*scene_);
        destroyRoots(*persistent_);
    });
    live_.clear();  // the components go while services still exist
    routines_.clear();
    invokes_.clear();
    systems_.clear();
    services_.clear();
    if (g_current == this) g_current = nullptr;
}

void markSceneChanged() {
    if (g_current) g_current->noteSceneChanged();
}

Engine& Engine::current() {
    if (!g_current) throw MissingReferenceError("no engine is running");
    return *g_current;
}

bool Engine::exists() { return g_current != nullptr; }

void Engine::addServiceImpl(std::type_index t, std::unique_ptr<Service> s, System* sys) {
    if (auto it = services_.find(t); it != services_.end()) {
        std::erase(systems_, dynamic_cast<System*>(it->second.get()));
        services_.erase(it);
    }
    services_.emplace(t, std::move(s));
    if (sys) {
        systems_.push_back(sys);
        std::stable_sort(systems_.begin(), systems_.end(), [](System* a, System* b) { return a->order < b->order; });
    }
}

template <class F>
void Engine::forSystems(F&& f) {
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        System* s = systems_[i];
        guarded("engine system", [&] { f(*s); });
    }
}

// ---- scenes -------------------------------------------------------------------------------

void Engine::registerScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

bool Engine::hasScene(const std::string& name) const { return builders_.count(name) > 0; }

std::vector<std::string> Engine::sceneNames() const {
    std::vector<std::string> out;
    for (auto& [n, b] : builders_) out.push_back(n);
    return out;
}

void Engine::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        Log::error("Scene '" + name + "' couldn't be loaded: it is not registered");
        return;
    }
    pendingLoad_ = name;
}

bool Engine::loadSceneNow(const std::string& name) {
    if (!hasScene(name)) {
        Log::error("Scene '" + name + "' couldn't be loaded: it is not registered");
        return false;
    }
    pendingLoad_.reset();
    performSceneLoad(name);
    return true;
}

void Engine::performSceneLoad(const std::string& name) {
    if (loading_) {
        // Asked for from inside a load (a builder, a wake, an unload callback): the load in
        // progress finishes first, this one follows at the end of the frame.
        pendingLoad_ = name;
        return;
    }
    loading_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{loading_};
    markSceneChanged();
    forSystems([](System& s) { s.sceneUnloading(); });
    destroyRoots(*scene_);
    pruneLive();
    scene_ = std::make_unique<Scene>(name);
    beginBatch();
    SceneBuilder build = builders_[name];  // a builder may register scenes
    guarded("scene builder " + name, [&] { build(*scene_); });
    endBatch();
    forSystems([](System& s) { s.sceneLoaded(); });
    sceneLoaded.invoke(name);
}

void Engine::destroyRoots(Scene& scene) {
    // onDestroy may create objects; they belong to the scene going away and go with it.
    for (int pass = 0; pass < 16 && !scene.roots_.empty(); ++pass)
        for (auto& r : std::vector(scene.roots_)) destroyNow(*r);
    if (!scene.roots_.empty())
        Log::error("objects kept being created while the scene '" + scene.name() + "' was torn down");
}

void Engine::dontDestroyOnLoad(GameObject& go) {
    GameObject* root = &go;
    if (root->parent_) {
        Log::warning("DontDestroyOnLoad only works for root objects", go.name());
        return;
    }
    if (root->persistent_) return;
    root->persistent_ = true;
    auto self = root->shared_from_this();
    scene_->removeRoot(root);
    persistent_->addRoot(self);
    root->setSceneOfTree(persistent_.get());
}

// ---- lifecycle ----------------------------------------------------------------------------

void Engine::beginBatch() { ++batchDepth_; }

void Engine::endBatch() {
    if (--batchDepth_ > 0) return;
    batchDepth_ = 0;
    auto batch = std::move(batchWakes_);
    batchWakes_.clear();
    if (config_.shuffleWakeOrder) std::shuffle(batch.begin(), batch.end(), random_.generator());
    for (auto& w : batch)
        if (auto go = w.lock(); go && !go->destroyed() && go->activeInHierarchy()) wakeObject(*go);
}

void Engine::onActivated(GameObject& go) {
    if (batchDepth_ > 0) {
        // Every object of the batch is woken when it closes; children are reached from here too.
        go.visit(false, [&](const GameObject& g) {
            batchWakes_.push_back(const_cast<GameObject&>(g).weak_from_this());
            return true;
        });
        return;
    }
    // The tree is listed first: wakes may reparent, destroy or create objects. Objects
    // activated or created meanwhile get their own wake on the way.
    std::vector<std::shared_ptr<GameObject>> tree;
    go.visit(false, [&](const GameObject& g) {
        tree.push_back(const_cast<GameObject&>(g).shared_from_this());
        return true;
    });
    for (auto& g : tree)
        if (!g->destroyed() && g->activeInHierarchy()) wakeObject(*g);
}

void Engine::wakeObject(GameObject& go) {
    auto keep = go.shared_from_this();  // a wake may destroy its own object at once
    // Index loop: components added during a wake join the list and get their own wake.
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
        auto c = go.components_[i];
        if (c->destroyed()) continue;
        if (!go.activeInHierarchy()) return;  // a wake deactivated its own object
        if (!c->awoken_) wakeComponent(*c);
        if (!c->destroyed() && c->enabled() && go.activeInHierarchy() && !c->enableCalled_) enableComponent(*c);
    }
}

void Engine::wakeComponent(Component& c) {
    c.awoken_ = true;
    live_.push_back(c.shared_from_this());
    guardedCallback("awake", c, [&] { c.awake(); });
    queueStart(c);
}

void Engine::enableComponent(Component& c) {
    c.enableCalled_ = true;
    markSceneChanged();
    guardedCallback("onEnable", c, [&] { c.onEnable(); });
}

void Engine::disableComponent(Component& c) {
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    markSceneChanged();
    guardedCallback("onDisable", c, [&] { c.onDisable(); });
}

void Engine::queueStart(Component& c) {
    if (c.startQueued_ || c.started_) return;
    c.startQueued_ = true;
    pendingStart_.push_back(c.weak_from_this());
}

void Engine::onDeactivated(GameObject& go) {
    // Listed first, copies everywhere: onDisable may add components, destroy or move objects.
    std::vector<std::shared_ptr<GameObject>> tree;
    go.visit(true, [&](const GameObject& g) {
        tree.push_back(const_cast<GameObject&>(g).shared_from_this());
        return true;
    });
    for (auto& g : tree) {
        if (g->activeInHierarchy()) continue;  // activated again by an earlier onDisable
        for (auto& c : std::vector(g->components_)) {
            if (c->destroyed()) continue;
            disableComponent(*c);
            stopRoutinesOf(*c);
        }
    }
}

void Engine::componentAdded(Component& c) {
    GameObject* go = c.owner_;
    if (!go || !go->activeInHierarchy()) return;
    auto keep = go->shared_from_this();
    if (batchDepth_ > 0) {
        batchWakes_.push_back(go->weak_from_this());
        return;
    }
    wakeComponent(c);
    if (!c.destroyed() && c.enabled() && go->activeInHierarchy()) enableComponent(c);
}

void Engine::componentEnabledChanged(Component& c, bool on) {
    if (!c.owner_ || !c.owner_->activeInHierarchy() || !c.awoken_) return;
    if (on)
        enableComponent(c);
    else
        disableComponent(c);
}

void Engine::runStarts() {
    // Starts may create objects whose starts join this pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        auto c = pendingStart_[i].lock();
        if (!c || c->destroyed() || c->started_) continue;
        if (!c->isActiveAndEnabled()) continue;
        c->started_ = true;
        guardedCallback("start", *c, [&] { c->start(); });
    }
    std::erase_if(pendingStart_, [](auto& w) {
        auto c = w.lock();
        return !c || c->destroyed() || c->started_;
    });
}

void Engine::runPhase(void (Component::*fn)(), const char* what) {
    struct Depth {
        int& n;
        ~Depth() { --n; }
    } depth{++phaseDepth_};
    std::size_t n = live_.size();  // components woken during the phase wait for the next frame
    for (std::size_t i = 0; i < n; ++i) {
        // The list keeps it alive through the call (a callback may destroy its own object at
        // once) and loses no entry during a phase, so the indices hold.
        Component* c = live_[i].get();
        if (!c->started_ || !c->isActiveAndEnabled()) continue;
        try {
            ((*c).*fn)();
        } catch (const std::exception& e) {
            Log::error(where(what, *c) + ": " + e.what(), c->objectName());
        } catch (...) {
            Log::error(where(what, *c) + ": unknown exception", c->objectName());
        }
    }
}

// ---- destruction --------------------------------------------------------------------------

void Engine::destroy(const Handle<GameObject>& go, float delay) {
    if (!go.isSet() || go->destroyed()) return;
    if (delay > 0)
        timedDestroy_.push_back({go.shared(), delay});
    else
        pendingDestroy_.push_back(go.shared());
}

void Engine::destroy(const Handle<Component>& c, float delay) {
    if (!c.isSet() || c->destroyed()) return;
    if (dynamic_cast<Transform*>(c.get())) {
        Log::error("a transform cannot be destroyed on its own; destroy its object", c->objectName());
        return;
    }
    if (delay > 0)
        timedDestroy_.push_back({c.shared(), delay});
    else
        pendingDestroy_.push_back(c.shared());
}

void Engine::destroyImmediate(const Handle<GameObject>& go) {
    if (!go.isSet() || go->destroyed()) return;
    destroyNow(*go);
    pruneLive();
}

void Engine::pruneLive() {
    if (phaseDepth_ > 0) return;  // the phase is walking the list; the end of the frame prunes
    std::erase_if(live_, [](const std::shared_ptr<Component>& c) { return c->destroyed() || !c->hasOwner(); });
}

void Engine::runDestroys() {
    float dt = time_.deltaTime;
    for (auto& t : timedDestroy_) {
        t.remaining -= dt;
        if (t.remaining <= 0)
            if (auto o = t.target.lock()) pendingDestroy_.push_back(o);
    }
    std::erase_if(timedDestroy_, [](auto& t) { return t.remaining <= 0 || t.target.expired(); });

    // Destroys requested during these callbacks run in the same pass.
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
        auto o = pendingDestroy_[i];
        if (o->destroyed()) continue;  // requested twice, or its parent went first
        if (auto* go = dynamic_cast<GameObject*>(o.get()))
            destroyNow(*go);
        else if (auto* c = dynamic_cast<Component*>(o.get()))
            destroyComponentNow(*c);
    }
    pendingDestroy_.clear();
    pruneLive();
}

void Engine::disableTree(GameObject& go) {
    for (auto& ch : std::vector(go.children_)) disableTree(*ch);
    for (auto& c : std::vector(go.components_))  // onDisable may add components
        if (!c->destroyed()) disableComponent(*c);
}

void Engine::destroyTree(GameObject& go) {
    go.destroying_ = true;  // a callback below destroying this object at once finds it under way
    for (auto& ch : std::vector(go.children_))
        if (!ch->destroyed()) destroyTree(*ch);
    // Index loop: components added by onDisable or onDestroy are destroyed too.
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
        auto c = go.components_[i];
        if (c->destroyed() || c->destroying_) continue;
        c->destroying_ = true;
        disableComponent(*c);  // one added after the tree was disabled
        stopRoutinesOf(*c);
        cancelInvokesOf(*c);
        if (c->awoken_) guardedCallback("onDestroy", *c, [&] { c->onDestroy(); });
        c->markDestroyed();
    }
    go.markDestroyed();
}

void Engine::destroyNow(GameObject& go) {
    if (go.destroyed() || go.destroying_) return;  // a callback of this destroy asked again
    auto keep = go.shared_from_this();
    go.destroying_ = true;
    markSceneChanged();
    disableTree(go);
    destroyTree(go);
    go.activeInHierarchy_ = false;
    if (go.parent_)
        go.parent_->detachChild(&go);
    else if (go.scene_)
        go.scene_->removeRoot(&go);
    go.parent_ = nullptr;
    go.setSceneOfTree(nullptr);  // zombies must not point at a scene that may go away
}

void Engine::destroyComponentNow(Component& c) {
    if (c.destroyed() || c.destroying_) return;
    auto keep = c.shared_from_this();
    c.destroying_ = true;
    markSceneChanged();
    disableComponent(c);
    stopRoutinesOf(c);
    cancelInvokesOf(c);
    if (c.awoken_) guardedCallback("onDestroy", c, [&] { c.onDestroy(); });
    c.markDestroyed();
    if (GameObject* go = c.owner_) std::erase_if(go->components_, [&](auto& p) { return p.get() == &c; });
    c.owner_ = nullptr;
}

// ---- routines and invocations -------------------------------------------------------------

RoutineHandle Engine::startRoutine(Behaviour& host, Routine r) {
    if (host.destroyed() || !host.hasOwner() || !host.gameObject().activeInHierarchy()) {
        Log::error("Coroutine couldn't be started because the game object '" + host.objectName() + "' is inactive!",
                   host.objectName());
        return {};
    }
    if (!r.valid()) return {};
    std::uint64_t id = nextRoutine_++;
    // Runs at once up to its first wait.
    if (auto err = r.resume()) {
        try {
            std::rethrow_exception(err);
        } catch (const std::exception& e) {
            Log::error(std::string("routine: ") + e.what(), host.objectName());
        } catch (...) {
            Log::error("routine: unknown exception", host.objectName());
        }
        return RoutineHandle(id);
    }
    if (r.done()) return RoutineHandle(id);
    routines_.push_back({id, host.weak_from_this(), std::move(r), time_.frameCount, false});
    return RoutineHandle(id);
}

void Engine::stopRoutine(const RoutineHandle& h) {
    for (auto& e : routines_)
        if (e.id == h.id()) {
            e.routine = Routine();
            e.stopped = true;
        }
}

void Engine::stopRoutinesOf(const Component& host) {
    for (auto& e : routines_)
        if (e.host.lock().get() == &host) {
            e.routine = Routine();
            e.stopped = true;
        }
}

void Engine::runRoutines() {
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto& e = routines_[i];
        if (e.stopped || e.routine.done()) continue;
        auto host = e.host.lock();
        if (!host || host->destroyed() || !host->hasOwner() || !host->gameObject().activeInHierarchy()) {
            e.routine = Routine();
            continue;
        }
        if (e.startedFrame == time_.frameCount) continue;  // started this frame: waits count from the next
        RoutineWait& w = e.routine.wait();
        bool ready = false;
        switch (w.kind) {
            case WaitKind::None:
            case WaitKind::NextFrame: ready = true; break;
            case WaitKind::Scaled:
                w.remaining -= time_.deltaTime;
                // Sums of frame times carry float error; a wait of NaN seconds lasts one frame.
                ready = !(w.remaining > 1e-5f);
                break;
            case WaitKind::Real:
                w.remaining -= time_.unscaledDeltaTime;
                ready = !(w.remaining > 1e-5f);
                break;
            case WaitKind::Until: {
                bool ok = false;
                guarded("routine condition", [&] { ok = !w.until || w.until(); });
                ready = ok;
                break;
            }
        }
        if (!ready) continue;
        Routine r = std::move(e.routine);  // resume may start routines and grow the list
        auto err = r.resume();
        if (err) {
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& ex) {
                Log::error(std::string("routine: ") + ex.what(), host->objectName());
            } catch (...) {
                Log::error("routine: unknown exception", host->objectName());
            }
            continue;
        }
        auto& slot = routines_[i];
        if (!r.done() && !slot.stopped) slot.routine = std::move(r);
    }
    std::erase_if(routines_, [](auto& e) { return e.stopped || e.routine.done(); });
}

int Engine::addInvoke(Behaviour& host, std::function<void()> fn, float delay, std::optional<float> period) {
    if (period && !(*period > 0)) {  // NaN too: it would never come due
        Log::error("InvokeRepeating: the period must be above 0", host.objectName());
        return 0;
    }
    int id = nextInvoke_++;
    invokes_.push_back({id, host.weak_from_this(), std::move(fn), invokeClock_ + std::max(0.0f, delay), period});
    return id;
}

void Engine::cancelInvoke(int id) {
    for (auto& e : invokes_)
        if (e.id == id) e.cancelled = true;
}

void Engine::cancelInvokesOf(const Component& host) {
    for (auto& e : invokes_)
        if (e.host.lock().get() == &host) e.cancelled = true;
}

void Engine::runInvokes() {
    std::size_t n = invokes_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (invokes_[i].cancelled) continue;
        auto host = invokes_[i].host.lock();
        if (!host || host->destroyed()) {
            invokes_[i].cancelled = true;
            continue;
        }
        if (!host->isActiveAndEnabled()) continue;
        int guard = 0;
        // Frame times in float rarely add up to the due time exactly: as routine waits, a call
        // within a hair of it is due.
        while (!invokes_[i].cancelled && invokeClock_ >= invokes_[i].due - 1e-5 && guard++ < 1000) {
            auto fn = invokes_[i].fn;  // the list may grow while it runs
            guarded("invoke", [&] { fn(); }, host->objectName());
            if (invokes_[i].period)
                invokes_[i].due += *invokes_[i].period;
            else
                invokes_[i].cancelled = true;
        }
    }
    std::erase_if(invokes_, [](auto& e) { return e.cancelled; });
}

// ---- main-thread queue --------------------------------------------------------------------

void Engine::post(std::function<void()> work) {
    std::function<void()> wake;
    {
        std::lock_guard lock(queueMutex_);
        queue_.push_back(std::move(work));
        wake = wake_;
    }
    if (wake) wake();
}

void Engine::setWakeHandler(std::function<void()> wake) {
    std::lock_guard lock(queueMutex_);
    wake_ = std::move(wake);
}

// ---- idle frames --------------------------------------------------------------------------

void Engine::requestFrameIn(float seconds, bool scaled) {
    if (!(seconds >= 0)) seconds = 0;  // NaN too
    if (scaled) {
        if (!(time_.timeScale > 0)) return;  // scaled time stands still: never due
        seconds /= time_.timeScale;
    }
    const float at = time_.unscaledTime + seconds;
    if (!requestedAt_ || at < *requestedAt_) requestedAt_ = at;
}

std::optional<float> Engine::nextFrameDue() {
    {
        std::lock_guard lock(queueMutex_);
        if (!queue_.empty()) return 0.0f;
    }
    if (pendingLoad_ || !pendingDestroy_.empty()) return 0.0f;
    // Starts wait for their component to be active and enabled; only those that are count.
    for (const auto& w : pendingStart_)
        if (auto c = w.lock(); c && !c->destroyed() && !c->started_ && c->isActiveAndEnabled()) return 0.0f;
    std::optional<float> due;
    auto consider = [&](float seconds) {
        seconds = std::max(0.0f, seconds);
        if (!due || seconds < *due) due = seconds;
    };
    const float scale = time_.timeScale;
    auto scaled = [&](float seconds) {
        if (scale > 0) consider(seconds / scale);
    };
    if (requestedAt_) consider(*requestedAt_ - time_.unscaledTime);
    for (const auto& r : routines_) {
        if (r.stopped || !r.routine.valid() || r.routine.done()) continue;
        const RoutineWait& w = const_cast<Routine&>(r.routine).wait();
        switch (w.kind) {
            case WaitKind::Scaled: scaled(w.remaining); break;
            case WaitKind::Real: consider(w.remaining); break;
            default: consider(0); break;  // next frame, or a condition asked every frame
        }
    }
    for (const auto& i : invokes_)
        if (!i.cancelled) scaled(static_cast<float>(i.due - invokeClock_));
    for (const auto& t : timedDestroy_) scaled(t.remaining);
    for (System* s : systems_)
        if (auto d = s->nextFrameDue()) consider(*d);
    return due;
}

std::size_t Engine::drainMainThreadQueue() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(queueMutex_);
        work.swap(queue_);
    }
    for (auto& w : work) guarded("main-thread work", [&] { w(); });
    return work.size();
}

// ---- frame --------------------------------------------------------------------------------

void Engine::frame() {
    g_current = this;
    float dt = frameTime_;
    if (!config_.headless) {
        static thread_local auto last = std::chrono::steady_clock::now();
        auto now = std::chrono::steady_clock::now();
        dt = std::chrono::duration<float>(now - last).count();
        last = now;
        // First frame, or after a stall; an idle loop sleeps up to FramePacing::kMaxIdle.
        if (time_.frameCount == 0 || dt > 1.0f) dt = frameTime_;
    }
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;
    invokeClock_ += time_.deltaTime;
    ++time_.frameCount;
    if (requestedAt_ && time_.unscaledTime >= *requestedAt_ - 1e-4f) requestedAt_.reset();

    forSystems([](System& s) { s.frameBegin(); });
    drainMainThreadQueue();
    runStarts();

    // Fixed steps follow scaled time; a time scale of 0 runs none.
    int steps = 0;
    while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-6f && steps < 8) {
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        runPhase(&Component::fixedUpdate, "fixedUpdate");
        float fdt = time_.fixedDeltaTime;
        forSystems([fdt](System& s) { s.fixedStep(fdt); });
        time_.inFixedStep = false;
        ++steps;
    }
    if (steps == 8) time_.fixedTime = time_.time;  // fell behind: drop the backlog

    runPhase(&Component::update, "update");
    runRoutines();
    runInvokes();
    forSystems([](System& s) { s.update(); });
    runPhase(&Component::lateUpdate, "lateUpdate");
    forSystems([](System& s) { s.render(); });

    runDestroys();
    if (pendingLoad_) {
        std::string name = *pendingLoad_;
        pendingLoad_.reset();
        performSceneLoad(name);
    }
    forSystems([](System& s) { s.frameEnd(); });
}

void Engine::runFrames(int n) {
    for (int i = 0; i < n && !quit_; ++i) frame();
}

}  // namespace engine
