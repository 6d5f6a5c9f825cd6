/*
 * Gathers helpers that keep no state of their own. Delayed and repeated calls become coroutines
 * started on the behaviour the caller passes, so they go on after the starting call has returned.
 * Searches by name go over the active scene, then the persistent one, and skip inactive objects.
 * Index arithmetic, child iteration and image decoding finish before they return.
 */
#include "toolkit/core/_Func.hpp"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/sdl_handles.hpp"
#include "engine/render/surface_texture.hpp"
#include "toolkit/core/TextCase.hpp"

namespace toolkit {
namespace {

// Both parameters are taken by value, so the callback lives in the coroutine frame and outlasts
// the caller's own copy during the wait.
engine::Routine WaitNDo_Co(float Tempo, std::function<void()> Acao) {
    co_await engine::WaitSeconds{Tempo};
    Acao();
}

// The test comes before the wait, so a Function that succeeds at once costs no Delay; after a
// success the routine lasts until the next frame and then ends.
engine::Routine Force(std::function<bool()> Function, float Delay) {
    for (;;) {
        if (Function()) {
            co_await engine::NextFrame{};
            co_return;
        }
        co_await engine::WaitSeconds{Delay};
    }
}

engine::Handle<engine::GameObject> findActive(const engine::Scene& scene, const std::string& name) {
    if (auto slash = name.find('/'); slash != std::string::npos) {
        // A path: its first part names a root object.
        std::string path = name[0] == '/' ? name.substr(1) : name;
        // The slash is looked up again because dropping a leading one shifts it: "/a/b" becomes
        // "a/b" with the slash at 1, and "/a" has none left, which means the root itself.
        slash = path.find('/');
        std::string rootName = path.substr(0, slash);
        for (auto& r : scene.roots()) {
            if (r->destroyed() || !r->activeInHierarchy() || r->name() != rootName) continue;
            if (slash == std::string::npos) return r->handle();
            // Several roots may share a name, so one whose subtree lacks the rest of the path does
            // not end the search.
            auto found = r->find(path.substr(slash + 1));
            if (found && found->activeInHierarchy()) return found;
        }
        return {};
    }
    engine::Handle<engine::GameObject> found;
    for (auto& r : scene.roots()) {
        r->visit(false, [&](const engine::GameObject& go) {
            if (!go.destroyed() && go.name() == name) found = const_cast<engine::GameObject&>(go).handle();
            return !found.isSet();
        });
        if (found) break;
    }
    return found;
}

}  // namespace

void _Func::_WaitNDo(engine::Behaviour& host, float Tempo, std::function<void()> Acao) {
    host.startRoutine(WaitNDo_Co(Tempo, std::move(Acao)));
}

void _Func::_ForceTo(std::function<bool()> Function, float Delay, engine::Behaviour& host) {
    if (!Function) {
        engine::Log::info("Actio do force é nulo");
        return;
    }
    host.startRoutine(Force(std::move(Function), Delay));
}

// Tempo is the caller's counter and is not reset here: from 0.05 with frames of 0.02 it goes 0.03,
// 0.01, -0.01 and gives true on the third call.
bool _Func::_Tick(float& Tempo) {
    Tempo -= engine::time().deltaTime;
    return Tempo <= 0;
}

engine::Handle<engine::GameObject> _Func::ProcurarSeExiste(const std::string& NomeDoObjetoBuscado) {
    auto& e = engine::Engine::current();
    if (auto go = findActive(e.activeScene(), NomeDoObjetoBuscado)) return go;
    if (auto go = findActive(e.persistentScene(), NomeDoObjetoBuscado)) return go;
    engine::Log::info(NomeDoObjetoBuscado + " Não foi encontrado");
    return {};
}

engine::Handle<engine::Transform> _Func::ProcurarSeExisteNosFilhos(const std::string& NomeDoObjetoBuscado,
                                                                   const engine::Transform& TransformDoObj) {
    if (auto t = TransformDoObj.find(NomeDoObjetoBuscado)) return t;
    engine::Log::info(NomeDoObjetoBuscado + " Não foi encontrado nos filhos");
    return {};
}

bool _Func::ProcurarPalavraNoTexto(const std::string& PalavraProcurada, const std::string& TextoOndeProcurar) {
    return TextCase::upper(TextoOndeProcurar).find(TextCase::upper(PalavraProcurada)) != std::string::npos;
}

void _Func::AlterarImagem(std::span<const std::uint8_t> ByteImagem, engine::RawImage& _RawImagem, int Width,
                          int Height) {
    std::shared_ptr<engine::SurfaceTexture> texture;
    // SDL takes the length as an int: a larger buffer would wrap to a negative size.
    if (!ByteImagem.empty() && ByteImagem.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        // SDL reads the caller's bytes in place, which is enough because decoding ends within this
        // call; the final 1 has IMG_Load_RW close the stream even when it fails.
        engine::SurfacePtr raw(IMG_Load_RW(SDL_RWFromConstMem(ByteImagem.data(), static_cast<int>(ByteImagem.size())), 1));
        if (raw) {
            engine::SurfacePtr argb(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
            if (argb) texture = std::make_shared<engine::SurfaceTexture>(std::move(argb));
        }
    }
    // The decoder's result is not tested by the caller: a failed decode shows the blank start.
    if (!texture) {
        try {
            texture = engine::SurfaceTexture::create(std::max(Width, 1), std::max(Height, 1));
        } catch (const std::exception& e) {
            // A blank size the platform cannot allocate: the control keeps what it showed.
            engine::Log::error(std::string("_Func.AlterarImagem: ") + e.what(), _RawImagem.objectName());
            return;
        }
    }
    _RawImagem.setTexture(std::move(texture));
}

engine::Handle<engine::Camera> _Func::CameraMain() { return engine::Camera::main(); }

// With a range of 0 to 3, 3 + 1 gives 0 and 0 - 1 gives 3; 3 + 5 also gives 0, as the overshoot is
// not carried over.
int _Func::SelecRotation(int Add, int ValorAtual, int Minimo, int Maximo) {
    // Wide sum: the result is always an end or a value inside the range.
    std::int64_t v = std::int64_t(ValorAtual) + Add;
    if (v < Minimo) v = Maximo;
    if (v > Maximo) v = Minimo;
    return static_cast<int>(v);
}

int _Func::SelecRotationNot(int Add, int ValorAtual, int Minimo, int Maximo) {
    std::int64_t v = std::int64_t(ValorAtual) + Add;
    if (v < Minimo) v = Minimo;
    if (v > Maximo) v = Maximo;
    return static_cast<int>(v);
}

// Mirrors Valor within the range: for 1 to 5, 2 gives 4 and 5 gives 1. A value outside stays
// outside, 7 giving -1.
int _Func::SelectInverterOrdem(int Valor, int Minimo, int Maximo) {
    return static_cast<int>(std::int64_t(Minimo) + Maximo - Valor);
}

void _Func::ParaTodosFilhos(const engine::GameObject& Pai,
                            const std::function<void(const engine::Handle<engine::GameObject>&)>& Metodo) {
    int n = Pai.childCount();
    // Counting down keeps the places still to visit unchanged when Metodo detaches the child it
    // was given.
    for (int i = n - 1; i >= 0; --i) {
        // Metodo may have detached more than the child it got; skip places that are gone.
        if (i >= Pai.childCount()) continue;
        Metodo(Pai.child(i));
    }
}

}  // namespace toolkit
