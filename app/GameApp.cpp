#include "app/GameApp.hpp"

#include <algorithm>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <random>
#include <thread>

#include "app/DemoIA.hpp"
#include "app/FrameStats.hpp"

#include "engine/ads/mobile_ads.hpp"
#include "engine/analytics/analytics.hpp"
#include "engine/audio/sound_manager.hpp"
#include "engine/core/frame_pacing.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/input/input.hpp"
#include "engine/input/script_input_source.hpp"
#include "engine/input/sdl_input_source.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/offscreen_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/scene_dump.hpp"
#include "engine/services/data_folder.hpp"
#include "engine/services/localization.hpp"
#include "engine/services/preferences.hpp"
#include "engine/services/resources.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/ui_system.hpp"
#include "toolkit/core/_CorePath.hpp"
#include "toolkit/core/_SaveLoad.hpp"

namespace app {

using namespace engine;

GameApp::GameApp(AppOptions options, std::filesystem::path executableDir, bool nullBackend)
    : options_(std::move(options)), executableDir_(std::move(executableDir)) {
    EngineConfig cfg;
    cfg.headless = options_.headless || nullBackend;
    // A desktop window has a person with a mouse; an input script may say so headless.
    cfg.runsInEditor = !cfg.headless;
    // A player gets new boards and nicknames each launch; headless runs stay repeatable.
    if (options_.seed)
        cfg.seed = *options_.seed;
    else if (!cfg.headless)
        cfg.seed = (std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
    engine_ = std::make_unique<Engine>(cfg);
    installServices(nullBackend);
    registerScenes(*engine_);
}

// engine_ is the last member and so is destroyed first; the scripted input inside it holds this
// object's address.
GameApp::~GameApp() = default;

void GameApp::installServices(bool nullBackend) {
    Engine& e = *engine_;
    auto& folder = e.emplaceService<DataFolder>(options_.dataDir.empty() ? std::nullopt
                                                                         : std::optional<std::filesystem::path>(options_.dataDir));
    auto& prefs = e.emplaceService<Preferences>(folder.fsPath());
    auto& res = e.emplaceService<Resources>(Resources::locateAssets(executableDir_));
    auto& loc = e.emplaceService<Localization>(&res, &prefs);
    if (!options_.lang.empty()) loc.forceLanguage(options_.lang);

    BackendOptions bo;
    bo.width = options_.width;
    bo.height = options_.height;
    bo.title = "Palavras da Bíblia";
    bo.minWidth = kMinimumWindowSide;
    bo.minHeight = kMinimumWindowSide;
    BackendKind kind = nullBackend ? BackendKind::Null : options_.headless ? BackendKind::Offscreen : BackendKind::Window;
    auto& renderer = e.emplaceService<Renderer>(createBackend(kind, bo));

    auto& input = e.emplaceService<Input>();
    if (kind == BackendKind::Window)
        input.emplaceSource<SdlInputSource>([&renderer] {
            return Vec2{static_cast<float>(renderer.screenWidth()), static_cast<float>(renderer.screenHeight())};
        });
    if (!options_.input.empty()) {
        auto script = ScriptInputSource::fromFile(options_.input, [this](const std::string& path) { return screenPointOf(path); });
        if (script) {
            // Test runs resize the offscreen picture as a person resizes a window.
            script->setResizer([&renderer](int w, int h) {
                auto* offscreen = dynamic_cast<OffscreenBackend*>(&renderer.backend());
                if (offscreen) offscreen->resize(w, h);
                return offscreen != nullptr;
            });
            input.addSource(std::move(script));
        }
    }
    e.emplaceService<EventSystem>();
    UISystem::get();
    e.emplaceService<Physics2D>();
    e.emplaceService<TweenSystem>();
    e.emplaceService<SoundManager>(kind == BackendKind::Window);
    auto& ads = e.emplaceService<ads::MobileAds>();
    // Headless runs are repeatable: ads load as soon as the SDK thread gets to them.
    if (e.config().headless) ads.setLoadDelay(std::chrono::milliseconds(0));
    e.emplaceService<analytics::Analytics>(folder.path());
}

std::optional<Vec2> GameApp::screenPointOf(const std::string& path) {
    Engine& e = *engine_;
    auto go = e.activeScene().find(path);
    if (!go) go = e.persistentScene().find(path);
    if (!go || !go->activeInHierarchy()) return std::nullopt;
    auto cam = Camera::main();
    if (!cam) return std::nullopt;
    Vec2 world = go->transform().position().xy();
    // The position is the pivot, which may lie on an edge: a 130 wide button with its pivot on the
    // left would be tapped at its rim, while the centre is 65 further in.
    if (auto* rt = go->rectTransform()) world = rt->worldRect().center();
    return cam->worldToScreen(world);
}

namespace {

using Clock = std::chrono::steady_clock;

double secondsOf(Clock::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }

Clock::time_point timePointOf(double seconds) {
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
}

// Waits as the pacing says: a plain sleep first, then until an event arrives or wakeBy passes.
void waitFor(const FrameWait& w) {
    std::this_thread::sleep_until(timePointOf(w.sleepUntil));
    const double left = w.wakeBy - secondsOf(Clock::now());
    if (left <= 0) return;
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(left * 1000.0)));  // leaves the event queued
}

}  // namespace

