#include "app/DemoLetterWheel.hpp"

#include <cmath>
#include <string>

#include "app/SceneCommon.hpp"
#include "app/SceneKit.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/letterwheel/SM_TouchManager.hpp"
#include "game/letterwheel/SM_WordManager.hpp"
#include "game/letterwheel/SN_Letters.hpp"

namespace app {

using namespace engine;
using namespace app::kit;

namespace {

constexpr int kWheel = 820;  // the disc's diameter, canvas units

// The disc drawn at its own size: the shared 128-pixel circle stretched this far shows its
// clipped extremes as flat edges.
const Sprite& discSprite() {
    static const Sprite s = sprites::circle(kWheel);
    return s;
}

}  // namespace

void buildDemoLetterWheelScene(Scene&) {
    auto root = sceneRoot();
    auto title = label(root, "Title", "<b>Roda de letras</b>\n<size=44>Arraste sobre as letras</size>", 80);
    place(title->gameObjectHandle(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -80}, {-80, 260});

    auto wheel = image(root, "Wheel", palette::panel, discSprite());
    at(wheel->gameObjectHandle(), {0.5f, 0.5f}, {kWheel, kWheel}, {0, -60});
    wheel->setRaycastTarget(false);
    const std::string letters = "ALMA";
    const float radius = 270;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        // From the top, clockwise.
        const float angle = 3.14159265f / 2 - 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(letters.size());
        auto tile = image(wheel->gameObjectHandle(), "Tile" + std::to_string(i + 1), palette::accent, circleSprite());
        at(tile->gameObjectHandle(), {0.5f, 0.5f}, {200, 200}, {radius * std::cos(angle), radius * std::sin(angle)});
        tile->gameObjectHandle()->addComponent<BoxCollider2D>()->setAutoSizeFromRect(true);
        auto letter = label(tile->gameObjectHandle(), "Letter", std::string(1, letters[i]), 110, palette::ink);
        fill(letter->gameObjectHandle());
        tile->gameObjectHandle()->addComponent<game::SN_Letters>();
    }

    auto managers = node(root, "LetterWheel");
    managers->addComponent<game::SM_TouchManager>();
    managers->addComponent<game::SM_WordManager>();
}

}  // namespace app
