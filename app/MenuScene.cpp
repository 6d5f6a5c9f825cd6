#include "app/MenuScene.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "app/GameScene.hpp"
#include "app/SceneCommon.hpp"
#include "app/SceneKit.hpp"
#include "app/art/GameArt.hpp"
#include "app/art/GameSounds.hpp"
#include "engine/audio/feedback_player.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/core/template.hpp"
#include "engine/services/localization.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/toggle.hpp"
#include "game/frontend/Menu_FraseDoDia.hpp"
#include "game/frontend/Menu_LevelButton.hpp"
#include "game/frontend/Menu_LevelManager.hpp"
#include "game/frontend/Menu_StartManager.hpp"
#include "game/frontend/Sm_Save.hpp"
#include "toolkit/core/_AudioData.hpp"
#include "toolkit/core/_Canvas.hpp"
#include "toolkit/core/_SafeLoadScene.hpp"
#include "toolkit/ui/_MyI2TPDropDown.hpp"

namespace app {

using namespace engine;
using namespace app::kit;

namespace {

constexpr Color kLocked{0.66f, 0.61f, 0.55f, 1};
constexpr Color kSwitchOff{0.64f, 0.60f, 0.55f, 1};
constexpr Color kChip{0.93f, 0.88f, 0.78f, 1};
constexpr float kLevelCell = 160;
constexpr float kLevelGap = 22;
constexpr int kLevelRows = 3;               // rows shown on a 1080 x 1920 screen
constexpr float kLevelsTop = 1012;          // canvas units from the top of the screen to the list
constexpr float kLevelsBelow = 320;         // from the list's bottom to the screen's, at 1920 high
constexpr float kLevelsFrame = 42;          // the list's height less its rows of cell and gap

// Names each level button "Level NN" by its place among the level manager's children, so
// scripts and dumps can tell the copies of the template apart.
class LevelButtonName : public Behaviour {
public:
    // The sibling index counts from 0, so the first button becomes "Level 01" and the tenth "Level
    // 10"; from the hundredth on the name simply grows to three digits. The name is set once, in
    // awake, so moving a button later does not rename it.
    void awake() override {
        char name[32];
        std::snprintf(name, sizeof name, "Level %02d", gameObject().siblingIndex() + 1);
        gameObject().setName(name);
    }
};

// The level button: the locked look is the template's own (padlock shown, marks hidden); the
// button component shows the current and won states.
TemplateRef levelTemplate() {
    return makeTemplate("Level", [](GameObject& root) {
        auto self = root.handle();
        auto background = root.addComponent<Image>();
        background->setSprite(art::GameArt::cell());
        background->setType(Image::Type::Sliced);
        background->setColor(kLocked);
        auto button = root.addComponent<Button>();
        button->setTargetGraphic(background);

        auto number = label(self, "Number", "", 68, Color::white());
        number->setFontStyle(Text::FontStyle::Bold);
        // In a 160-unit cell these insets leave a box 96 high for the number, raised by 56 to make
        // room for the icons along the bottom.
        fill(number->gameObjectHandle(), 0, 56, 0, 8);
        // The padlock sits in the middle of the icon row, over the inner halves of the two marks,
        // so it and they are meant to be shown in turn and not together.
        auto lock = image(self, "Lock", {1, 1, 1, 0.9f}, art::GameArt::lock());
        lock->setRaycastTarget(false);
        at(lock->gameObjectHandle(), {0.5f, 0}, {50, 50}, {0, 38});
        auto trophy = image(self, "Trophy", Color::white(), art::GameArt::trophy());
        trophy->setRaycastTarget(false);
        trophy->setEnabled(false);
        // The marks are 50 wide and centred 30 to either side of the middle: the trophy spans -55
        // to -5 and the clock 5 to 55, leaving a gap of 10.
        at(trophy->gameObjectHandle(), {0.5f, 0}, {50, 50}, {-30, 38});
        // Dim until the clock is earned; the button whitens it then.
        auto clock = image(self, "Clock", {1, 1, 1, 0.35f}, art::GameArt::clock());
        clock->setRaycastTarget(false);
        clock->setEnabled(false);
        at(clock->gameObjectHandle(), {0.5f, 0}, {50, 50}, {30, 38});

        // Added after the parts, since it is given their handles. The accent colour goes to the
        // current level and the primary colour to a won one, while the locked colour is only the
        // background's starting value.
        auto level = root.addComponent<game::Menu_LevelButton>();
        level->ColorActual = palette::accent;
        level->ColorPassed = palette::primary;
        level->Lock = lock;
        level->TrophyIcon = trophy;
        level->Clock = clock;
        level->_TP_Level = number;
        level->_OnClick.addPersistentListener(playTap);
        root.addComponent<LevelButtonName>();
    }, true);
}

float levelsHeight(int rows) { return kLevelsFrame + static_cast<float>(rows) * (kLevelCell + kLevelGap); }

// The level list takes the height a taller screen adds, in whole rows, so that no row is shown
// cut through and the play button stays where it is; it never drops below three rows. Sized again
// whenever the canvas is fitted to a new screen size, so it follows a resize at once.
class LevelRows : public Behaviour {
public:
    void awake() override {
        auto canvas = getComponentInParent<Canvas>();
        if (!canvas) return;
        // Weakly: the canvas's event must not keep the list it holds alive.
        std::weak_ptr<LevelRows> self = this->self<LevelRows>().shared();
        canvas->rootCanvas()->refitted.addListener(this->self<LevelRows>().shared(), [self] {
            if (auto l = self.lock(); l && !l->destroyed()) l->fit();
        });
    }
    void start() override { fit(); }

private:
    void fit() {
        auto* rt = gameObject().rectTransform();
        auto canvas = getComponentInParent<Canvas>();
        if (!rt || !canvas || !(canvas->scaleFactor() > 0)) return;
        const float height = canvas->view().pixelSize.y / canvas->scaleFactor();
        if (height == lastHeight_) return;
        lastHeight_ = height;
        const float room = height - kLevelsTop - kLevelsBelow - kLevelsFrame;
        const int rows = std::max(kLevelRows, static_cast<int>(std::floor(room / (kLevelCell + kLevelGap) + 1e-3f)));
        rt->setSizeDelta({rt->sizeDelta().x, levelsHeight(rows)});
    }
    float lastHeight_ = -1;
};

// A capsule switch: grey while off, purple (its check graphic) while on.
Handle<Toggle> soundSwitch(const GameObjectHandle& parent, const std::string& name, const std::string& caption,
                           const Sprite& icon, float x, float width) {
    // The base is the toggle's target graphic and the only part left to take presses; the check
    // graphic, icon and caption are switched off as raycast targets so that they don't get in its
    // way. The x offset runs from the parent's left edge to the switch's left edge.
    auto base = image(parent, name, kSwitchOff, art::GameArt::pill());
    place(base->gameObjectHandle(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {x, 0}, {width, 130});
    auto go = base->gameObjectHandle();
    // Covers the whole base, so showing or hiding this one graphic recolours the entire switch. It
    // is created before the icon and caption so that they are drawn over it.
    auto on = image(go, "Checkmark", palette::primary, art::GameArt::pill());
    on->setRaycastTarget(false);
    fill(on->gameObjectHandle());
    auto glyph = image(go, "Icon", Color::white(), icon);
    glyph->setRaycastTarget(false);
    place(glyph->gameObjectHandle(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {30, 0}, {72, 72});
    auto text = label(go, "Label", caption, 46, Color::white(), TextAnchor::MiddleLeft);
    text->setFontStyle(Text::FontStyle::Bold);
    // Must follow the font size set by label, because that size becomes the upper limit: the
    // caption shrinks from 46 down to 26 at the least.
    oneLine(text, 26);
    // The icon ends at 30 + 72 = 102, so the caption starts 10 units after it. In a switch 290
    // wide that leaves 156 units for the text.
    fill(text->gameObjectHandle(), 112, 0, 22, 0);
    auto toggle = go->addComponent<Toggle>();
    toggle->setTargetGraphic(base);
    toggle->setGraphic(on);
    return toggle;
}

// One header counter: icon, caption and the "count/levels" label.
Handle<Text> counterChip(const GameObjectHandle& parent, const std::string& name, const std::string& caption,
                         const Sprite& icon, Color iconColor, Vec2 anchor) {
    // The chip hangs from a point on the parent's bottom edge. In the 1000-wide header the anchors
    // 0.27 and 0.73 put the centres at 270 and 730, so the chips span 50 to 490 and 510 to 950.
    auto chip = image(parent, name, kChip, art::GameArt::pill());
    place(chip->gameObjectHandle(), anchor, anchor, {0.5f, 0}, {0, 34}, {440, 124});
    auto go = chip->gameObjectHandle();
    auto glyph = image(go, "Icon", iconColor, icon);
    glyph->setRaycastTarget(false);
    place(glyph->gameObjectHandle(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {28, 0}, {84, 84});
    auto title = label(go, "Caption", caption, 34, palette::muted, TextAnchor::MiddleLeft);
    oneLine(title, 20);
    // The anchors stretch across the chip, so -150 is taken off its width: 440 - 150 = 290, from
    // 130 to 420, which leaves 20 units free at the right. The count below uses the same span.
    place(title->gameObjectHandle(), {0, 1}, {1, 1}, {0, 1}, {130, -14}, {-150, 44});
    auto count = label(go, "Count", "", 58, palette::ink, TextAnchor::MiddleLeft);
    count->setFontStyle(Text::FontStyle::Bold);
    place(count->gameObjectHandle(), {0, 0}, {1, 0}, {0, 0}, {130, 10}, {-150, 66});
    return count;
}

}  // namespace

void buildMenuScene(Scene&) {
    auto root = sceneRoot();

    // ---- switches and language, at the top: the dropdown's list opens downwards
    auto settings = node(root, "Settings");
    place(settings, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -40}, {1000, 130});
    auto music = soundSwitch(settings, "Music", tr("Música"), art::GameArt::music(), 0, 290);
    auto effects = soundSwitch(settings, "Effects", tr("Efeitos"), art::GameArt::speaker(), 310, 290);

    auto langBase = image(settings, "Language", palette::panel, art::GameArt::pill());
    place(langBase->gameObjectHandle(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {380, 130});
    auto langGo = langBase->gameObjectHandle();
    auto globe = image(langGo, "Icon", palette::primary, art::GameArt::globe());
    globe->setRaycastTarget(false);
    place(globe->gameObjectHandle(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {26, 0}, {76, 76});
    auto langCaption = label(langGo, "Caption", tr("Idioma"), 30, palette::muted, TextAnchor::MiddleLeft);
    oneLine(langCaption, 20);
    place(langCaption->gameObjectHandle(), {0, 1}, {1, 1}, {0, 1}, {112, -16}, {-176, 40});
    auto langLabel = label(langGo, "Label", "", 44, palette::ink, TextAnchor::MiddleLeft);
    langLabel->setFontStyle(Text::FontStyle::Bold);
    oneLine(langLabel, 24);
    place(langLabel->gameObjectHandle(), {0, 0}, {1, 0}, {0, 0}, {112, 14}, {-176, 64});
    // A back arrow turned to point down: the list opens below.
    auto arrow = image(langGo, "Arrow", palette::muted, art::GameArt::back());
    arrow->setRaycastTarget(false);
    place(arrow->gameObjectHandle(), {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-42, 0}, {44, 44});
    arrow->gameObjectHandle()->transform().setLocalRotation(90);
    auto dropdown = langGo->addComponent<Dropdown>();
    dropdown->setTargetGraphic(langBase);
    dropdown->setCaptionText(langLabel);
    dropdown->setItemHeight(112);
    // The open list stands out from the cards it covers.
    dropdown->listColor = palette::primary;
    dropdown->itemColor = palette::primary;
    dropdown->selectedItemColor = {0.26f, 0.17f, 0.42f, 1};
    dropdown->itemTextColor = Color::white();
    auto language = langGo->addComponent<toolkit::_MyI2TPDropDown>();
    language->ID = "Language";
    // Rebuilding the scene puts every text, the phrase and the level count in the new language.
    language->OnChangeLanguage.addPersistentListener([] { toolkit::_SafeLoadScene::LoadScene(kMenuScene); });

    // ---- header: greeting, name, trophies and clocks
    auto header = image(root, "Header", palette::panel, art::GameArt::panel());
    place(header->gameObjectHandle(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -200}, {1000, 340});
    auto headerGo = header->gameObjectHandle();
    auto greeting = label(headerGo, "Greeting", tr("Bem-vindo"), 44, palette::muted, TextAnchor::MiddleLeft);
    oneLine(greeting, 24);
    place(greeting->gameObjectHandle(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -28}, {-100, 56});
    auto name = label(headerGo, "Name", "", 84, palette::primary, TextAnchor::MiddleLeft);
    name->setFontStyle(Text::FontStyle::Bold);
    oneLine(name, 40);
    place(name->gameObjectHandle(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -84}, {-100, 100});
    auto trophies = counterChip(headerGo, "Trophies", tr("Troféus"), art::GameArt::trophy(), palette::accent, {0.27f, 0});
    auto clocks = counterChip(headerGo, "Clocks", tr("Relógios"), art::GameArt::clock(), palette::primary, {0.73f, 0});

    // ---- phrase of the day
    auto phrase = image(root, "Phrase", palette::panel, art::GameArt::panel());
    place(phrase->gameObjectHandle(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -570}, {1000, 340});
    auto phraseBar = image(phrase->gameObjectHandle(), "Accent", palette::accent);
    phraseBar->setRaycastTarget(false);
    place(phraseBar->gameObjectHandle(), {0, 0}, {0, 1}, {0, 0.5f}, {36, 0}, {8, -110});
    auto phraseText = label(phrase->gameObjectHandle(), "Text", "", 150, palette::ink);
    phraseText->setAutoSize(true);
    phraseText->setAutoSizeRange(12, 150);
    phraseText->setLineSpacing(1.05f);
    fill(phraseText->gameObjectHandle(), 60, 26, 40, 26);
    phrase->gameObjectHandle()->addComponent<game::Menu_FraseDoDia>();

    // ---- levels: a vertical scroll of a five-column grid
    auto levelsTitle = label(root, "LevelsTitle", tr("Níveis"), 56, palette::ink, TextAnchor::MiddleLeft);
    levelsTitle->setFontStyle(Text::FontStyle::Bold);
    oneLine(levelsTitle, 32);
    place(levelsTitle->gameObjectHandle(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -932}, {960, 70});
    auto levels = image(root, "Levels", palette::panel, art::GameArt::panel());
    // The viewport ends in the gap below the third row: no row is shown cut through.
    place(levels->gameObjectHandle(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -kLevelsTop},
          {1000, levelsHeight(kLevelRows)});
    levels->gameObjectHandle()->addComponent<LevelRows>();
    auto viewport = node(levels->gameObjectHandle(), "Viewport");
    fill(viewport, 16, 16, 16, 16);
    viewport->addComponent<RectMask2D>();
    auto content = node(viewport, "Content");
    place(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto grid = content->addComponent<GridLayoutGroup>();
    grid->setCellSize({kLevelCell, kLevelCell});
    grid->setSpacing({kLevelGap, kLevelGap});
    grid->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->setConstraintCount(5);
    grid->setChildAlignment(TextAnchor::UpperCenter);
    grid->setPadding({0, 0, 18, 20});
    content->addComponent<ContentSizeFitter>()->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto scroll = levels->gameObjectHandle()->addComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->setViewport(viewport->transform().self<RectTransform>());
    scroll->setContent(content->transform().self<RectTransform>());
    auto levelManager = content->addComponent<game::Menu_LevelManager>();
    levelManager->Pb_BTLevel = levelTemplate();
    levelManager->_Levelname = kGameScene;

    // ---- play
    auto play = button(root, "Play", tr("Jogar"), palette::primary, Color::white(), 72);
    play.image->setSprite(art::GameArt::pill());
    play.image->setType(Image::Type::Sliced);
    play.text->setFontStyle(Text::FontStyle::Bold);
    oneLine(play.text, 36);
    fill(play.text->gameObjectHandle(), 150, 0, 150, 0);
    auto playIcon = image(play.go(), "Icon", Color::white(), art::GameArt::play());
    playIcon->setRaycastTarget(false);
    place(playIcon->gameObjectHandle(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {70, 0}, {88, 88});
    place(play.go(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 200}, {700, 170});

    // ---- sounds: the registry reports the stored switches, which the toggles then show
    auto sounds = soundRegistry(root);
    auto tap = node(sounds, "Tap");
    tap->addComponent<FeedbackPlayer>()->addFeedback<SoundFeedback>(art::GameSounds::tap(), AudioTrack::Sfx, 0.7f);
    auto audio = sounds->getComponent<toolkit::_AudioData>();
    // Weakly both ways: the registry and the toggles belong to the same scene.
    std::weak_ptr<Toggle> weakMusic = music.shared(), weakEffects = effects.shared();
    audio->OnGetMusicToggle.addPersistentListener([weakMusic](bool on) {
        if (auto t = weakMusic.lock(); t && !t->destroyed()) t->setIsOnWithoutNotify(on);
    });
    audio->OnGetSFXToggle.addPersistentListener([weakEffects](bool on) {
        if (auto t = weakEffects.lock(); t && !t->destroyed()) t->setIsOnWithoutNotify(on);
    });
    std::weak_ptr<toolkit::_AudioData> weakAudio = audio.shared();
    music->onValueChanged.addPersistentListener([weakAudio](bool on) {
        if (auto a = weakAudio.lock(); a && !a->destroyed()) a->_SetMusicBool(on);
        playTap();
    });
    effects->onValueChanged.addPersistentListener([weakAudio](bool on) {
        if (auto a = weakAudio.lock(); a && !a->destroyed()) a->_SetSFXBool(on);
        playTap();
    });

    curtain(root);

    // ---- managers
    auto managers = GameObject::create("Managers");
    managers->addComponent<game::Sm_Save>();
    auto start = managers->addComponent<game::Menu_StartManager>();
    start->TP_TrophiesNumber = trophies;
    start->TP_ClockiesNumber = clocks;
    start->_TPNameSettings = name;

    std::weak_ptr<game::Menu_LevelManager> weakLevels = levelManager.shared();
    play.button->onClick.addPersistentListener([weakLevels] {
        playTap();
        if (auto l = weakLevels.lock(); l && !l->destroyed()) l->_LoadActualScene();
    });
}

}  // namespace app