std::vector<std::string> GameApp::ownDataFiles() {
    using toolkit::_SaveLoad;
    return {Preferences::kFileName, _SaveLoad::_FileName(toolkit::_CorePath::_DataSaveCharacter()),
            _SaveLoad::_FileName(kDemoIADna)};
}

std::optional<std::string> GameApp::optionsFault() {
    if (!options_.lang.empty()) {
        auto* loc = engine_->findService<Localization>();
        const auto names = loc ? loc->languages() : std::vector<std::string>{};
        if (std::find(names.begin(), names.end(), options_.lang) == names.end()) {
            std::string known;
            for (const auto& n : names) known += (known.empty() ? "" : ", ") + n;
            return "--lang: unknown language '" + options_.lang + "' (known: " + (known.empty() ? "none" : known) + ")";
        }
    }
    // Outputs go into folders that exist: a mistyped path is an error, not a new folder.
    for (const auto& [option, file] : {std::pair<const char*, const std::string&>{"--screenshot", options_.screenshot},
                                       std::pair<const char*, const std::string&>{"--dump", options_.dump}}) {
        if (file.empty()) continue;
        const std::filesystem::path folder = std::filesystem::path(file).parent_path();
        std::error_code ec;
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
            return std::string(option) + " " + file + ": the folder " + folder.string() + " does not exist";
    }
    return std::nullopt;
}

int GameApp::run() {
    Engine& e = *engine_;
    std::string first = options_.scene.empty() ? "Initialize" : options_.scene;
    std::unique_ptr<FrameStats> stats;
    if (!options_.frameStats.empty()) {
        stats = std::make_unique<FrameStats>(options_.frameStats);
        if (!stats->open()) {
            std::fprintf(stderr, "frame statistics: %s\n", stats->error().c_str());
            return 2;
        }
    }
    if (!e.hasScene(first)) {
        std::fprintf(stderr, "unknown scene: %s\n", first.c_str());
        return 2;
    }
    // The command line is accepted: only now may leftovers be removed, and before any save.
    if (auto* folder = e.findService<DataFolder>()) folder->removeLeftovers(ownDataFiles());
    e.loadSceneNow(first);
    const bool timed = !e.config().headless;
    // Work posted from other threads wakes a loop that waits for events.
    if (timed)
        e.setWakeHandler([] {
            SDL_Event ev{};
            ev.type = SDL_USEREVENT;
            SDL_PushEvent(&ev);
        });
    Renderer* renderer = Renderer::find();
    const FramePacing pacing;
    long frames = 0;
    while (!e.quitRequested()) {
        // The last frame is drawn whatever changed: the screenshot is of it.
        if (renderer && options_.frames && frames + 1 >= *options_.frames) renderer->requestDraw();
        const Clock::time_point start = Clock::now();
        e.frame();
        const Clock::time_point end = Clock::now();
        ++frames;
        const bool presented = renderer && renderer->lastFrame().presented;
        if (stats) {
            FrameSample s;
            s.frame = frames;
            s.atMs = std::chrono::duration<double, std::milli>(end - started_).count();
            s.workMs = std::chrono::duration<double, std::milli>(end - start).count();
            s.presented = presented;
            if (presented) {
                s.drawCalls = renderer->backend().stats().drawCalls;
                s.triangles = renderer->backend().stats().triangles;
            }
            stats->write(s);
        }
        if (options_.frames && frames >= *options_.frames) break;
        if (timed) {
            std::optional<double> due;
            if (renderer && renderer->drawPending())
                due = 0.0;  // changed after this frame's drawing
            else if (auto d = e.nextFrameDue())
                due = *d;
            waitFor(pacing.next(secondsOf(start), secondsOf(Clock::now()), presented, due));
        }
    }
    if (timed) e.setWakeHandler({});
    bool ok = finish();
    if (stats && !stats->close()) {
        Log::error("frame statistics: " + stats->error());
        ok = false;
    }
    return ok ? 0 : 1;
}

bool GameApp::finish() {
    Engine& e = *engine_;
    int failures = 0;
    if (!options_.screenshot.empty()) {
        // Both files are tried even if the first one fails. A missing renderer counts as a
        // failure.
        auto* r = Renderer::find();
        if (!r || !r->screenshot(options_.screenshot)) ++failures;
    }
    if (!options_.dump.empty() && !writeSceneDump(e, options_.dump)) ++failures;
    if (failures) Log::error("could not write every output file");
    return failures == 0;
}

}  // namespace app
