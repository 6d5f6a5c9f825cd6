/*
 * Builds a skeleton's slot list and searches it by name in draw order, so among slots with equal
 * names the earliest added is found.
 */
#include "engine/skeleton/skeleton.hpp"

#include <algorithm>

namespace engine {

Slot& Skeleton::addSlot(std::string name, Color color, std::optional<std::string> attachment) {
    std::optional<Attachment> a;
    if (attachment) a = Attachment{std::move(*attachment)};
    return slots_.emplace_back(std::move(name), color, std::move(a));
}

namespace {

// Taking the container type as a parameter lets both findSlot overloads share one search and keep
// their constness.
template <class Slots>
auto* find(Slots& slots, std::string_view name) {
    auto it = std::find_if(slots.begin(), slots.end(), [&](const Slot& s) { return s.name() == name; });
    return it == slots.end() ? nullptr : &*it;
}

}  // namespace

Slot* Skeleton::findSlot(std::string_view name) { return find(slots_, name); }
const Slot* Skeleton::findSlot(std::string_view name) const { return find(slots_, name); }

}  // namespace engine
