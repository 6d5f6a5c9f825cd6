#include "toolkit/core/_PlayerData.hpp"

#include "engine/core/transform.hpp"
#include "toolkit/core/_AudioData.hpp"

namespace toolkit {

namespace {

_AudioData* registry() {
    const auto& audio = _AudioData::_();
    if (!audio) {
        engine::Log::error("_PlayerData: the scene has no _AudioData");
        return nullptr;
    }
    return audio.get();
}

}  // namespace

void _PlayerData::awake() {
    const engine::GameObject& own = gameObject();
    _Rigidbody = own.getComponent<engine::Rigidbody2D>();
    _Collider = own.getComponent<engine::Collider2D>();
    _Skel = own.getComponent<engine::SkeletonRenderer>();
    cacheScripts();
}

void _PlayerData::onDestroy() {
    _GO_Scripts.reset();
    scriptInstances.clear();
}

void _PlayerData::cacheScripts() {
    if (!_GO_Scripts) {
        engine::Log::error("_PlayerData: _GO_Scripts is not set; no script is cached", gameObject().name());
        return;
    }
    _GO_Scripts->visit(false, [this](const engine::GameObject& go) {
        for (const auto& c : go.components()) {
            auto behaviour = std::dynamic_pointer_cast<engine::Behaviour>(c);
            if (!behaviour || behaviour->destroyed()) continue;
            const engine::Behaviour& b = *behaviour;
            if (!scriptInstances.try_emplace(std::type_index(typeid(b)), behaviour).second)
                engine::Log::info("Existe mais de um script do tipo: " + engine::plainTypeName(typeid(b)));
        }
        return true;
    });
}

void _PlayerData::_PlayAudio(const std::string& AudioGOName) {
    if (auto* audio = registry()) audio->_PlayAudio(AudioGOName, transform().position());
}

void _PlayerData::_StopAudio(const std::string& AudioGOName) {
    if (auto* audio = registry()) audio->_StopAudio(AudioGOName, transform().position());
}

}  // namespace toolkit
