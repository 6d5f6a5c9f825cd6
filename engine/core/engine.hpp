#pragma once
// Engine: the frame loop, the scene in play and the engine's services.
//
// Lifecycle of a component, in the order the engine calls it:
//   awake      once, when its object is first active in the hierarchy (on creation, or on the
//              first activation of an object created inactive); also for a disabled behaviour.
//              A component added, or an object activated, during a wake gets its own wake.
//              During a scene load or a template instantiation every object of the batch is
//              created first and then woken; the order among objects is not promised
//              (EngineConfig::shuffleWakeOrder shuffles it on purpose).
//   onEnable   right after awake when enabled, and whenever it becomes enabled and active.
//   start      once, before its first update, after every wake of its load.
//   onDisable  whenever it stops being enabled and active, and before it is destroyed.
//   onDestroy  once, when it is destroyed (end of frame), children first.
//
// One frame, in order:
//   1. time advances (a fixed simulated step when headless; scaled by the time scale)
//   2. systems: frameBegin (input is polled here)
//   3. main-thread queue (work posted from other threads)
//   4. pending starts
//   5. fixed steps: for each 0.02 s of scaled time, fixedUpdate then systems' fixedStep (physics)
//   6. update
//   7. routines resume, then timed invocations
//   8. systems: update (tweens)
//   9. lateUpdate
//  10. systems: render (layout, drawing, post-render hooks)
//  11. end of frame: timed destroys that are due, deferred destroys (disable, then destroy,
//      children first), then the pending scene load; systems: frameEnd
//
// A throw inside any callback the engine makes is logged at error level and abandons that
// callback only.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"

namespace engine {

class Behaviour;

struct EngineConfig {
    bool headless = true;
    float fixedFrameTime = 1.0f / 60.0f;  // simulated frame length when headless
    std::uint64_t seed = 12345;
    bool shuffleWakeOrder = false;
    // A person with a mouse at a desktop window, as in an editor: pieces that read the mouse
    // only there (where a phone has touches alone) read it. Off headless unless set.
    bool runsInEditor = false;
};

// A service: any engine-wide object owned by the engine (preferences, tweens, audio, ...).
class Service {
public:
    virtual ~Service() = default;
};

// A system is a service with a part in the frame.
class System : public Service {
public:
    virtual void frameBegin() {}
    virtual void fixedStep(float /*dt*/) {}
    virtual void update() {}
    virtual void render() {}
    virtual void frameEnd() {}
    // Real seconds until the system next needs a frame though nothing else happens: 0 while it
    // moves something every frame (a running tween), none when it waits for nothing.
    virtual std::optional<float> nextFrameDue() const { return std::nullopt; }
    // Called before the scene's objects are destroyed for a load, and after the new scene woke.
    virtual void sceneUnloading() {}
    virtual void sceneLoaded() {}
    int order = 0;  // lower runs first within a phase
};

using SceneBuilder = std::function<void(Scene&)>;

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine in charge; there is one at a time (tests make their own).
    static Engine& current();
    static bool exists();

    const EngineConfig& config() const { return config_; }
    bool runsInEditor() const { return config_.runsInEditor; }
    void setRunsInEditor(bool on) { config_.runsInEditor = on; }
    Time& time() { return time_; }
    Random& random() { return random_; }
    Calendar& calendar() { return calendar_; }

    // Services, by type. add() replaces an existing one of the same type.
    template <class T>
    T& addService(std::unique_ptr<T> s) {
        T& ref = *s;
        addServiceImpl(std::type_index(typeid(T)), std::move(s), dynamic_cast<System*>(&ref));
        return ref;
    }
    template <class T, class... A>
    T& emplaceService(A&&... args) { return addService<T>(std::make_unique<T>(std::forward<A>(args)...)); }
    template <class T>
    T* findService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    T& service() const;

    // Scenes.
    void registerScene(const std::string& name, SceneBuilder builder);
    bool hasScene(const std::string& name) const;
    std::vector<std::string> sceneNames() const;
    // Deferred single-scene load at the end of the frame; several requests end in one load
    // (the last wins). Unknown names are logged and ignored.
    void loadScene(const std::string& name);
    void reloadScene() { loadScene(activeSceneName()); }
    // Loads at once (start-up and tests). Asked for during a load, it follows that load at the
    // end of the frame instead.
    bool loadSceneNow(const std::string& name);
    Scene& activeScene() { return *scene_; }
    const std::string& activeSceneName() const { return scene_->name(); }
    Scene& persistentScene() { return *persistent_; }
    Event<const std::string&> sceneLoaded;  // raised after the new scene's wakes

    // Keeps a root object (and all below it) across scene loads.
    void dontDestroyOnLoad(GameObject& go);

    // Destruction: deferred to the end of the frame, or after `delay` scaled seconds.
    void destroy(const Handle<GameObject>& go, float delay = 0);
    void destroy(const Handle<Component>& c, float delay = 0);
    // At once, with callbacks (tests and scene unloads).
    void destroyImmediate(const Handle<GameObject>& go);

    // Frames.
    void frame();
    void runFrames(int n);
    void setFrameTime(float seconds) { frameTime_ = seconds; }  // next frames' unscaled length
    bool quitRequested() const { return quit_; }
    void quit() { quit_ = true; }

