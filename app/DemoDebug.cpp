#include "app/DemoDebug.hpp"

#include "app/SceneKit.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/input_field.hpp"
#include "toolkit/addons/Sc_FecharJogo.hpp"
#include "toolkit/debug/Editor_DrawLine.hpp"
#include "toolkit/debug/HD_CheatController.hpp"
#include "toolkit/debug/_Message.hpp"

namespace app {

using namespace engine;
using namespace app::kit;

namespace {

// Sends the pop-up's message once the pop-up has settled.
class DemoSendMessage : public Behaviour {
public:
    Handle<toolkit::_Message> message;
    void start() override {
        invoke(
            [m = message] {
                if (m) m->EnviarMensagem("Mensagem de teste", palette::primary, Color::white());
            },
            0.6f);
    }
};

void probeSprite() {
    auto go = GameObject::create("Sonda");
    go->transform().setPosition({-1.5f, 1, 0});
    auto r = go->addComponent<SpriteRenderer>();
    r->setSprite(circleSprite());
    r->setColor(palette::accent);
    go->addComponent<toolkit::Editor_DrawLine>()->DrawLine = true;
}

void console(const GameObjectHandle& root) {
    auto box = image(root, "Console", palette::panel, roundedSprite());
    place(box->gameObjectHandle(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -120}, {900, 130});
    auto text = label(box->gameObjectHandle(), "Text", "", 52, palette::ink, TextAnchor::MiddleLeft);
    fill(text->gameObjectHandle(), 30, 0, 30, 0);
    auto field = box->gameObjectHandle()->addComponent<InputField>();
    field->setTargetGraphic(box);
    field->setTextComponent(text);
    field->setCharacterLimit(24);  // a code and its number, on the box's one line
    box->gameObjectHandle()->setActive(false);
    GameObject::create("Cheats")->addComponent<toolkit::HD_CheatController>()->IP_Cheat = field;
}

Handle<toolkit::_Message> popUp(const GameObjectHandle& root) {
    auto go = node(root, "Mensagem");
    place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300}, {860, 200});
    auto bg = image(go, "IM_Background", palette::primary, roundedSprite());
    fill(bg->gameObjectHandle());
    auto text = label(go, "TX_Text", "", 60, Color::white());
    fill(text->gameObjectHandle());
    return go->addComponent<toolkit::_Message>();
}

}  // namespace

void buildDemoDebugScene(Scene&) {
    camera();
    probeSprite();
    auto root = canvas();
    auto hint = label(root, "Dica", "Enter abre o console", 48, palette::muted);
    place(hint->gameObjectHandle(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -280}, {-80, 90});
    console(root);
    GameObject::create("Enviar")->addComponent<DemoSendMessage>()->message = popUp(root);
    auto quit = button(root, "Sair", "Sair", palette::accent);
    place(quit.go(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 80}, {440, 150});
    quit.go()->addComponent<toolkit::Sc_FecharJogo>();
}

}  // namespace app
