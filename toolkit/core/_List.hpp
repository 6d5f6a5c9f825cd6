#pragma once
// List helpers: add without duplicates or nulls, remove if present, random element, deep copy.
#include <algorithm>
#include <concepts>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/engine.hpp"
#include "toolkit/core/_Object.hpp"

namespace toolkit {

class _List {
public:
    template <class T>
    static void _AddIfDoesntContains(std::vector<T>& MyList, const T& Value2Add) {
        if (std::find(MyList.begin(), MyList.end(), Value2Add) == MyList.end()) MyList.push_back(Value2Add);
    }

    template <class T>
    static void _AddIfDontNull(std::vector<T>& MyList, const T& Value2Add) {
        if (!_Object::_IsNull(Value2Add)) MyList.push_back(Value2Add);
    }

    // Removes the first element equal to Value2Add, if any.
    template <class T>
    static void _RemoveIfContains(std::vector<T>& MyList, const T& Value2Add) {
        if (auto it = std::find(MyList.begin(), MyList.end(), Value2Add); it != MyList.end()) MyList.erase(it);
    }

    // An empty list gives nullopt.
    template <class T>
    static std::optional<T> _GetRandom(const std::vector<T>& MyList) {
        if (MyList.empty()) return std::nullopt;
        int i = engine::random().range(0, static_cast<int>(MyList.size()));
        return MyList[static_cast<std::size_t>(i)];
    }

    // Each element cloned: a value through its Clone(), a pointer through ->Clone(); a null
    // pointer stays null in the copy.
    template <class T>
    static std::vector<T> _DeepCopy(const std::vector<T>& listToClone) {
        std::vector<T> out;
        out.reserve(listToClone.size());
        for (auto& e : listToClone) out.push_back(cloneOf(e));
        return out;
    }

private:
    template <class T>
    static T cloneOf(const T& e) {
        if constexpr (requires { { e.Clone() } -> std::convertible_to<T>; }) {
            return e.Clone();
        } else {
            if (!e) return T{};
            using U = std::remove_cvref_t<decltype(*e)>;
            if constexpr (requires { { e->Clone() } -> std::convertible_to<T>; })
                return e->Clone();
            else if constexpr (std::is_same_v<T, std::unique_ptr<U>>)
                return std::make_unique<U>(e->Clone());
            else
                return std::make_shared<U>(e->Clone());
        }
    }
};

}  // namespace toolkit
