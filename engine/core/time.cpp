/*
 * Reads the local day of the month, 1 to 31, unless an override supplies it.
 */
#include "engine/core/time.hpp"

#include <ctime>

namespace engine {

int Calendar::dayOfMonth() const {
    if (override_) return override_();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_mday;
}

}  // namespace engine
