/*
 * Walks the cells below MazeFather, makes one random draw for each filler cell and starts a tween
 * that takes the chosen labels' alpha to 0.
 */
#include "game/wordsearch/Ws_Tip.hpp"

#include <memory>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/text.hpp"
#include "game/wordsearch/WS_Cell.hpp"

namespace game {

void Ws_Tip::_TipFade() {
    if (!MazeFather) {
        engine::Log::warning("Ws_Tip: MazeFather não definido", gameObject().name());
        return;
    }
    for (auto& cell : MazeFather->getComponentsInChildren<WS_Cell>(false)) {
        if (!cell->_PalavraMae.empty()) continue;
        const int r = engine::random().range(0, 100);
        if (_intPct < r) continue;
        auto label = cell->_Label();
        if (!label) continue;
        // The target keeps the label's present colour and changes alpha alone, so the letter fades
        // without shifting hue.
        engine::Color end = label->color();
        end.a = 0;
        // The tween callbacks hold a weak pointer, so a running fade does not keep a label alive
        // after its cell is gone.
        std::weak_ptr<engine::Text> w = label.shared();
        engine::tweens().to(
            [w] { return w.lock()->color(); }, [w](engine::Color c) { w.lock()->setColor(c); }, end, kFadeSeconds,
            [w] {
                auto t = w.lock();
                return t && !t->destroyed() && t->hasOwner();
            });
    }
}

}  // namespace game
