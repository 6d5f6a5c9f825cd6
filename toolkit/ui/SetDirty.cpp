#include "toolkit/ui/SetDirty.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/graphic.hpp"

namespace toolkit {

// What adding the component to an object in an editor would fill in.
void SetDirty::awake() {
    if (m_graphic.empty()) m_graphic = gameObject().getComponent<engine::Graphic>();
}

void SetDirty::update() {
    if (!m_graphic) {
        if (!warned_) engine::Log::error("SetDirty: m_graphic não definido", gameObject().name());
        warned_ = true;
        return;
    }
    m_graphic->setVerticesDirty();
}

}  // namespace toolkit
