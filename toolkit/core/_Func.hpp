#pragma once
// The toolkit's small static operations: delayed calls and retries hosted by a behaviour, a
// frame countdown, searches that log a miss, index wrapping, and scene-wide lookups.
// Declared on _Instance<_Func> like the rest of the toolkit's singletons, but no operation
// needs an instance.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/raw_image.hpp"
#include "toolkit/core/_Instance.hpp"

namespace toolkit {

class _Func : public _Instance<_Func> {
public:
    // Runs Acao once, Tempo seconds of scaled time later, as a routine on host; never before
    // this call returns.
    static void _WaitNDo(engine::Behaviour& host, float Tempo, std::function<void()> Acao);
    // Calls Function now and then every Delay scaled seconds until it returns true.
    static void _ForceTo(std::function<bool()> Function, float Delay, engine::Behaviour& host);
    // Tempo -= last frame's scaled duration; true once it is at most 0.
    static bool _Tick(float& Tempo);

    // An active object of the loaded scenes by name ("a/b" is a path from a root object).
    static engine::Handle<engine::GameObject> ProcurarSeExiste(const std::string& NomeDoObjetoBuscado);
    // A child (or "a/b" descendant) of TransformDoObj, inactive ones included.
    static engine::Handle<engine::Transform> ProcurarSeExisteNosFilhos(const std::string& NomeDoObjetoBuscado,
                                                                      const engine::Transform& TransformDoObj);
    // Whether the upper-cased text contains the upper-cased word.
    static bool ProcurarPalavraNoTexto(const std::string& PalavraProcurada, const std::string& TextoOndeProcurar);

    // ValorAtual + Add; leaving the range lands on the opposite end (no modulo).
    static int SelecRotation(int Add, int ValorAtual, int Minimo, int Maximo);
    // ValorAtual + Add, clamped to the range.
    static int SelecRotationNot(int Add, int ValorAtual, int Minimo, int Maximo);
    static int SelectInverterOrdem(int Valor, int Minimo, int Maximo);

    // Metodo for each direct child of Pai, last child first.
    static void ParaTodosFilhos(const engine::GameObject& Pai,
                                const std::function<void(const engine::Handle<engine::GameObject>&)>& Metodo);

    // Decodes an encoded image (PNG, JPEG, BMP...) into a new texture that _RawImagem shows;
    // bytes that do not decode leave it showing a blank Width x Height texture.
    static void AlterarImagem(std::span<const std::uint8_t> ByteImagem, engine::RawImage& _RawImagem, int Width = 2,
                              int Height = 2);

    // The engine's main camera, looked up at every use; null when there is none.
    static engine::Handle<engine::Camera> CameraMain();

    // Every T in the active scene: roots in order, each depth first with inactive objects;
    // a behaviour switched off is left out unless includeDisabled.
    template <class T>
    static std::vector<engine::Handle<T>> _GetAllCompInSceneOfType(bool includeDisabled = false) {
        std::vector<engine::Handle<T>> out;
        for (auto& root : engine::Engine::current().activeScene().roots())
            for (auto& c : root->template getComponentsInChildren<T>(true))
                if (includeDisabled || componentEnabled(*c)) out.push_back(c);
        return out;
    }

private:
    template <class T>
    static bool componentEnabled(const T& c) {
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            return static_cast<const engine::Component&>(c).enabled();
        } else if constexpr (std::is_polymorphic_v<T>) {
            auto* comp = dynamic_cast<const engine::Component*>(&c);
            return !comp || comp->enabled();
        } else {
            return true;
        }
    }
};

}  // namespace toolkit
