#pragma once
// Raw input events, as sources report them; Input turns them into each frame's state.
// Positions are screen pixels: origin at the top-left corner, y growing downwards.
#include <cstdint>
#include <string>
#include <variant>

#include "engine/core/enum_traits.hpp"
#include "engine/core/math.hpp"
#include "engine/input/key.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

template <>
struct EnumMembers<TouchPhase> {
    static constexpr std::array members{std::pair{TouchPhase::Began, "Began"}, std::pair{TouchPhase::Moved, "Moved"},
                                        std::pair{TouchPhase::Stationary, "Stationary"},
                                        std::pair{TouchPhase::Ended, "Ended"},
                                        std::pair{TouchPhase::Cancelled, "Cancelled"}};
};

// A finger went down (Began), moved, lifted (Ended) or was taken by the system (Cancelled).
// rawId: the source's own finger id; Input gives each touch a small finger id of its own.
struct TouchEvent {
    std::int64_t rawId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
};

// button 0 left, 1 right, 2 middle.
struct MouseButtonEvent {
    int button = 0;
    bool down = true;
    Vec2 position;
};

struct MouseMoveEvent {
    Vec2 position;
};

// Wheel steps; y > 0 scrolls up (away from the user).
struct MouseWheelEvent {
    Vec2 delta;
};

// repeat: an auto-repeat of a held key (no new key-down).
struct KeyEvent {
    Key key = Key::Unknown;
    bool down = true;
    bool repeat = false;
};

// Text typed (UTF-8), as the platform composed it.
struct TextEvent {
    std::string text;
};

using InputEvent = std::variant<TouchEvent, MouseButtonEvent, MouseMoveEvent, MouseWheelEvent, KeyEvent, TextEvent>;

}  // namespace engine
