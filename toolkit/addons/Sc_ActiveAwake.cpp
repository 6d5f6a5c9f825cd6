#include "toolkit/addons/Sc_ActiveAwake.hpp"

#include "engine/core/log.hpp"

namespace toolkit {

void Sc_ActiveAwake::awake() {
    for (const auto& go : GO_ToActive) {
        if (!go) {
            engine::Log::warning("Sc_ActiveAwake: an entry of GO_ToActive is missing; skipped", objectName());
            continue;
        }
        go->setActive(true);
    }
}

}  // namespace toolkit