    // Work from other threads, run on the main thread at the next frame.
    void post(std::function<void()> work);
    std::size_t drainMainThreadQueue();
    // Called by post(), on the posting thread, so a loop idling until the next event wakes up
    // for the work; it must be safe to call from any thread.
    void setWakeHandler(std::function<void()> wake);

    // What the scene shows changes only after markSceneChanged(); a renderer that saw this count
    // before has nothing new to draw.
    std::uint64_t changeCount() const { return changes_; }
    void noteSceneChanged() { ++changes_; }
    // A component that will change something later with no input meanwhile (a countdown's next
    // second) asks for a frame then: seconds of scaled time, or of real time.
    void requestFrameIn(float seconds, bool scaled = true);
    // Real seconds from now until a frame is needed with no input: 0 when the next frame has
    // work (a routine waiting one frame, pending starts, posted work, a running tween...), none
    // when nothing timed is waiting. A loop that drew nothing may sleep until then.
    std::optional<float> nextFrameDue();

    // Used by GameObject/Behaviour; not for game code.
    void onActivated(GameObject& go);
    void onDeactivated(GameObject& go);
    void componentAdded(Component& c);
    void componentEnabledChanged(Component& c, bool on);
    RoutineHandle startRoutine(Behaviour& host, Routine r);
    void stopRoutine(const RoutineHandle& h);
    void stopRoutinesOf(const Component& host);
    int addInvoke(Behaviour& host, std::function<void()> fn, float delay, std::optional<float> period);
    void cancelInvoke(int id);
    void cancelInvokesOf(const Component& host);
    // While a batch is open, wakes wait until it closes (scene builds, instantiation).
    void beginBatch();
    void endBatch();
    std::size_t liveComponentCount() const { return live_.size(); }

private:
    struct RoutineEntry {
        std::uint64_t id;
        std::weak_ptr<Component> host;
        Routine routine;
        long startedFrame;
        bool stopped;
    };
    struct InvokeEntry {
        int id;
        std::weak_ptr<Component> host;
        std::function<void()> fn;
        double due;  // on invokeClock_
        std::optional<float> period;
        bool cancelled = false;
    };
    struct TimedDestroy {
        std::weak_ptr<Object> target;
        float remaining;
    };

    void addServiceImpl(std::type_index t, std::unique_ptr<Service> s, System* sys);
    void wakeObject(GameObject& go);
    void wakeComponent(Component& c);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void queueStart(Component& c);
    void runStarts();
    void runPhase(void (Component::*fn)(), const char* what);
    void pruneLive();
    void runRoutines();
    void runInvokes();
    void runDestroys();
    void destroyNow(GameObject& go);
    void destroyComponentNow(Component& c);
    void disableTree(GameObject& go);
    void destroyTree(GameObject& go);
    void destroyRoots(Scene& scene);
    void performSceneLoad(const std::string& name);
    template <class F>
    void forSystems(F&& f);

    EngineConfig config_;
    Time time_;
    Random random_;
    Calendar calendar_;
    float frameTime_;
    bool quit_ = false;

    std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
    std::vector<System*> systems_;

    std::map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> persistent_;
    std::optional<std::string> pendingLoad_;
    bool loading_ = false;  // a scene load is in progress

    // Woken components, in wake order. Held strongly, so a phase needs no lock per call; the
    // destroyed and orphaned ones leave the list outside phases only (pruneLive).
    std::vector<std::shared_ptr<Component>> live_;
    int phaseDepth_ = 0;  // runPhase calls under way
    std::vector<std::weak_ptr<Component>> pendingStart_;
    std::vector<std::shared_ptr<Object>> pendingDestroy_;
    std::vector<TimedDestroy> timedDestroy_;
    std::vector<RoutineEntry> routines_;
    std::uint64_t nextRoutine_ = 1;
    std::vector<InvokeEntry> invokes_;
    int nextInvoke_ = 1;
    // Scaled time summed in double: a float sum drifts by a frame within minutes, and timed
    // calls are due on exact multiples of their period.
    double invokeClock_ = 0;

    int batchDepth_ = 0;
    std::vector<std::weak_ptr<GameObject>> batchWakes_;

    std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
    std::function<void()> wake_;

    std::uint64_t changes_ = 1;
    std::optional<float> requestedAt_;  // unscaled time of the earliest requested frame
};

class MissingServiceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
T& Engine::service() const {
    if (T* s = findService<T>()) return *s;
    throw MissingServiceError("engine service not available: " + std::string(typeid(T).name()));
}

// Shorthands for the engine in charge.
inline Engine& app() { return Engine::current(); }
inline Time& time() { return Engine::current().time(); }
inline Random& random() { return Engine::current().random(); }
inline void destroy(const Handle<GameObject>& go, float delay = 0) { Engine::current().destroy(go, delay); }
inline void destroy(const Handle<Component>& c, float delay = 0) { Engine::current().destroy(c, delay); }
template <class T>
void destroy(const Handle<T>& c, float delay = 0) requires std::is_base_of_v<Component, T> {
    Engine::current().destroy(Handle<Component>(c), delay);
}

}  // namespace engine
