#pragma once
// The fade curtain of a scene: an interface image whose alpha is tweened between its starting
// value and EndValue. A forward run (opening) plays towards EndValue and raises
// _OnCompleteForward on arrival; a backward run (closing) plays back to the start, raises
// _OnCompleteBackward and discards the tween, so a curtain closes once in its life.
// Scene builder: put it on the object of the curtain's Image and set the fields before the
// object wakes; wire listeners on the two events.
//   auto fade = curtain->addComponent<toolkit::Sp_Transition_Fade>();
//   fade->Duration = 0.5f; fade->EndValue = 0;
//   fade->_OnCompleteBackward.addPersistentListener([] { /* load the next scene */ });
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/tween/animation_curve.hpp"
#include "engine/tween/tween.hpp"
#include "toolkit/core/I_UIidentifier.hpp"

namespace engine {
class Image;
class Text;
class RenderComponent;
class CanvasGroup;
}  // namespace engine

namespace toolkit {

class Sp_Transition_Fade : public engine::Behaviour, public I_UIidentifier {
public:
    // Scene values.
    std::string ID;
    bool InitOnStart = true;
    float Duration = 0;
    float DurationBeforeStart = 0;  // delay before a forward run only
    float EndValue = 0;
    // None: the tweening library's default ease.
    std::optional<engine::AnimationCurve> EaseCurve;
    // Faded through their renderer's own material colour.
    std::vector<engine::Handle<engine::GameObject>> objectsToFade;
    // Faded through a canvas group on their object (added when missing).
    std::vector<engine::Handle<engine::Text>> textMeshProUGUIsToFade;

    engine::Event<> _OnCompleteForward;
    engine::Event<> _OnCompleteBackward;

    // The image's alpha tween, made when the curtain wakes (paused until the first run).
    engine::TweenHandle tween;

    std::string Identifier() const override { return ID; }

    // true opens (after DurationBeforeStart when above 0), false closes at once.
    void _RunFade(bool Forward = true);
    void PlayWards(engine::TweenHandle tw, bool Forward, bool isKilledReturn);
    engine::TweenHandle TweenerConfig(engine::TweenHandle Twc, bool isKilledReturn);

    const engine::Handle<engine::Image>& image() const { return CV_Fade; }

    void awake() override;
    void start() override;

private:
    void FadeLogic(bool Forward = true);
    engine::TweenHandle TweenerConfigObjects(const engine::Handle<engine::RenderComponent>& renderer);
    engine::TweenHandle TweenerConfigTextMeshPro(const engine::Handle<engine::CanvasGroup>& group);

    engine::Handle<engine::Image> CV_Fade;
};

}  // namespace toolkit
