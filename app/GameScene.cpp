#include "app/GameScene.hpp"

#include "app/LevelLayout.hpp"
#include "app/SceneCommon.hpp"
#include "app/SceneKit.hpp"
#include "app/StarBurst.hpp"
#include "app/art/GameArt.hpp"
#include "app/art/GameSounds.hpp"
#include "engine/ads/ad_overlay.hpp"
#include "engine/audio/countdown.hpp"
#include "engine/audio/feedback_player.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/core/template.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "game/wordsearch/WS_Cell.hpp"
#include "game/wordsearch/WS_DownWords.hpp"
#include "game/wordsearch/WS_Ins_Maze.hpp"
#include "game/wordsearch/WS_LevelManager.hpp"
#include "game/wordsearch/WS_SaveManager.hpp"
#include "game/wordsearch/WS_Sn_FinishTime.hpp"
#include "game/wordsearch/WS_StartManager.hpp"
#include "game/wordsearch/WS_WinManager.hpp"
#include "game/wordsearch/Ws_GameState_Manager.hpp"
#include "game/wordsearch/Ws_Tip.hpp"
#include "game/wordsearch/_LineController.hpp"
#include "game/wordsearch/_TouchController.hpp"
#include "toolkit/ads/AdMob_Interticial.hpp"
#include "toolkit/ads/AdMob_Rewarded.hpp"
#include "toolkit/ads/AdMob_Start.hpp"
#include "toolkit/ads/AdMob_TestShowAd.hpp"
#include "toolkit/ads/_FireBaseCheckHealth.hpp"
#include "toolkit/core/_Canvas.hpp"
#include "toolkit/core/_SafeLoadScene.hpp"
#include "toolkit/ui/Panel_Zoom.hpp"
#include "toolkit/ui/Panel_ZoomMaster.hpp"
#include "toolkit/ui/Sc_FlexibleGridLayout.hpp"

