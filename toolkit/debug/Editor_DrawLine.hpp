#pragma once
// A red debug line over everything else, spanning a horizontal stretch beside its object and
// following it every frame. Whether the line exists is decided at the start.
#include "engine/core/behaviour.hpp"
#include "engine/render/line_renderer.hpp"

namespace toolkit {

class Editor_DrawLine : public engine::Behaviour {
public:
    bool DrawLine = false;
    float TamanhoInicialVerificacaoColisao = -0.5f;  // x offset of the first point
    float TamanhoFinallVerificacaoColisao = 2.5f;    // x offset of the second point
    engine::Handle<engine::LineRenderer> LineTamanhoDaVerificacao;  // state: the line added at the start

    void start() override;
    void update() override;

private:
    void DrawLineHere();
    void ActualizeLine();
};

}  // namespace toolkit
