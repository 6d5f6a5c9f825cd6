#include "toolkit/ui/Ft_UIPositionClassifier.hpp"

#include <algorithm>
#include <memory>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/text.hpp"

namespace toolkit {

void Ft_UIPositionClassifier::_Init(Players basePlayers, engine::Handle<engine::GameObject> player, float upTime,
                                    PointOf getActualPoint, EndPoint getEndPoint, bool greaterBetter) {
    if (!getActualPoint || !getEndPoint) {
        engine::Log::error("Ft_UIPositionClassifier._Init: getActualPoint e getEndPoint são obrigatórios",
                           gameObject().name());
        return;
    }
    if (Timer) Timer->_Stop();  // one ranking timer at a time
    // Held weakly: the timer is the component's own, so a strong hold would keep it alive.
    std::weak_ptr<Ft_UIPositionClassifier> me = self<Ft_UIPositionClassifier>().shared();
    Timer.emplace(*this, upTime,
                  [me, basePlayers = std::move(basePlayers), player = std::move(player),
                   getActualPoint = std::move(getActualPoint), getEndPoint = std::move(getEndPoint), greaterBetter] {
                      if (auto p = me.lock(); p && !p->destroyed())
                          p->_UpdateList(basePlayers, player, getActualPoint, getEndPoint, greaterBetter);
                  });
    Timer->_Start();
}

void Ft_UIPositionClassifier::_UpdateList(const Players& players, const engine::Handle<engine::GameObject>& player,
                                          const PointOf& getActualPoint, const EndPoint& getEndPoint,
                                          bool GreaterBetter) {
    if (!getActualPoint || !getEndPoint) {
        engine::Log::error("Ft_UIPositionClassifier._UpdateList: getActualPoint e getEndPoint são obrigatórios",
                           gameObject().name());
        return;
    }
    std::vector<std::pair<engine::GameObject*, float>> ranked;
    ranked.reserve(players.size());
    for (const auto& p : players) {
        if (!p) continue;  // out of the race
        auto go = p->gameObjectHandle();
        ranked.emplace_back(go.get(), std::fabs(getActualPoint(go) - getEndPoint()));
    }
    // The smallest distance first with GreaterBetter, the largest first without it.
    std::stable_sort(ranked.begin(), ranked.end(), [GreaterBetter](const auto& a, const auto& b) {
        return GreaterBetter ? a.second < b.second : a.second > b.second;
    });
    if (!TP_here) return;
    int place = 0;
    for (std::size_t i = 0; i < ranked.size(); ++i)
        if (player.isSet() && ranked[i].first == player.get()) {
            place = static_cast<int>(i) + 1;
            break;
        }
    TP_here->setText(std::to_string(place) + "\u00B0");
}

}  // namespace toolkit
