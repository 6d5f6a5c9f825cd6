#pragma once
// The engine's error model: a throw inside any callback the engine makes is logged at error
// level and abandons that callback only; the caller goes on with the frame.
#include <exception>
#include <string>
#include <string_view>

#include "engine/core/log.hpp"

namespace engine {

// Runs f; an exception escaping it is logged ("where" names the callback) and swallowed.
// Returns false when f threw.
template <class F>
bool guarded(std::string_view where, F&& f, std::string_view context = {}) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Log::error(std::string(where) + ": " + e.what(), context);
    } catch (...) {
        Log::error(std::string(where) + ": unknown exception", context);
    }
    return false;
}

}  // namespace engine
