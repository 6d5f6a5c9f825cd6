#include "app/InitializeScene.hpp"

#include <memory>
#include <string>

#include "app/SceneCommon.hpp"
#include "app/SceneKit.hpp"
#include "app/art/GameArt.hpp"
#include "app/art/GameSounds.hpp"
#include "engine/audio/feedback_player.hpp"
#include "engine/core/engine.hpp"
#include "engine/services/localization.hpp"
#include "engine/ui/event_handlers.hpp"
#include "engine/ui/input_field.hpp"
#include "game/frontend/Initialize_BTCreateAccount.hpp"
#include "game/frontend/Initialize_RandomName.hpp"
#include "game/frontend/Initialize_StartManager.hpp"
#include "game/frontend/Sm_NameLabel.hpp"
#include "toolkit/core/_AudioData.hpp"
#include "toolkit/core/_Canvas.hpp"
#include "toolkit/core/_SafeLoadScene.hpp"
#include "toolkit/ui/CP_SelectBox2_ButtonSelect.hpp"
#include "toolkit/ui/CP_SelectBox2_Controller.hpp"

namespace app {

using namespace engine;
using namespace app::kit;

namespace {

// A capsule button with a caption and an optional icon left of it.
ButtonParts pillButton(const GameObjectHandle& parent, const std::string& name, const std::string& caption, Color color,
                       Color textColor, float fontSize, const Sprite* icon = nullptr) {
    // Starts from the kit's ordinary button and swaps the sprite, so only the looks differ from
    // other buttons.
    auto parts = button(parent, name, caption, color, textColor, fontSize);
    parts.image->setSprite(art::GameArt::pill());
    parts.image->setType(Image::Type::Sliced);
    parts.text->setFontStyle(Text::FontStyle::Bold);
    oneLine(parts.text, 28);
    if (icon) {
        auto glyph = image(parts.go(), "Icon", textColor, *icon);
        glyph->setRaycastTarget(false);
        // The icon takes 48 to 124 from the left edge, and the caption begins at 130. The same
        // inset on the right keeps the caption centred in the button.
        place(glyph->gameObjectHandle(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {48, 0}, {76, 76});
        // The caption keeps clear of the icon.
        fill(parts.text->gameObjectHandle(), 130, 0, 130, 0);
    }
    return parts;
}

// Plays the tap sound when its object is clicked: the choice buttons raise their own events
// when they are set up too, so those cannot carry it.
class TapOnClick : public Behaviour, public PointerClickHandler {
public:
    // Only a pointer click gets here; a selection made in code stays silent.
    void onPointerClick(const PointerEventData&) override { playTap(); }
};

// One gender choice: an outlined card that the selection component shows filled (its effect
// object) while chosen.
void genderChoice(const GameObjectHandle& group, const std::string& id, const std::string& caption, float x) {
    // The selection component tints this base (white chosen, grey not): it shows as the rim.
    auto base = image(group, id, Color::white(), art::GameArt::panel());
    // With x at -230 and 230 and a width of 420, the two cards cover -440 to -20 and 20 to 440:
    // the full 880 of the group with a gap of 40.
    place(base->gameObjectHandle(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {420, 170});
    auto go = base->gameObjectHandle();

    auto face = image(go, "Face", palette::panel, art::GameArt::panel());
    face->setRaycastTarget(false);
    // The inset of 6 is the width of the rim left showing from the tinted base.
    fill(face->gameObjectHandle(), 6, 6, 6, 6);
    auto text = label(go, "Label", caption, 52, palette::ink);
    text->setFontStyle(Text::FontStyle::Bold);
    oneLine(text, 28);
    fill(text->gameObjectHandle(), 30, 0, 30, 0);

    // Added after the face and its label, so it covers both when shown; that is why the caption is
    // repeated on it in white. Its images ignore pointers, so clicks can reach the base, where the
    // choice component is.
    auto chosen = image(go, "Chosen", palette::primary, art::GameArt::panel());
    chosen->setRaycastTarget(false);
    fill(chosen->gameObjectHandle());
    auto mark = chosen->gameObjectHandle();
    auto chosenText = label(mark, "Label", caption, 52, Color::white());
    chosenText->setFontStyle(Text::FontStyle::Bold);
    oneLine(chosenText, 28);
    fill(chosenText->gameObjectHandle(), 30, 0, 30, 0);
    auto badge = image(mark, "Badge", Color::white(), circleSprite());
    badge->setRaycastTarget(false);
    // The badge's centre is 32 in from the corner and half its size is 26, which leaves 6 to each
    // edge.
    place(badge->gameObjectHandle(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {-32, -32}, {52, 52});
    auto check = image(badge->gameObjectHandle(), "Check", palette::primary, art::GameArt::check());
    check->setRaycastTarget(false);
    fill(check->gameObjectHandle(), 8, 8, 8, 8);

    auto choice = go->addComponent<toolkit::CP_SelectBox2_ButtonSelect>();
    choice->_Identifier = id;
    choice->_MyFX = mark;
    choice->_IsSelected = false;
    go->addComponent<TapOnClick>();
    // Matches _IsSelected above: no gender is chosen at first. Hidden last, once its children are
    // built.
    mark->setActive(false);
}

}  // namespace

void buildInitializeScene(Scene&) {
    auto root = sceneRoot();

    // ---- greeting
    auto star = image(root, "Star", palette::accent, art::GameArt::star());
    star->setRaycastTarget(false);
    placeInColumn(star->gameObjectHandle(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -170}, {150, 150});
    auto title = label(root, "Title", tr("Bem-vindo"), 120, palette::primary);
    title->setFontStyle(Text::FontStyle::Bold);
    oneLine(title, 60);
    placeInColumn(title->gameObjectHandle(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -330}, {-120, 150});
    auto subtitle = label(root, "Subtitle", tr("Como você quer ser chamado?"), 54, palette::ink);
    oneLine(subtitle, 30);
    placeInColumn(subtitle->gameObjectHandle(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -490}, {-140, 80});

    // ---- the form card: name, nickname, gender
    auto card = image(root, "Form", palette::panel, art::GameArt::panel());
    placeInColumn(card->gameObjectHandle(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -620}, {1000, 720});
    auto form = card->gameObjectHandle();

    auto fieldRim = image(form, "Name", palette::muted, art::GameArt::pill());
    place(fieldRim->gameObjectHandle(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -50}, {880, 150});
    auto fieldGo = fieldRim->gameObjectHandle();
    auto fieldImage = image(fieldGo, "Face", Color::white(), art::GameArt::pill());
    fieldImage->setRaycastTarget(false);
    fill(fieldImage->gameObjectHandle(), 5, 5, 5, 5);
    auto placeholder = label(fieldGo, "Placeholder", tr("Seu nome"), 56, palette::muted);
    placeholder->setFontStyle(Text::FontStyle::Italic);
    fill(placeholder->gameObjectHandle(), 60, 0, 60, 0);
    auto fieldText = label(fieldGo, "Text", "", 60, palette::ink);
    fieldText->setFontStyle(Text::FontStyle::Bold);
    fill(fieldText->gameObjectHandle(), 60, 0, 60, 0);
    auto field = fieldGo->addComponent<InputField>();
    field->setTargetGraphic(fieldImage);
    field->setTextComponent(fieldText);
    field->setPlaceholder(placeholder);
    field->setCharacterLimit(game::Sm_NameLabel::kFormLimit);

    auto nickname = pillButton(form, "Nickname", tr("Gerar apelido"), palette::accent, Color::white(), 52,
                               &art::GameArt::hint());
    place(nickname.go(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -230}, {880, 130});

    auto genderCaption = label(form, "GenderCaption", tr("Gênero"), 48, palette::muted);
    oneLine(genderCaption, 28);
    place(genderCaption->gameObjectHandle(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -400}, {-120, 64});

    auto gender = node(form, "Gender");
    place(gender, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -480}, {880, 170});
    auto group = gender->addComponent<toolkit::CP_SelectBox2_Controller>();
    group->ID = "Gender";
    group->_OnlyOne = true;
    genderChoice(gender, "M", tr("Masculino"), -230);
    genderChoice(gender, "F", tr("Feminino"), 230);

    auto names = form->addComponent<game::Initialize_RandomName>();
    names->_TP_Here = fieldText;
    names->IsGenerateOnInit = false;

    // ---- actions
    auto create = pillButton(root, "Create", tr("Criar conta"), palette::primary, Color::white(), 64,
                             &art::GameArt::play());
    placeInColumn(create.go(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -1400}, {880, 170});
    auto skip = pillButton(root, "Skip", tr("Pular"), {0.90f, 0.86f, 0.78f, 1}, palette::ink, 52);
    placeInColumn(skip.go(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -1610}, {600, 130});

    auto sounds = soundRegistry(root);
    auto tap = node(sounds, "Tap");
    tap->addComponent<FeedbackPlayer>()->addFeedback<SoundFeedback>(art::GameSounds::tap(), AudioTrack::Sfx, 0.7f);

    // ---- shown over the form when the saved progress is there but cannot be read
    auto notice = image(root, "RecordNotice", palette::background);
    fill(notice->gameObjectHandle());  // covers the form: no account can be made over the file
    auto noticeGo = notice->gameObjectHandle();
    auto noticeTitle = label(noticeGo, "Title", tr("Não foi possível usar o progresso salvo"), 72, palette::primary);
    noticeTitle->setFontStyle(Text::FontStyle::Bold);
    place(noticeTitle->gameObjectHandle(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -420}, {-120, 260});
    auto noticeText = label(noticeGo, "Text", tr("O arquivo foi mantido como está. Esta sessão joga sem salvar."), 52,
                            palette::ink);
    place(noticeText->gameObjectHandle(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -720}, {-160, 300});
    auto playOn = pillButton(noticeGo, "Play", tr("Jogar sem salvar"), palette::primary, Color::white(), 64,
                             &art::GameArt::play());
    place(playOn.go(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -1400}, {880, 170});
    noticeGo->setActive(false);

    auto blackScreen = curtain(root);

    // ---- managers
    auto account = form->addComponent<game::Initialize_BTCreateAccount>();
    account->BlackScreen = blackScreen;
    account->Name = fieldText;
    auto managers = GameObject::create("Managers");
    managers->addComponent<game::Initialize_StartManager>()->RecordNotice = noticeGo;

    // Weakly: the buttons belong to the form that owns these components.
    std::weak_ptr<game::Initialize_RandomName> weakNames = names.shared();
    nickname.button->onClick.addPersistentListener([weakNames] {
        playTap();
        if (auto n = weakNames.lock(); n && !n->destroyed()) n->_SetName();
    });
    std::weak_ptr<game::Initialize_BTCreateAccount> weakAccount = account.shared();
    create.button->onClick.addPersistentListener([weakAccount] {
        playTap();
        if (auto a = weakAccount.lock(); a && !a->destroyed()) a->_CreateAccount();
    });
    playOn.button->onClick.addPersistentListener([weakAccount] {
        playTap();
        if (auto a = weakAccount.lock(); a && !a->destroyed()) toolkit::_SafeLoadScene::LoadScene(a->DirectGameOrMenu);
    });
    skip.button->onClick.addPersistentListener([weakAccount] {
        playTap();
        if (auto a = weakAccount.lock(); a && !a->destroyed()) a->_SkipCreateAccount();
    });
}

}  // namespace app
