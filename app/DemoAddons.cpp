#include "app/DemoAddons.hpp"

#include <cmath>
#include <memory>
#include <string>

#include "app/SceneKit.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/skeleton/skeleton_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "toolkit/addons/FX_PiscaMaterial.hpp"
#include "toolkit/addons/G2D_CameraFollowPlayer.hpp"
#include "toolkit/addons/Sc_ExecuteWhenIStart.hpp"
#include "toolkit/addons/Sc_FecharJogo.hpp"
#include "toolkit/addons/Sc_LoadScene.hpp"
#include "toolkit/addons/Sc_Parallax.hpp"
#include "toolkit/addons/Sc_PiscaPlayer.hpp"
#include "toolkit/addons/Sc_TouchDetector.hpp"
#include "toolkit/addons/Sc_WorldSizeCamAjust.hpp"
#include "toolkit/addons/Spine_ChangeColor.hpp"
#include "toolkit/core/_PlayerData.hpp"

namespace app {

using namespace engine;
using namespace app::kit;

namespace {

// Walks its object to the right at a steady pace.
class DemoWalker : public Behaviour {
public:
    float speed = 2;  // world units a second
    void update() override {
        Vec3 p = transform().position();
        p.x += speed * time().deltaTime;
        transform().setPosition(p);
    }
};

Handle<SpriteRenderer> sprite(const GameObjectHandle& go, const Sprite& s, Color color, Vec2 size, int order) {
    auto r = go->addComponent<SpriteRenderer>();
    r->setSprite(s);
    r->setColor(color);
    r->setDrawMode(SpriteDrawMode::Sliced);
    r->setSize(size);
    r->setSortingOrder(order);
    return r;
}

// `offset` is local to the parent (world when there is none), so children move with it.
GameObjectHandle worldObject(const std::string& name, Vec3 offset, const GameObjectHandle& parent = {}) {
    auto go = GameObject::create(name, parent);
    go->transform().setLocalPosition(offset);
    return go;
}

// A layer wraps by twice its repeat length once it is one length off the camera, so it may sit
// anywhere within a length of the view's centre: copies of the piece every length, on both
// sides, as many as keep the view covered wherever the wrap has put the layer. Pieces overlap
// by `overlap` so that their rounded ends do not notch the layer.
void parallaxLayer(const std::string& name, float y, float effect, Color color, Vec2 piece, float overlap, int order,
                   float viewWidth) {
    auto go = worldObject(name, {0, y, 0});
    sprite(go, roundedSprite(), color, piece, order);
    auto layer = go->addComponent<toolkit::Sc_Parallax>();
    layer->parallaxEffect = effect;
    layer->Offset = -overlap;
    const float length = piece.x - overlap;
    // Covered to k + 1/2 lengths either side of the layer; the layer is up to a length away.
    const int copies = static_cast<int>(std::ceil(viewWidth / 2 / length + 0.5f));
    for (int k = -copies; k <= copies; ++k)
        if (k != 0)
            sprite(worldObject(name + " " + std::to_string(k), {length * static_cast<float>(k), 0, 0}, go),
                   roundedSprite(), color, piece, order);
}

// A character: legs, body and face slots on a hub; its effects sit on the child "Efeitos".
void character(const GameObjectHandle& player) {
    auto body = worldObject("Personagem", {1.6f, -0.6f, 0}, player);  // feet on the ground
    Skeleton skeleton;
    skeleton.addSlot("Pernas", palette::ink, "pernas");
    skeleton.addSlot("Corpo", Color::white(), "corpo");
    skeleton.addSlot("Cabeca", Color{0.96f, 0.80f, 0.66f, 1}, "rosto");
    auto renderer = body->addComponent<SkeletonRenderer>(std::move(skeleton));
    renderer->slotSize = {0.9f, 0.6f};
    renderer->sortingOrder = 5;
    auto effects = GameObject::create("Efeitos", body);
    body->addComponent<toolkit::_PlayerData>()->_GO_Scripts = effects;

    auto tint = effects->addComponent<toolkit::Spine_ChangeColor>();
    tint->RandomColor = false;
    tint->cor = palette::primary;
    tint->NaoColorir = {"rosto"};  // the face keeps its colour
    auto blink = effects->addComponent<toolkit::Sc_PiscaPlayer>();
    blink->blinkDuration = 60;
    blink->blinkCount = 60;
    blink->AlphaBlink = 0.25f;
    effects->addComponent<toolkit::Sc_ExecuteWhenIStart>()->ExecuteWhenStart.addPersistentListener(
        blink.shared(), [b = blink.get()] { b->_Pisca(); });
}

void flashingSprite(const GameObjectHandle& player) {
    auto go = worldObject("Pisca", {-1.6f, -0.1f, 0}, player);  // resting on the ground
    sprite(go, roundedSprite(), Color::white(), {1, 1}, 5);
    auto flash = go->addComponent<toolkit::FX_PiscaMaterial>();
    flash->mNormal = std::make_shared<Material>("Sprites/Default");
    flash->mNormal->setColor(palette::primary);
    flash->mPisca = std::make_shared<Material>("Sprites/Default");
    flash->mPisca->setColor(palette::accent);
    flash->TempoNoPisca = 0.3f;
    flash->TempoForaPisca = 0.5f;
}

void swipeLabel(const GameObjectHandle& root) {
    auto text = label(root, "Swipe", "Deslize na tela", 60, palette::ink);
    place(text->gameObjectHandle(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -60}, {-80, 120});
    auto detector = text->gameObjectHandle()->addComponent<toolkit::Sc_TouchDetector>();
    const std::pair<Event<>*, const char*> directions[] = {{&detector->OnSwipeLeft, "esquerda"},
                                                           {&detector->OnSwipeRight, "direita"},
                                                           {&detector->OnSwipeUp, "cima"},
                                                           {&detector->OnSwipeDown, "baixo"}};
    for (auto [event, name] : directions)
        event->addPersistentListener(text.shared(), [t = text.get(), n = std::string(name)] { t->setText("Deslize: " + n); });
}

}  // namespace

void buildDemoAddonsScene(Scene&) {
    auto cam = camera(Color{0.62f, 0.80f, 0.93f, 1});
    // A portrait box 6.75 x 12 world units.
    auto fit = cam->addComponent<toolkit::Sc_WorldSizeCamAjust>();
    fit->OrthoSize = 6;
    fit->Aspect = 0.5625f;

    auto player = worldObject("Player", {0, -2, 0});  // walks on the ground
    sprite(player, circleSprite(), palette::accent, {1.2f, 1.2f}, 4);
    player->addComponent<DemoWalker>();
    auto follow = cam->addComponent<toolkit::G2D_CameraFollowPlayer>();
    follow->player = player->transform().self<Transform>();
    follow->FollowY = false;

    const float viewWidth = 2 * fit->OrthoSize * fit->Aspect;
    parallaxLayer("Montes", 0.5f, 0.8f, Color{0.55f, 0.70f, 0.55f, 1}, {6, 3}, 0, 1, viewWidth);
    // The ground's pieces overlap by their two corner radii, so it reads as one strip.
    parallaxLayer("Chao", -3.4f, 0.2f, Color{0.55f, 0.42f, 0.30f, 1}, {9, 1.6f}, 0.64f, 2, viewWidth);
    flashingSprite(player);
    character(player);

    auto root = canvas();
    root->getComponent<Canvas>()->setSortingOrder(100);  // the interface over the world
    swipeLabel(root);
    auto menu = button(root, "Menu", "Menu");
    place(menu.go(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-260, 80}, {440, 150});
    auto toMenu = menu.go()->addComponent<toolkit::Sc_LoadScene>();
    toMenu->SceneToCall = "Menu";
    menu.button->onClick.addPersistentListener(toMenu.shared(), [l = toMenu.get()] { l->_SafeGoScene(); });
    auto quit = button(root, "Sair", "Sair", palette::accent);
    place(quit.go(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {260, 80}, {440, 150});
    quit.go()->addComponent<toolkit::Sc_FecharJogo>();
}

}  // namespace app
