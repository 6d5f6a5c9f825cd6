#include "app/DemoWriting.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/SceneCommon.hpp"
#include "app/SceneKit.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "toolkit/core/_Func.hpp"
#include "toolkit/ui/DoAct_TextMeshProUgui.hpp"
#include "toolkit/ui/DoAct_Toogle.hpp"
#include "toolkit/ui/Sc_WritingTP.hpp"

namespace app {

using namespace engine;
using namespace app::kit;

namespace {

// Starts the typewriter once every start of the scene has run (the writer has taken its text).
class DemoStartWriting : public Behaviour {
public:
    Handle<toolkit::Sc_WritingTP> writer;
    void start() override {
        std::weak_ptr<toolkit::Sc_WritingTP> w = writer.shared();
        toolkit::_Func::_WaitNDo(*this, 0, [w] {
            if (auto p = w.lock(); p && !p->destroyed()) p->_StartWrite();
        });
    }
};

// "Continuar ▶" under a complete text: a tap writes the passage's next sentence after it; after
// the last one it is gone.
class DemoNextSentence : public Behaviour {
public:
    Handle<toolkit::Sc_WritingTP> writer;
    Handle<Text> hint;
    std::vector<std::string> sentences;  // still to write, in order

    void textComplete() { show(next_ < sentences.size()); }
    void tapped() {
        if (!hint || !hint->raycastTarget() || next_ >= sentences.size() || !writer) return;
        show(false);
        writer->_AppendText(sentences[next_++]);
    }

private:
    void show(bool on) {
        if (!hint) return;
        hint->setText(on ? "Continuar ▶" : "");
        hint->setRaycastTarget(on);
    }
    std::size_t next_ = 0;
};

}  // namespace

void buildDemoWritingScene(Scene&) {
    auto root = sceneRoot();
    auto title = label(root, "Title", "<b>Escrita</b>", 84);
    place(title->gameObjectHandle(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -60}, {-80, 160});

    auto card = image(root, "Card", palette::panel, roundedSprite());
    place(card->gameObjectHandle(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -280}, {960, 620});
    auto sentence = label(card->gameObjectHandle(), "Sentence",
                          "No princípio era o <b>Verbo</b>, e o Verbo estava com Deus.", 64, palette::ink,
                          TextAnchor::UpperLeft);
    fill(sentence->gameObjectHandle(), 50, 40, 50, 40);
    sentence->setRaycastTarget(true);  // a tap on it shows the whole sentence
    auto writer = sentence->gameObjectHandle()->addComponent<toolkit::Sc_WritingTP>();
    writer->_LetterTime = 0.06f;
    // The passage goes on, a sentence a tap, from the card's lower-right corner.
    auto done = label(card->gameObjectHandle(), "Next", "", 44, palette::primary, TextAnchor::LowerRight);
    place(done->gameObjectHandle(), {1, 0}, {1, 0}, {1, 0}, {-40, 20}, {420, 90});
    auto go = done->gameObjectHandle()->addComponent<Button>();
    go->setTargetGraphic(done);
    auto next = done->gameObjectHandle()->addComponent<DemoNextSentence>();
    next->writer = writer;
    next->hint = done;
    next->sentences = {" E o Verbo era Deus.", " Ele estava no princípio com Deus."};
    writer->_Next.addPersistentListener(next.shared(), [n = next.get()] { n->textComplete(); });
    go->onClick.addPersistentListener(next.shared(), [n = next.get()] { n->tapped(); });
    sentence->gameObjectHandle()->addComponent<DemoStartWriting>()->writer = writer;

    // The switch: a rounded track with a round handle, designed in its on look.
    auto switchGo = node(root, "Switch");
    at(switchGo, {0.5f, 0.5f}, {240, 120}, {160, -220});
    auto toggle = switchGo->addComponent<Toggle>();
    toggle->setIsOnWithoutNotify(true);
    auto back = image(switchGo, "Background", palette::primary, roundedSprite());
    fill(back->gameObjectHandle());
    toggle->setTargetGraphic(back);
    auto handle = image(back->gameObjectHandle(), "Handle", Color::white(), circleSprite());
    at(handle->gameObjectHandle(), {0.5f, 0.5f}, {96, 96}, {58, 0});
    handle->setRaycastTarget(false);
    auto skin = switchGo->addComponent<toolkit::DoAct_Toogle>();
    skin->uiHandleRectTransform = handle->rectTransform()->self<RectTransform>();
    skin->backgroundDesactiveColor = palette::muted;
    skin->handleDesactiveColor = {0.88f, 0.86f, 0.82f, 1};
    auto switchLabel = label(root, "SwitchLabel", "Som", 64, palette::ink, TextAnchor::MiddleLeft);
    at(switchLabel->gameObjectHandle(), {0.5f, 0.5f}, {400, 120}, {-200, -220});
    auto state = label(root, "SwitchState", "ligado", 48, palette::muted);
    at(state->gameObjectHandle(), {0.5f, 0.5f}, {400, 80}, {160, -330});
    std::weak_ptr<Text> stateLabel = state.shared();
    skin->OnChangeToggle.addPersistentListener([stateLabel](bool on) {
        if (auto l = stateLabel.lock()) l->setText(on ? "ligado" : "desligado");
    });

    // The hook hands its own label to wiring, which fills it.
    auto hooked = label(root, "Hooked", "", 56, palette::primary);
    place(hooked->gameObjectHandle(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 260}, {-80, 200});
    hooked->gameObjectHandle()->addComponent<toolkit::DoAct_TextMeshProUgui>()->OnStart.addPersistentListener(
        [](Handle<Text> t) {
            if (t) t->setText("Texto entregue pelo gancho ao iniciar");
        });
}

}  // namespace app
