#include "engine/ads/ad_overlay.hpp"

#include "engine/ads/mobile_ads.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace engine::ads {

namespace {
// With zero size delta and offset, the anchors alone fix the edges, so the object fills that
// fraction of its parent. The card's 0.08 to 0.92 by 0.3 to 0.7 gives 84% of the panel's width and
// 40% of its height.
Handle<GameObject> box(const Handle<GameObject>& parent, const char* name, Vec2 aMin, Vec2 aMax) {
    auto go = GameObject::createUI(name, parent);
    auto* rt = go->rectTransform();
    rt->setAnchors(aMin, aMax);
    rt->setSizeDelta({0, 0});
    rt->setAnchoredPosition({0, 0});
    return go;
}
}  // namespace

void AdOverlay::install() {
    Engine& e = Engine::current();
    if (e.persistentScene().find("AdOverlay")) return;
    auto root = GameObject::createUI("AdOverlay");
    e.dontDestroyOnLoad(*root);
    auto canvas = root->addComponent<Canvas>();
    canvas->setSortingLayer(100);  // above every scene canvas
    auto scaler = root->addComponent<CanvasScaler>();
    scaler->setReferenceResolution({1080, 1920});
    scaler->setScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    root->addComponent<AdOverlay>()->build();
}

void AdOverlay::build() {
    auto root = gameObjectHandle();
    panel_ = box(root, "TestAd", {0, 0}, {1, 1});
    panel_->addComponent<Image>()->setColor({0.08f, 0.09f, 0.12f, 0.96f});  // takes the clicks meant below

    // A fixed card in the middle: at any window shape it keeps the proportions it has on a
    // 1080 x 1920 screen instead of stretching with the window.
    auto card = box(panel_, "Card", {0.5f, 0.5f}, {0.5f, 0.5f});
    card->rectTransform()->setSizeDelta({0.84f * 1080, 0.4f * 1920});
    auto cardImage = card->addComponent<Image>();
    cardImage->setColor({0.98f, 0.98f, 1, 1});
    cardImage->setSprite(sprites::roundedRect(96, 96, 28));
    cardImage->setType(Image::Type::Sliced);

    auto title = box(card, "Title", {0.05f, 0.55f}, {0.95f, 0.9f});
    auto t = title->addComponent<Text>();
    t->setText("<b>Test Ad</b>");
    t->setFontSize(90);
    t->setColor({0.15f, 0.15f, 0.2f, 1});
    t->setAlignment(TextAnchor::MiddleCenter);
    auto body = box(card, "Body", {0.05f, 0.1f}, {0.95f, 0.55f});
    auto b = body->addComponent<Text>();
    b->setText("This is a test advertisement.\nTap \xC3\x97 to close it.");
    b->setFontSize(48);
    b->setColor({0.35f, 0.35f, 0.4f, 1});
    b->setAlignment(TextAnchor::MiddleCenter);

    auto close = GameObject::createUI("Close", panel_);
    auto* rt = close->rectTransform();
    rt->setAnchors({1, 1}, {1, 1});
    rt->setPivot({1, 1});
    rt->setAnchoredPosition({-40, -60});
    rt->setSizeDelta({140, 140});
    auto closeImage = close->addComponent<Image>();
    closeImage->setColor({1, 1, 1, 0.9f});
    closeImage->setSprite(sprites::circle(128));
    auto button = close->addComponent<Button>();
    button->setTargetGraphic(closeImage);
    button->onClick.addListener([] {
        if (auto* sdk = MobileAds::find()) sdk->closeShownAd();
    });
    auto x = box(close, "X", {0, 0}, {1, 1});
    auto xt = x->addComponent<Text>();
    xt->setText("\xC3\x97");
    xt->setFontSize(96);
    xt->setColor({0.1f, 0.1f, 0.1f, 1});
    xt->setAlignment(TextAnchor::MiddleCenter);
    xt->setRaycastTarget(false);
    panel_->setActive(false);
}

void AdOverlay::update() {
    auto* sdk = MobileAds::find();
    bool showing = sdk && sdk->isShowing();
    if (showing == shown_ || !panel_) return;
    shown_ = showing;
    panel_->setActive(showing);
}

}  // namespace engine::ads