namespace app {

using namespace engine;
using namespace app::kit;
using namespace game;

namespace {

// World layer of the found-word lines and sparkles: above the board, below the panels.
constexpr int kLineLayer = 1;
constexpr int kPanelLayer = 2;

// Ten and more line colours, translucent so the letters stay readable.
const std::vector<Color>& lineColors() {
    // Built on the first call and kept, so the returned reference stays good. Each entry becomes a
    // line template of its own, in this order.
    static const std::vector<Color> c = {
        {0.93f, 0.33f, 0.31f, 0.5f}, {0.27f, 0.62f, 0.92f, 0.5f}, {0.36f, 0.75f, 0.38f, 0.5f},
        {0.97f, 0.66f, 0.18f, 0.5f}, {0.62f, 0.40f, 0.85f, 0.5f}, {0.12f, 0.74f, 0.72f, 0.5f},
        {0.95f, 0.45f, 0.70f, 0.5f}, {0.55f, 0.43f, 0.30f, 0.5f}, {0.47f, 0.60f, 0.20f, 0.5f},
        {0.30f, 0.38f, 0.80f, 0.5f}, {0.85f, 0.55f, 0.40f, 0.5f}, {0.40f, 0.70f, 0.85f, 0.5f},
    };
    return c;
}

// What the board copies for its squares. The letter starts empty and lies over the whole square;
// the collider and WS_Cell are both on the root, so a hit on the collider leads straight to the
// cell.
TemplateRef cellTemplate() {
    return makeTemplate("Cell", [](GameObject& root) {
        auto self = root.handle();
        auto img = root.addComponent<Image>();
        img->setSprite(art::GameArt::cell());
        img->setType(Image::Type::Sliced);
        img->setColor({0.97f, 0.93f, 0.84f, 1});
        auto letter = label(self, "Letter", "", 58, palette::ink);
        letter->setFontStyle(Text::FontStyle::Bold);
        fill(letter->gameObjectHandle());
        auto box = root.addComponent<BoxCollider2D>();
        // The grid layout decides a cell's size after the copy is made, so the collider follows
        // the rectangle instead of having a size of its own.
        box->setAutoSizeFromRect(true);
        auto cell = root.addComponent<WS_Cell>();
        cell->_PalavraMae = "";
    }, true);
}

TemplateRef wordTemplate() {
    return makeTemplate("Word", [](GameObject& root) {
        auto t = root.addComponent<Text>();
        t->setFontSize(46);
        t->setFontStyle(Text::FontStyle::Bold);
        t->setColor(palette::primary);
        t->setAlignment(TextAnchor::MiddleCenter);
        t->setRaycastTarget(false);
    }, true);
}

// Weakly: the layout's canvas holds the line controller that holds these templates.
TemplateRef lineTemplate(Color color, int index, std::weak_ptr<LevelLayout> layout) {
    return makeTemplate("Line" + std::to_string(index), [color, layout](GameObject& root) {
        auto line = root.addComponent<LineRenderer>();
        line->setUseWorldSpace(true);
        const auto l = layout.lock();
        // Times the controller's 0.4: most of a cell, at the board's scale.
        line->setWidth(2.0f * (l && !l->destroyed() ? l->boardScale() : 1.0f));
        line->setNumCapVertices(8);  // round ends cover the first and last letters
        line->setColor(color);
        line->setSortingLayer(kLineLayer);
        line->setPositions({{}, {}});
    });
}

TemplateRef starTemplate() {
    return makeTemplate("Star", [](GameObject& root) {
        auto sr = root.addComponent<SpriteRenderer>();
        sr->setSprite(art::GameArt::star());
        sr->setColor({1, 0.84f, 0.3f, 0.95f});
        sr->setSortingLayer(kLineLayer);
        // Stars share the lines' layer, so the order within it has to lift them over the lines,
        // which keep the default.
        sr->setSortingOrder(5);
        root.addComponent<StarBurst>();
    });
}

// A nested canvas drawn over the lines and sparkles.
void overlayLayer(const GameObjectHandle& go) {
    // Without the override a nested canvas is sorted with its parent, and the lines would be drawn
    // over the panel.
    auto c = go->addComponent<Canvas>();
    c->setOverrideSorting(true);
    c->setSortingLayer(kPanelLayer);
}

ButtonParts iconButton(const GameObjectHandle& parent, const std::string& name, const Sprite& icon, Color color) {
    // The empty caption leaves the button to its icon. The icon is inset 26 on each side, so a 130
    // button shows it at 78, and it ignores pointers so that presses reach the button.
    auto parts = button(parent, name, "", color);
    auto glyph = image(parts.go(), "Icon", Color::white(), icon);
    glyph->setRaycastTarget(false);
    fill(glyph->gameObjectHandle(), 26, 26, 26, 26);
    return parts;
}

}  // namespace

void buildGameScene(Scene&) {
    auto root = sceneRoot();
    ads::AdOverlay::install();  // kept across scenes, drawn above every scene canvas
    // The world keeps the reference width on narrow screens, as the canvas does: the lines and
    // stars keep their size against the cells.
    if (auto cam = Camera::main()) cam->setMinimumViewWidth(10.8f);
    auto layout = root->addComponent<LevelLayout>();

    // ---- header: pause, level number, countdown, hint
    auto header = node(root, "Header");
    auto pause = iconButton(header, "Pause", art::GameArt::pause(), palette::primary);
    place(pause.go(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {130, 130});
    auto levelCaption = label(header, "LevelCaption", tr("Nível"), 40, palette::muted);
    place(levelCaption->gameObjectHandle(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {160, 32}, {260, 60});
    levelCaption->setAlignment(TextAnchor::MiddleLeft);
    auto levelNumber = label(header, "LevelNumber", "", 76, palette::ink, TextAnchor::MiddleLeft);
    levelNumber->setFontStyle(Text::FontStyle::Bold);
    place(levelNumber->gameObjectHandle(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {160, -28}, {260, 90});
    auto clockIcon = image(header, "Clock", palette::accent, art::GameArt::clock());
    place(clockIcon->gameObjectHandle(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-420, 0}, {96, 96});
    auto timeLabel = label(header, "Time", "", 64, palette::ink, TextAnchor::MiddleLeft);
    timeLabel->setFontStyle(Text::FontStyle::Bold);
    place(timeLabel->gameObjectHandle(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-170, 0}, {240, 100});
    auto hint = iconButton(header, "Hint", art::GameArt::hint(), palette::accent);
    place(hint.go(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {130, 130});

    // ---- the letters being selected
    auto title = label(root, "Selection", "", 64, palette::primary);
    title->setFontStyle(Text::FontStyle::Bold);

    // ---- the board
    auto frame = image(root, "BoardFrame", palette::panel, art::GameArt::panel());
    frame->setType(Image::Type::Sliced);
    auto maze = node(frame->gameObjectHandle(), "Maze");
    auto grid = maze->addComponent<toolkit::Sc_FlexibleGridLayout>();
    grid->_FitType = toolkit::Sc_FlexibleGridLayout::FitType::FixedColumns;
    grid->_Columns = kBoardColumns;
    grid->_FitX = true;
    grid->_FitY = true;

    // ---- the word list
    auto words = node(root, "Words");
    auto wordGrid = words->addComponent<GridLayoutGroup>();
    wordGrid->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);

    // ---- lines and sparkles (world drawables; their parents only group them)
    auto lines = node(root, "Lines");
    auto sparkles = node(root, "Sparkles");
    auto starSound = node(root, "StarSound");
    auto starPlayer = starSound->addComponent<FeedbackPlayer>();
    starPlayer->addFeedback<SoundFeedback>(art::GameSounds::starChime(), AudioTrack::Sfx, 0.8f);
    layout->header = header;
    layout->selection = title->gameObjectHandle();
    layout->frame = frame->gameObjectHandle();
    layout->maze = maze;
    layout->words = words;
    layout->lines = lines;
    layout->sparkles = sparkles;

    // ---- the level countdown (registered on the canvas for the in-menu state)
    auto countdownGo = node(root, "Countdown");
    auto countdown = countdownGo->addComponent<Countdown>();
    countdown->countdownFrom = kLevelSeconds;
    countdown->countdownTo = 0;
    countdown->autoStart = true;
    countdown->labelWriter = [timeLabel](const std::string& s) {
        if (timeLabel) timeLabel->setText(s);
    };

    // ---- pause panel
    auto pausePanel = image(root, "PausePanel", palette::shade);
    fill(pausePanel->gameObjectHandle());
    overlayLayer(pausePanel->gameObjectHandle());
    auto pauseCard = image(pausePanel->gameObjectHandle(), "Card", palette::panel, art::GameArt::panel());
    pauseCard->setType(Image::Type::Sliced);
    at(pauseCard->gameObjectHandle(), {0.5f, 0.5f}, {820, 640});
    auto pauseTitle = label(pauseCard->gameObjectHandle(), "Title", tr("Pausado"), 84, palette::ink);
    pauseTitle->setFontStyle(Text::FontStyle::Bold);
    place(pauseTitle->gameObjectHandle(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {0, 120});
    auto resume = button(pauseCard->gameObjectHandle(), "Resume", tr("Continuar"));
    at(resume.go(), {0.5f, 0.5f}, {600, 150}, {0, -20});
    auto toMenu = button(pauseCard->gameObjectHandle(), "Menu", tr("Voltar ao menu"), palette::accent);
    at(toMenu.go(), {0.5f, 0}, {600, 150}, {0, 130});
    pausePanel->gameObjectHandle()->setActive(false);

    // ---- the win panel group
    auto win = image(root, "WinGame", palette::shade);
    fill(win->gameObjectHandle());
    overlayLayer(win->gameObjectHandle());
    win->gameObjectHandle()->addComponent<CanvasGroup>();
    win->gameObjectHandle()->addComponent<toolkit::Panel_Zoom>()->duration = 0.4f;
    auto winMaster = win->gameObjectHandle()->addComponent<toolkit::Panel_ZoomMaster>();
    winMaster->ID = "WinGame";
    auto winCard = image(win->gameObjectHandle(), "Card", palette::panel, art::GameArt::panel());
    winCard->setType(Image::Type::Sliced);
    at(winCard->gameObjectHandle(), {0.5f, 0.5f}, {960, 1400});
    winCard->gameObjectHandle()->addComponent<CanvasGroup>();
    winCard->gameObjectHandle()->addComponent<toolkit::Panel_Zoom>()->duration = 0.5f;
    auto trophy = image(winCard->gameObjectHandle(), "Trophy", palette::accent, art::GameArt::trophy());
    place(trophy->gameObjectHandle(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -50}, {200, 200});
    auto endText = label(winCard->gameObjectHandle(), "EndText", "", 150, palette::ink);
    endText->setAutoSize(true);
    endText->setAutoSizeRange(12, 150);
    place(endText->gameObjectHandle(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 40}, {-120, -640});
    auto next = button(winCard->gameObjectHandle(), "Next", tr("Próximo nível"));
    at(next.go(), {0.5f, 0}, {640, 150}, {0, 260});
    auto winMenu = button(winCard->gameObjectHandle(), "Menu", tr("Menu"), palette::accent);
    at(winMenu.go(), {0.5f, 0}, {640, 150}, {0, 90});

    auto blackScreen = curtain(root);
    soundRegistry(root);

    // ---- managers
    auto managers = GameObject::create("Managers");
    auto level = managers->addComponent<WS_LevelManager>();
    level->_X = kBoardRows;
    level->_Y = kBoardColumns;
    managers->addComponent<WS_StartManager>()->TP_LevelLoad = levelNumber;
    managers->addComponent<WS_SaveManager>();
    auto winManager = managers->addComponent<WS_WinManager>();
    winManager->TP_EndGameText = endText;
    auto finish = managers->addComponent<WS_Sn_FinishTime>();
    finish->IM_clock = clockIcon;
    finish->Countdown = countdown;
    // Weakly: the finish handler holds the countdown, a strong capture would close a cycle.
    countdown->onCountdownEnd.addPersistentListener([w = std::weak_ptr(finish.shared())] {
        if (auto f = w.lock(); f && !f->destroyed()) f->_TimeFinished();
    });
    auto words2 = managers->addComponent<WS_DownWords>();
    words2->Pn_DownWord = words->transform().self<Transform>();
    words2->Pb_Word = wordTemplate();

    auto boardGo = GameObject::create("Board");
    auto board = boardGo->addComponent<WS_Ins_Maze>();
    board->_Pn_Maze = maze;
    board->_TP_Title = title;
    board->_PB_Cell = cellTemplate();
    board->_FxStarsParent = sparkles->transform().self<Transform>();
    board->_FX_Stars = starTemplate();
    board->_SFX_Stars = starPlayer;

    auto lineGo = GameObject::create("LineController", lines);
    auto lineController = lineGo->addComponent<_LineController>();
    int i = 0;
    for (auto& c : lineColors()) lineController->Pb_Line.push_back(lineTemplate(c, i++, layout.shared()));
    auto touch = managers->addComponent<_TouchController>();
    auto states = managers->addComponent<Ws_GameState_Manager>();
    states->Touch = touch;
    auto tip = managers->addComponent<Ws_Tip>();
    tip->MazeFather = maze;

    auto adsGo = GameObject::create("Ads");
    adsGo->addComponent<toolkit::AdMob_Start>();
    adsGo->addComponent<toolkit::AdMob_Interticial>();
    adsGo->addComponent<toolkit::AdMob_Rewarded>();
    adsGo->addComponent<toolkit::AdMob_TestShowAd>();
    adsGo->addComponent<toolkit::_FireBaseCheckHealth>();

    // ---- buttons
    // The panel weakly: its own resume button holds this listener, a strong capture would
    // keep the panel alive past its scene.
    const std::weak_ptr<GameObject> pauseGo = pausePanel->gameObjectHandle().shared();
    pause.button->onClick.addPersistentListener([states, pauseGo] {
        states->_ChangeState("InMenu");
        if (auto p = pauseGo.lock(); p && !p->destroyed()) p->setActive(true);
    });
    resume.button->onClick.addPersistentListener([states, pauseGo] {
        if (auto p = pauseGo.lock(); p && !p->destroyed()) p->setActive(false);
        states->_ChangeState("Playing");
    });
    toMenu.button->onClick.addPersistentListener([] { toolkit::_SafeLoadScene::LoadScene("Menu"); });
    hint.button->onClick.addPersistentListener([tip] { tip->_TipFade(); });
    next.button->onClick.addPersistentListener([winManager] {
        winManager->_NextLevel();
        toolkit::_SafeLoadScene::LoadScene(kGameScene);
    });
    winMenu.button->onClick.addPersistentListener([] { toolkit::_SafeLoadScene::LoadScene("Menu"); });
    (void)blackScreen;
}

}  // namespace app
