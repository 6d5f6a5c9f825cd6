#pragma once
// A minimal skeleton: ordered slots, each with a colour and an optional attachment. Enough for
// effects that tint or blink a character slot by slot; there are no bones and no animation.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

// What a slot shows; only its name is modelled.
struct Attachment {
    std::string name;
    bool operator==(const Attachment&) const = default;
};

class Slot {
public:
    explicit Slot(std::string name, Color color = Color::white(), std::optional<Attachment> attachment = {})
        : name_(std::move(name)), color_(color), attachment_(std::move(attachment)) {}

    const std::string& name() const { return name_; }

    const Color& color() const { return color_; }
    void setColor(Color c) { assignChanged(color_, c); }
    // Alpha alone; red, green and blue stay.
    void setAlpha(float a) { assignChanged(color_.a, a); }

    // The current attachment, or null when the slot shows nothing.
    const Attachment* attachment() const { return attachment_ ? &*attachment_ : nullptr; }
    void setAttachment(std::optional<Attachment> a) { assignChanged(attachment_, std::move(a)); }

private:
    std::string name_;
    Color color_;
    std::optional<Attachment> attachment_;
};

class Skeleton {
public:
    // Appends a slot at the end of the draw order. The reference lasts until the next add.
    Slot& addSlot(std::string name, Color color = Color::white(), std::optional<std::string> attachment = {});

    // Slots in draw order.
    std::span<Slot> slots() { return slots_; }
    std::span<const Slot> slots() const { return slots_; }

    // First slot of that name, or null.
    Slot* findSlot(std::string_view name);
    const Slot* findSlot(std::string_view name) const;

private:
    std::vector<Slot> slots_;
};

}  // namespace engine
