#include "app/DemoCarousel.hpp"

#include <string>

#include "app/SceneCommon.hpp"
#include "app/SceneKit.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "toolkit/ui/Sp_ScreenOrganizer.hpp"
#include "toolkit/ui/Sp_ScreenOrganizerTouchController.hpp"

namespace app {

using namespace engine;
using namespace app::kit;

void buildDemoCarouselScene(Scene&) {
    auto root = sceneRoot();
    // A gesture that begins on the title bar does not swipe.
    auto titleBar = image(root, "TitleBar", {0, 0, 0, 0});
    place(titleBar->gameObjectHandle(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -60}, {-80, 260});
    auto title = label(root, "Title", "<b>Carrossel</b>\n<size=44>Arraste para o lado ou toque num ponto</size>", 72);
    place(title->gameObjectHandle(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -60}, {-80, 260});

    // The point the panel on show stands at, and the place far below the screen for the others.
    auto centre = node(root, "PanelCentre");
    at(centre, {0.5f, 0.5f}, {0, 0}, {0, 20});

    const Color colours[] = {palette::primary, palette::accent, {0.22f, 0.50f, 0.42f, 1}};
    std::vector<Handle<Transform>> panels;
    for (int i = 0; i < 3; ++i) {
        auto panel = image(root, "Panel" + std::to_string(i + 1), colours[i], roundedSprite());
        at(panel->gameObjectHandle(), {0.5f, 0.5f}, {1000, 1200}, {0, 20});
        auto number = label(panel->gameObjectHandle(), "Number", std::to_string(i + 1), 420, Color::white());
        fill(number->gameObjectHandle());
        panels.push_back(panel->transform().self<Transform>());
    }

    auto dots = node(root, "Dots");
    place(dots, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 90}, {420, 120});
    std::vector<Handle<Button>> buttons;
    std::vector<Handle<Image>> fixed{titleBar};
    for (int i = 0; i < 3; ++i) {
        auto dot = image(dots, "Dot" + std::to_string(i + 1), Color::white(), circleSprite());
        at(dot->gameObjectHandle(), {0.5f, 0.5f}, {90, 90}, {(i - 1) * 140.0f, 0});
        buttons.push_back(dot->gameObjectHandle()->addComponent<Button>());
        fixed.push_back(dot);
    }

    auto go = node(root, "Carousel");
    auto organizer = go->addComponent<toolkit::Sp_ScreenOrganizer>();
    organizer->BTs_MenuSelector = buttons;
    organizer->Pn_Panels = panels;
    organizer->PaternOfAll = centre->transform().self<Transform>();
    organizer->SafeOcultPoint = {0, -100, 0};
    organizer->NormalColor = palette::muted;
    organizer->SelectedColor = palette::primary;
    std::weak_ptr<toolkit::Sp_ScreenOrganizer> weak = organizer.shared();
    for (auto& b : buttons)
        b->onClick.addPersistentListener([weak, b = std::weak_ptr<Button>(b.shared())] {
            auto o = weak.lock();
            auto button = b.lock();
            if (o && button) o->_ChangePanel(Handle<Button>(button));
        });

    auto touch = go->addComponent<toolkit::Sp_ScreenOrganizerTouchController>();
    touch->screenOrganizer = organizer;
    touch->nonDraggableImages = fixed;
    // The panel follows the finger: the camera shows 19.2 world units from bottom to top.
    if (auto* r = Renderer::find(); r && r->screenHeight() > 0)
        touch->movementSpeedFactor = 19.2f / static_cast<float>(r->screenHeight());
}

}  // namespace app
