#pragma once
// A label with the place of one object among several, ranked by the distance of each to an end
// point and refreshed every period: "1°" for the leader. A derived component supplies the
// players, the two callbacks and the label, and calls _Init.
//   class RaceLabel : public toolkit::Ft_UIPositionClassifier {
//       void start() override { TP_here = ...; _Init(racers, me, 0.25f, xOf, [] { return 10.f; }, true); }
//   };
// With GreaterBetter the smallest distance ranks first, without it the largest; equal
// distances keep the players' order. Players already destroyed are left out of the ranking.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "toolkit/core/_TimerLoop.hpp"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace toolkit {

class Ft_UIPositionClassifier : public engine::Behaviour {
public:
    using Players = std::vector<engine::Handle<engine::Transform>>;
    using PointOf = std::function<float(const engine::Handle<engine::GameObject>&)>;
    using EndPoint = std::function<float()>;

protected:
    engine::Handle<engine::Text> TP_here;
    float UpTime = 0.25f;  // not read by _Init, which takes its period as an argument
    std::optional<_TimerLoop> Timer;

    // Ranks every UpTime seconds, the first time one period from now, without end. Missing
    // callbacks are logged and start nothing.
    void _Init(Players basePlayers, engine::Handle<engine::GameObject> player, float UpTime, PointOf getActualPoint,
               EndPoint getEndPoint, bool greaterBetter = false);
    // Ranks once and writes the place (0 when `player` is not among the players).
    void _UpdateList(const Players& players, const engine::Handle<engine::GameObject>& player,
                     const PointOf& getActualPoint, const EndPoint& getEndPoint, bool GreaterBetter = false);
};

}  // namespace toolkit
