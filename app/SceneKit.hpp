#pragma once
// SceneKit: the small vocabulary the scene builders use to lay out objects: a camera, a canvas
// for the 1080 x 1920 portrait reference, rects by anchors, images, labels and buttons.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace app::kit {

using engine::Color;
using engine::GameObjectHandle;
using engine::Vec2;

// Colours of the game's look.
namespace palette {
inline constexpr Color background{0.96f, 0.93f, 0.86f, 1};   // parchment
inline constexpr Color ink{0.23f, 0.16f, 0.10f, 1};          // dark brown text
inline constexpr Color primary{0.36f, 0.25f, 0.55f, 1};      // royal purple
inline constexpr Color accent{0.89f, 0.66f, 0.20f, 1};       // gold
inline constexpr Color panel{1, 0.99f, 0.96f, 1};
inline constexpr Color muted{0.55f, 0.50f, 0.45f, 1};
inline constexpr Color shade{0, 0, 0, 0.55f};
}  // namespace palette

GameObjectHandle camera(Color background = palette::background);
GameObjectHandle canvas(const std::string& name = "Canvas");

// Places a rect: anchors (min, max), pivot, anchored position and size delta, in canvas units.
void place(const GameObjectHandle& go, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size);
// As place(), for a rect laid out on the 1080 x 1920 reference screen (anchors at one height),
// but on a column of that height centred on the screen: a taller screen adds room above and
// below alike instead of after the last row. On a 1920-high canvas it is place() itself.
void placeInColumn(const GameObjectHandle& go, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size);
// Fills the parent, with insets (left, bottom, right, top).
void fill(const GameObjectHandle& go, float left = 0, float bottom = 0, float right = 0, float top = 0);
// A rect of `size` centred on a point of the parent given in anchor units (0..1).
void at(const GameObjectHandle& go, Vec2 anchor, Vec2 size, Vec2 offset = {});

GameObjectHandle node(const GameObjectHandle& parent, const std::string& name);
engine::Handle<engine::Image> image(const GameObjectHandle& parent, const std::string& name, Color color,
                                    std::optional<engine::Sprite> sprite = std::nullopt);
engine::Handle<engine::Text> label(const GameObjectHandle& parent, const std::string& name, const std::string& text,
                                   float size, Color color = palette::ink,
                                   engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
struct ButtonParts {
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Image> image;
    engine::Handle<engine::Text> text;
    GameObjectHandle go() const { return button->gameObjectHandle(); }
};
ButtonParts button(const GameObjectHandle& parent, const std::string& name, const std::string& caption,
                   Color color = palette::primary, Color textColor = Color::white(), float fontSize = 56);

// Shared procedural sprites (made once per process).
const engine::Sprite& roundedSprite();
const engine::Sprite& circleSprite();

}  // namespace app::kit
