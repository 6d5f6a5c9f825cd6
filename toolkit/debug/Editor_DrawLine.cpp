#include "toolkit/debug/Editor_DrawLine.hpp"

#include <memory>

#include "engine/core/game_object.hpp"
#include "engine/render/material.hpp"
#include "toolkit/core/_TR.hpp"

namespace toolkit {

void Editor_DrawLine::start() {
    if (DrawLine) DrawLineHere();
}

void Editor_DrawLine::update() {
    if (DrawLine) ActualizeLine();
}

void Editor_DrawLine::DrawLineHere() {
    LineTamanhoDaVerificacao = gameObject().addComponent<engine::LineRenderer>();
    auto& line = *LineTamanhoDaVerificacao;
    line.setMaterial(std::make_shared<engine::Material>(engine::Shader::find("Sprites/Default")));
    line.setColor({1, 0, 0, 1});
    line.setWidth(0.1f);
    line.setSortingOrder(999);
}

void Editor_DrawLine::ActualizeLine() {
    // Only a line made at the start is drawn.
    if (!LineTamanhoDaVerificacao) return;
    LineTamanhoDaVerificacao->setPositions({_TR::_SumPos(transform(), TamanhoInicialVerificacaoColisao, 0, 0),
                                            _TR::_SumPos(transform(), TamanhoFinallVerificacaoColisao, 0, 0)});
}

}  // namespace toolkit
