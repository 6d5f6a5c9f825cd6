#include "app/DemoScene.hpp"

#include "app/SceneKit.hpp"
#include "engine/ads/ad_overlay.hpp"
#include "engine/ads/interstitial_ad.hpp"
#include "engine/ads/mobile_ads.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/toggle.hpp"
#include "toolkit/ui/UIGradient.hpp"

namespace app {

using namespace engine;
using namespace app::kit;

namespace {

// Moves its object back and forth for as long as the scene runs.
class DemoSwing : public Behaviour {
public:
    void start() override {
        RectTransform* r = rectTransform();
        tweenAnchorPosX(*r, r->anchoredPosition().x + 300, 1.2f)
            .setEase("InOutSine")
            .setLoops(-1, LoopType::Yoyo);
    }
};

// Loads an interstitial through the local SDK and shows it as soon as it is ready.
class DemoShowAd : public Behaviour {
public:
    void start() override {
        Engine* e = &Engine::current();
        auto self = this->self<DemoShowAd>();
        // The callback only posts: ad_ is set by a task on the engine, where update reads it too.
        // self is tested when that task runs, as the component may be gone by then. The error of a
        // failed load is not kept; a null ad leaves update idle.
        ads::InterstitialAd::load("demo", {}, [e, self](std::shared_ptr<ads::InterstitialAd> ad, std::optional<ads::AdError>) {
            e->post([self, ad] {
                if (self) self->ad_ = ad;
            });
        });
    }
    void update() override {
        // Asked each frame because the ad turns up some time after start.
        if (ad_ && ad_->canShowAd()) ad_->show();
    }

private:
    std::shared_ptr<ads::InterstitialAd> ad_;
};

}  // namespace

void buildDemoScene(Scene&) {
    camera();
    auto root = canvas();

    auto bg = image(root, "Background", palette::background);
    fill(bg->gameObjectHandle());

    auto title = label(root, "Title",
                       "<b>Palavras da <color=#5B3F8C>Bíblia</color></b>\n<size=48><i>ação, coração, João, "
                       "señor, ÇÃÉ</i></size>",
                       84, palette::ink);
    placeInColumn(title->gameObjectHandle(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -80}, {-120, 300});

    auto card = image(root, "Gradient", Color::white(), roundedSprite());
    placeInColumn(card->gameObjectHandle(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -420}, {900, 260});
    auto gradient = card->gameObjectHandle()->addComponent<toolkit::UIGradient>();
    gradient->m_color1 = palette::primary;  // top
    gradient->m_color2 = palette::accent;   // bottom
    auto cardText = label(card->gameObjectHandle(), "Text", "Gradiente", 72, Color::white());
    fill(cardText->gameObjectHandle());

    auto mover = image(root, "Tweened", palette::accent, circleSprite());
    placeInColumn(mover->gameObjectHandle(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {-150, -800}, {140, 140});
    mover->gameObjectHandle()->addComponent<DemoSwing>();

    auto play = button(root, "Button", "Jogar");
    placeInColumn(play.go(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -1000}, {600, 160});

    // Toggle: a box with a check mark.
    auto toggleBox = image(root, "Toggle", palette::panel, roundedSprite());
    placeInColumn(toggleBox->gameObjectHandle(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {-300, -1200}, {120, 120});
    auto check = image(toggleBox->gameObjectHandle(), "Checkmark", palette::primary, roundedSprite());
    fill(check->gameObjectHandle(), 20, 20, 20, 20);
    auto toggle = toggleBox->gameObjectHandle()->addComponent<Toggle>();
    toggle->setTargetGraphic(toggleBox);
    toggle->setGraphic(check);
    toggle->setIsOnWithoutNotify(true);
    auto toggleLabel = label(root, "ToggleLabel", "Música", 56, palette::ink, TextAnchor::MiddleLeft);
    placeInColumn(toggleLabel->gameObjectHandle(), {0.5f, 1}, {0.5f, 1}, {0, 0.5f}, {-200, -1200}, {500, 120});

    // Dropdown with the three languages.
    auto ddImage = image(root, "Dropdown", palette::panel, roundedSprite());
    placeInColumn(ddImage->gameObjectHandle(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -1380}, {700, 130});
    auto caption = label(ddImage->gameObjectHandle(), "Label", "", 52, palette::ink);
    fill(caption->gameObjectHandle(), 30, 0, 30, 0);
    auto dd = ddImage->gameObjectHandle()->addComponent<Dropdown>();
    dd->setTargetGraphic(ddImage);
    dd->setCaptionText(caption);
    dd->addOptions(std::vector<std::string>{"Português", "English", "Español"});

    // Input field with a placeholder.
    auto fieldImage = image(root, "InputField", palette::panel, roundedSprite());
    placeInColumn(fieldImage->gameObjectHandle(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -1560}, {700, 130});
    auto placeholder = label(fieldImage->gameObjectHandle(), "Placeholder", "Seu nome", 52, palette::muted);
    fill(placeholder->gameObjectHandle(), 30, 0, 30, 0);
    auto fieldText = label(fieldImage->gameObjectHandle(), "Text", "", 52, palette::ink, TextAnchor::MiddleLeft);
    fill(fieldText->gameObjectHandle(), 30, 0, 30, 0);
    auto field = fieldImage->gameObjectHandle()->addComponent<InputField>();
    field->setTargetGraphic(fieldImage);
    field->setTextComponent(fieldText);
    field->setPlaceholder(placeholder);
    field->setText("João");
}

void buildDemoAdScene(Scene& scene) {
    buildDemoScene(scene);
    // The overlay goes in before the object that loads the ad, so it is there by the time an ad
    // can be shown.
    ads::AdOverlay::install();
    GameObject::create("AdShow")->addComponent<DemoShowAd>();
}

}  // namespace app
