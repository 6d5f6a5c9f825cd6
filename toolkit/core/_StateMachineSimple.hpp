#pragma once
// A state machine over an enumeration T (listed through engine::EnumMembers), with an action
// run on entering and one on leaving each state. Positions count T's members from 0 in
// ascending order of value. States are also changed and tested by exact member name; a
// leading "!" negates a test.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/enum_traits.hpp"
#include "engine/core/log.hpp"
#include "toolkit/core/_Enum.hpp"

namespace toolkit {

template <class T>
    requires std::is_enum_v<T>
class _StateMachineSimple {
public:
    using Action = std::function<void()>;

    // Starts in the state at ValorInicial without running any action; a place outside the
    // members is logged and starts in the first place instead.
    explicit _StateMachineSimple(int ValorInicial) {
        auto s = _Enum::_eGet<T>(ValorInicial);
        if (!s) s = _Enum::_eGet<T>(0);
        if (s) current_ = *s;
    }

    T _CurrentState() const { return current_; }

    // Replaces both actions of the state at `valor` (an empty action removes one).
    void _AddActions(int valor, Action beforeAction, Action afterAction = {}) {
        auto s = _Enum::_eGet<T>(valor);
        if (!s) return;
        _BeforeActions[*s] = std::move(beforeAction);
        _AfterActions[*s] = std::move(afterAction);
    }
    // The position is the integer value of Evalor, of any enumeration.
    template <class J>
        requires std::is_enum_v<J>
    void _AddActions(J Evalor, Action beforeAction, Action afterAction = {}) {
        _AddActions(static_cast<int>(Evalor), std::move(beforeAction), std::move(afterAction));
    }

    // Leaving action of the old state, then the entering action of the new one, also when
    // they are the same state.
    void _ChangeState(T NovoEstado) {
        run(_AfterActions, current_);
        current_ = NovoEstado;
        run(_BeforeActions, current_);
    }
    void _ChangeState(std::string_view NovoEstado) {
        auto s = engine::EnumTraits<T>::parse(NovoEstado);
        if (!s) {
            engine::Log::info("Não foi possível converter a string para um valor válido do enum: " + std::string(NovoEstado));
            return;
        }
        _ChangeState(*s);
    }

    bool _Is(T EstadoParaVerificar) const { return current_ == EstadoParaVerificar; }
    bool _Is(std::string_view EstadoParaVerificar) const {
        bool negate = false;
        if (!EstadoParaVerificar.empty() && EstadoParaVerificar.front() == '!') {
            negate = true;
            EstadoParaVerificar.remove_prefix(1);
        }
        auto s = engine::EnumTraits<T>::parse(EstadoParaVerificar);
        if (!s) {
            engine::Log::info("Não existe essa string no enum: " + std::string(EstadoParaVerificar));
            return false;
        }
        return (current_ == *s) != negate;
    }

    bool _IsAnd(const std::vector<std::string>& EstadosParaVerificar) const {
        for (auto& n : EstadosParaVerificar)
            if (!_Is(std::string_view(n))) return false;
        return true;
    }
    bool _IsOr(const std::vector<std::string>& EstadosParaVerificar) const {
        for (auto& n : EstadosParaVerificar)
            if (_Is(std::string_view(n))) return true;
        return false;
    }

private:
    static void run(const std::map<T, Action>& actions, T state) {
        auto it = actions.find(state);
        if (it == actions.end() || !it->second) return;
        Action a = it->second;  // a copy: the action may replace its own entry
        a();
    }

    T current_{};
    std::map<T, Action> _BeforeActions;
    std::map<T, Action> _AfterActions;
};

}  // namespace toolkit
