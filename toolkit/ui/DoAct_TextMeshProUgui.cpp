#include "toolkit/ui/DoAct_TextMeshProUgui.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/text.hpp"

namespace toolkit {

void DoAct_TextMeshProUgui::start() {
    auto label = gameObject().getComponent<engine::Text>();
    if (!label) {
        engine::Log::error("DoAct_TextMeshProUgui sem TextMeshProUGUI no seu objeto", gameObject().name());
        return;
    }
    OnStart.invoke(label);
}

}  // namespace toolkit
