#pragma once
// Act on a value, or fall back, depending on whether it is null by the plain test: an empty
// handle or pointer, an empty optional or an empty callback is null; a handle to a destroyed
// object is set; plain values (numbers, structures) are never null.
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/core/handle.hpp"

namespace toolkit {

class _Object {
public:
    template <class T>
    static bool _IsNull(const T& My) {
        if constexpr (isHandle<T>::value) return !My.isSet();
        else if constexpr (isOptional<T>::value) return !My.has_value();
        else if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) return My == nullptr;
        else if constexpr (isNullable<T>::value) return My == nullptr;
        else return false;
    }

    template <class T>
    static T _IfNullSet(const T& My, const T& other) {
        return _IsNull(My) ? other : My;
    }

    template <class T>
    static T _IfNotNullDo(const T& My, const std::function<void()>& action) {
        if (!_IsNull(My) && action) action();
        return My;
    }
    template <class T>
    static void _IfNotNullDo(const T& My, const std::function<void(const T&)>& action) {
        if (!_IsNull(My) && action) action(My);
    }

    template <class T>
    static T _IfNullDo(const T& My, const std::function<void()>& action) {
        if (_IsNull(My) && action) action();
        return My;
    }
    // action gets the null value itself.
    template <class T>
    static void _IfNullDo(const T& My, const std::function<void(const T&)>& action) {
        if (_IsNull(My) && action) action(My);
    }

private:
    template <class T>
    struct isHandle : std::false_type {};
    template <class U>
    struct isHandle<engine::Handle<U>> : std::true_type {};
    template <class T>
    struct isOptional : std::false_type {};
    template <class U>
    struct isOptional<std::optional<U>> : std::true_type {};
    // Smart pointers and callbacks; texts and other values that merely compare with a
    // pointer are not among them.
    template <class T>
    struct isNullable : std::false_type {};
    template <class U>
    struct isNullable<std::shared_ptr<U>> : std::true_type {};
    template <class U, class D>
    struct isNullable<std::unique_ptr<U, D>> : std::true_type {};
    template <class F>
    struct isNullable<std::function<F>> : std::true_type {};
};

}  // namespace toolkit
