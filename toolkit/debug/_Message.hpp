#pragma once
// A one-shot on-screen message: a text and a background, children of its object named
// "TX_Text" and "IM_Background". The object hides itself half a second after its start; the
// first EnviarMensagem shows it with the message, fading the text and background in, and every
// later call on the same component is refused.
//
// The text and background references are class-wide, as scenes rely on: the message component
// that started last owns them, and every message component writes into them.
#include <optional>
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/template.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace toolkit {

class _Message : public engine::Behaviour {
public:
    static constexpr float kFadeIn = 0.3f;  // seconds for a sent message to appear

    inline static engine::Handle<engine::Text> TX_Text;
    inline static engine::Handle<engine::Image> IM_Background;
    engine::Vec3 pos{};                 // not read
    engine::TemplateRef PrefabMsg;      // not read
    bool EnviandoMsg = false;           // state: a message was sent; never cleared

    // TxFundo: background colour, TxCor: text colour; an absent one keeps the scene's.
    void EnviarMensagem(const std::string& Mensagem, std::optional<engine::Color> TxFundo = std::nullopt,
                        std::optional<engine::Color> TxCor = std::nullopt);

    void start() override;

private:
    // The fades of the shared parts, shared like them (weak handles: a finished fade is gone).
    inline static engine::TweenHandle textFade_, backgroundFade_;

    void ProcurarObjetosFilhos();
    void AtivarFilhos(bool Ativar);
};

}  // namespace toolkit
