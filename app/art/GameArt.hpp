#pragma once
// GameArt: the game's icons and frames, drawn once per process as white shapes whose alpha is
// the coverage, so an Image's tint gives them their colour.
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/render/sprite.hpp"

namespace app::art {

class GameArt {
public:
    // Frames, ready to 9-slice.
    static const engine::Sprite& cell();   // rounded square behind a letter
    static const engine::Sprite& panel();  // rounded panel, larger corners
    static const engine::Sprite& pill();   // capsule button

    // Effects.
    static const engine::Sprite& star();     // 5-point star with a soft glow
    static const engine::Sprite& sparkle();  // 4-point twinkle

    // Icons, 128 px.
    static const engine::Sprite& trophy();
    static const engine::Sprite& clock();
    static const engine::Sprite& pause();
    static const engine::Sprite& play();
    static const engine::Sprite& hint();
    static const engine::Sprite& lock();
    static const engine::Sprite& check();
    static const engine::Sprite& menu();
    static const engine::Sprite& music();
    static const engine::Sprite& speaker();
    static const engine::Sprite& globe();
    static const engine::Sprite& back();
    static const engine::Sprite& cross();

    struct Entry {
        std::string_view name;
        const engine::Sprite* sprite;
    };
    // Every sprite above, by name.
    static std::vector<Entry> all();

    // Draws every sprite tinted on parchment into one PNG, to check them by eye. False with a
    // logged error when it cannot be written.
    static bool writeContactSheet(const std::filesystem::path& path);
};

}  // namespace app::art
