/*
 * Keeps one macro list of keys and expands it twice, into the enum and into the name table, so
 * that values, names and kKeyCount cannot drift apart.
 */
#pragma once
// Keyboard keys as the engine names them (the names are also the input script's key names).
#include <optional>
#include <string_view>

#include "engine/core/enum_traits.hpp"

namespace engine {

// Order matters: keyFromSdl adds an offset to A, Alpha0 and F1, so the letters, digits and
// function keys must each stay consecutive and ascending. A new key belongs outside those three
// runs.
#define WS_ENGINE_KEYS(KEY)                                                                               \
    KEY(Unknown) KEY(Return) KEY(KeypadEnter) KEY(Escape) KEY(Backspace) KEY(Tab) KEY(Space) KEY(Delete)  \
    KEY(Insert) KEY(Home) KEY(End) KEY(PageUp) KEY(PageDown) KEY(LeftArrow) KEY(RightArrow) KEY(UpArrow)  \
    KEY(DownArrow) KEY(LeftShift) KEY(RightShift) KEY(LeftControl) KEY(RightControl) KEY(LeftAlt)         \
    KEY(RightAlt) KEY(A) KEY(B) KEY(C) KEY(D) KEY(E) KEY(F) KEY(G) KEY(H) KEY(I) KEY(J) KEY(K) KEY(L)     \
    KEY(M) KEY(N) KEY(O) KEY(P) KEY(Q) KEY(R) KEY(S) KEY(T) KEY(U) KEY(V) KEY(W) KEY(X) KEY(Y) KEY(Z)     \
    KEY(Alpha0) KEY(Alpha1) KEY(Alpha2) KEY(Alpha3) KEY(Alpha4) KEY(Alpha5) KEY(Alpha6) KEY(Alpha7)       \
    KEY(Alpha8) KEY(Alpha9) KEY(F1) KEY(F2) KEY(F3) KEY(F4) KEY(F5) KEY(F6) KEY(F7) KEY(F8) KEY(F9)       \
    KEY(F10) KEY(F11) KEY(F12)

enum class Key {
#define WS_KEY_ENUM(name) name,
    WS_ENGINE_KEYS(WS_KEY_ENUM)
#undef WS_KEY_ENUM
};

template <>
struct EnumMembers<Key> {
// The stringised enumerator is the name, so renaming a key also changes what keyFromName accepts
// in scripts.
#define WS_KEY_MEMBER(name) std::pair{Key::name, #name},
    static constexpr std::array members{WS_ENGINE_KEYS(WS_KEY_MEMBER)};
#undef WS_KEY_MEMBER
};

inline constexpr std::size_t kKeyCount = EnumMembers<Key>::members.size();

inline std::string_view keyName(Key k) { return EnumTraits<Key>::name(k); }
// Exact name first, then ignoring ASCII case ("return" is Return).
std::optional<Key> keyFromName(std::string_view name);

}  // namespace engine
