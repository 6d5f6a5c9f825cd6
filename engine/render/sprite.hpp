#pragma once
// Sprite: a piece of a texture as an asset value, and the procedural sprites the game's art is
// drawn with (white shapes with soft edges, tinted by their renderers), plus PNG loading.
#include <filesystem>
#include <optional>

#include "engine/core/math.hpp"
#include "engine/render/draw_list.hpp"

namespace engine {

// Border widths in texture pixels for 9-slicing.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

struct Sprite {
    TextureRef texture;
    Rect rect;                    // texture pixels, origin at the texture's bottom-left, y up
    Vec2 pivot{0.5f, 0.5f};       // share of rect, y up
    float pixelsPerUnit = 100;
    SpriteBorder border;

    // The whole texture, pivot at the centre.
    static Sprite fromTexture(TextureRef texture, float pixelsPerUnit = 100, SpriteBorder border = {});

    Vec2 worldSize() const { return rect.size() / pixelsPerUnit; }
    // Texture coordinates of a point of rect (pixels, y up) as the backends take them (v down).
    Vec2 uvAt(float px, float py) const;
};

namespace sprites {

// A white square (default 4 pixels), the stand-in for "no sprite" in images.
Sprite whiteSquare(int size = 4, float pixelsPerUnit = 100);
// A white rectangle with rounded corners; the border is the radius, ready to 9-slice.
Sprite roundedRect(int width, int height, int radius, float pixelsPerUnit = 100);
Sprite circle(int diameter, float pixelsPerUnit = 100);
// A circle outline `thickness` pixels wide.
Sprite ring(int diameter, int thickness, float pixelsPerUnit = 100);
// A star with `points` tips; innerRatio is the inner radius over the outer.
Sprite star(int size, int points = 5, float innerRatio = 0.5f, float pixelsPerUnit = 100);

// A PNG (or any format SDL_image reads) as a sprite of its whole image; a relative path is
// taken from the assets folder. Logs an error and gives none when the file cannot be read.
std::optional<Sprite> load(const std::filesystem::path& path, float pixelsPerUnit = 100, SpriteBorder border = {});

}  // namespace sprites

}  // namespace engine
