/*
 * Holds the steps that the scene builders share. A builder calls sceneRoot first, adds its own
 * widgets and a sound registry to the returned canvas, and adds the curtain last so that it lies
 * on top. The registry built here is also what playTap looks up.
 */
#include "app/SceneCommon.hpp"

#include "app/LoopingMusic.hpp"
#include "app/SceneKit.hpp"
#include "engine/audio/sound_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/services/localization.hpp"
#include "toolkit/core/_AudioData.hpp"
#include "toolkit/core/_Canvas.hpp"
#include "toolkit/core/_ImortalSystems.hpp"

namespace app {

using namespace engine;

void persistentSystems() {
    auto go = GameObject::create("Systems");
    go->addComponent<toolkit::_ImortalSystems>();
    // The component destroys its own object when another copy is already kept. Going on would hang
    // a second music player on a dying object.
    if (go->destroyed()) return;
    // Must be a direct child: LoopingMusic compares its parent with the kept systems object before
    // it plays.
    auto music = GameObject::create("Music", go);
    music->addComponent<LoopingMusic>();
}

GameObjectHandle soundRegistry(const GameObjectHandle& canvas) {
    auto go = kit::node(canvas, "Sounds");
    auto data = go->addComponent<toolkit::_AudioData>();
    // The registry's own events must not keep it alive: hold it weakly.
    std::weak_ptr<toolkit::_AudioData> weak = data.shared();
    data->OnGetMusicToggle.addPersistentListener([weak](bool on) {
        if (auto d = weak.lock()) d->_ActiveSoundType(on, AudioTrack::Music);
    });
    data->OnGetSFXToggle.addPersistentListener([weak](bool on) {
        if (auto d = weak.lock()) d->_ActiveSoundType(on, AudioTrack::Sfx);
    });
    return go;
}

Handle<toolkit::Sp_Transition_Fade> curtain(const GameObjectHandle& canvas) {
    auto img = kit::image(canvas, "BlackScreen", {0.05f, 0.04f, 0.03f, 1});
    kit::fill(img->gameObjectHandle());
    img->setRaycastTarget(false);
    auto fade = img->gameObjectHandle()->addComponent<toolkit::Sp_Transition_Fade>();
    // The image starts opaque and fades to 0 by itself, so no builder has to start it.
    fade->InitOnStart = true;
    fade->Duration = 0.6f;
    fade->EndValue = 0;
    return fade;
}

engine::GameObjectHandle sceneRoot() {
    persistentSystems();
    kit::camera();
    auto root = kit::canvas();
    root->addComponent<toolkit::_Canvas>();
    auto bg = kit::image(root, "Background", kit::palette::background);
    kit::fill(bg->gameObjectHandle());
    return root;
}

std::string tr(const std::string& term) {
    // Without an engine or a localization service the term itself is returned.
    auto* loc = engine::Engine::exists() ? engine::Engine::current().findService<engine::Localization>() : nullptr;
    return loc ? loc->translate(term).value_or(term) : term;
}

void oneLine(const engine::Handle<engine::Text>& text, float minSize) {
    text->setWordWrap(false);
    text->setAutoSize(true);
    // The current font size becomes the maximum, so set the size before calling this.
    text->setAutoSizeRange(minSize, text->fontSize());
}

void playTap() {
    if (auto& sounds = toolkit::_AudioData::_(); sounds) sounds->_PlayAudio("Tap");
}

}  // namespace app
