#pragma once
// Value types of the ads SDK stand-in.
#include <cstdint>
#include <string>

namespace engine::ads {

struct AdRequest {};  // a plain request: no targeting, no extras

struct AdError {
    int code = 0;
    std::string message;
};

struct ResponseInfo {
    std::string text;
};

struct Reward {
    std::string type;
    double amount = 0;
};

struct AdValue {
    std::int64_t value = 0;
    std::string currencyCode;
};

enum class InitializationState { Ready, NotReady };

struct InitializationStatus {
    InitializationState state = InitializationState::Ready;
};

enum class AdPosition { Top, Bottom };

struct AdSize {
    int width = 320, height = 50;
    static AdSize banner() { return {320, 50}; }
};

}  // namespace engine::ads
