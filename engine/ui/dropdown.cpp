/*
 * Keeps an option index in step with a caption and builds the pop-up list anew at each opening.
 * Changes to options, value or caption end in refreshShownValue(). show() creates a blocker and a
 * list under the root canvas, and their buttons call back into hide() and pick(). A live list
 * handle is what counts as expanded, so closing by click, by pick, by disabling or by destruction
 * goes through hide().
 */
#include "engine/ui/dropdown.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace engine {
namespace {
// Above the canvas the dropdown sits on, like a pop-up.
constexpr int kListOrder = 30000;
constexpr float kLabelLeft = 20, kLabelRight = 10;
}  // namespace

void Dropdown::setOptions(std::vector<OptionData> options) {
    options_ = std::move(options);
    refreshShownValue();
}

void Dropdown::addOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options_.push_back({t, std::nullopt});
    refreshShownValue();
}

void Dropdown::addOptions(std::vector<OptionData> options) {
    for (auto& o : options) options_.push_back(std::move(o));
    refreshShownValue();
}

void Dropdown::clearOptions() {
    options_.clear();
    value_ = 0;
    refreshShownValue();
}

void Dropdown::setCaptionText(Handle<Text> t) {
    caption_ = std::move(t);
    refreshShownValue();
}

void Dropdown::setCaptionImage(Handle<Image> i) {
    captionImage_ = std::move(i);
    refreshShownValue();
}

void Dropdown::set(int v, bool notify) {
    const int n = static_cast<int>(options_.size());
    // With three options, 7 becomes 2 and -1 becomes 0. No options is a case of its own, because
    // std::clamp needs an upper bound that is not below the lower one.
    const int clamped = n == 0 ? 0 : std::clamp(v, 0, n - 1);
    // The comparison uses the clamped value: asking for 7 while the last of three options (2) is
    // current raises no event, but still refreshes the caption.
    if (clamped == value_) {
        refreshShownValue();
        return;
    }
    value_ = clamped;
    refreshShownValue();
    if (notify) onValueChanged.invoke(value_);
}

void Dropdown::refreshShownValue() {
    const bool has = value_ >= 0 && value_ < static_cast<int>(options_.size());
    if (caption_) caption_->setText(has ? options_[static_cast<std::size_t>(value_)].text : std::string());
    if (captionImage_) {
        captionImage_->setSprite(has ? options_[static_cast<std::size_t>(value_)].image : std::nullopt);
        captionImage_->setEnabled(has && options_[static_cast<std::size_t>(value_)].image.has_value());
    }
}

void Dropdown::onPointerClick(const PointerEventData&) {
    if (isExpanded()) {
        hide();
        return;
    }
    show();
}

void Dropdown::show() {
    if (!isActiveAndEnabled() || !isInteractable() || isExpanded()) return;
    auto canvas = gameObject().getComponentInParent<Canvas>();
    RectTransform* own = rectTransform();
    if (!canvas || !own) return;
    auto root = canvas->rootCanvas();
    GameObject& rootObject = root->gameObject();
    RectTransform* rootRect = rootObject.rectTransform();
    if (!rootRect) return;
    const int baseOrder = root->sortingOrder();
    // The button callbacks test this handle before they call back, so a click that comes after the
    // dropdown has gone does nothing.
    auto weakSelf = self<Dropdown>();

    blocker_ = GameObject::createUI("Blocker", rootObject.handle());
    blocker_->rectTransform()->stretchToParent();
    auto blockerCanvas = blocker_->addComponent<Canvas>();
    blockerCanvas->setOverrideSorting(true);
    blockerCanvas->setSortingLayer(root->sortingLayer());
    // One step under the list: with a root order of 5 the blocker gets 30004 and the list 30005,
    // so taps on items reach the list and taps beside it reach the blocker.
    blockerCanvas->setSortingOrder(baseOrder + kListOrder - 1);
    // Invisible, but it gives raycasts a graphic to hit, without which the button would get no
    // taps.
    blocker_->addComponent<Image>()->setColor(Color::clear());
    blocker_->addComponent<Button>()->onClick.addListener(shared_from_this(), [weakSelf] {
        if (weakSelf) weakSelf->hide();
    });

    // The list hangs below the dropdown, as wide as it is.
    const Rect r = own->rect();
    // The bottom corners go through world space into the root's local space, so the list lines up
    // even when the dropdown sits under moved or scaled parents.
    const Vec2 bl = rootRect->inverseTransformPoint(own->transformPoint({r.xMin(), r.yMin()}));
    const Vec2 br = rootRect->inverseTransformPoint(own->transformPoint({r.xMax(), r.yMin()}));
    const float h = itemHeight_ > 0 ? itemHeight_ : r.height;
    const float width = br.x - bl.x;
    const int n = static_cast<int>(options_.size());

    list_ = GameObject::createUI("Dropdown List", rootObject.handle());
    RectTransform* lr = list_->rectTransform();
    lr->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    lr->setPivot({0, 1});
    lr->setSizeDelta({width, h * static_cast<float>(n)});
    // Anchored positions count from the anchor, here the root's centre, hence the subtraction.
    // With the pivot at the top left, the list's top left corner lands on the dropdown's bottom
    // left.
    lr->setAnchoredPosition(bl - rootRect->rect().center());
    auto listCanvas = list_->addComponent<Canvas>();
    listCanvas->setOverrideSorting(true);
    listCanvas->setSortingLayer(root->sortingLayer());
    listCanvas->setSortingOrder(baseOrder + kListOrder);
    list_->addComponent<Image>()->setColor(listColor);

    const float fontSize = caption_ ? caption_->fontSize() : h * 0.5f;
    for (int i = 0; i < n; ++i) {
        const auto& option = options_[static_cast<std::size_t>(i)];
        auto item = GameObject::createUI("Item " + std::to_string(i) + ": " + option.text, list_);
        RectTransform* ir = item->rectTransform();
        ir->setAnchors({0, 1}, {1, 1});
        ir->setPivot({0.5f, 1});
        ir->setSizeDelta({0, h});
        // Items stack downwards from the top edge: with h = 40, item 2 sits at y = -80 in a list
        // of three that is 120 high.
        ir->setAnchoredPosition({0, -h * static_cast<float>(i)});
        item->addComponent<Image>()->setColor(i == value_ ? selectedItemColor : itemColor);
        // The index is fixed when the list opens; set() clamps it if options are removed before
        // the pick.
        item->addComponent<Button>()->onClick.addListener(shared_from_this(), [weakSelf, i] {
            if (weakSelf) weakSelf->pick(i);
        });
        auto label = GameObject::createUI("Item Label", item);
        RectTransform* tr = label->rectTransform();
        tr->stretchToParent();
        // The label is 20 + 10 = 30 narrower than the item, and the shift of (20 - 10) / 2 = 5
        // leaves 20 free on the left and 10 on the right.
        tr->setSizeDelta({-(kLabelLeft + kLabelRight), 0});
        tr->setAnchoredPosition({(kLabelLeft - kLabelRight) / 2, 0});
        auto text = label->addComponent<Text>();
        text->setRaycastTarget(false);
        text->setFontSize(fontSize);
        text->setAlignment(TextAnchor::MiddleLeft);
        text->setColor(itemTextColor);
        text->setText(option.text);
    }
}

void Dropdown::hide() {
    for (Handle<GameObject>* h : {&list_, &blocker_}) {
        if (h->alive()) {
            (*h)->setActive(false);  // gone for raycasts and drawing at once
            // During shutdown there may be no engine left to destroy through; the handle is reset
            // all the same, so a second call finds nothing to do.
            if (Engine::exists()) Engine::current().destroy(*h);
        }
        h->reset();
    }
}

void Dropdown::pick(int index) {
    // Listeners run while the list is still open. Picking the current item closes it without an
    // event.
    setValue(index);
    hide();
}

// The list and blocker are children of the root canvas, not of the dropdown, so they would stay on
// screen if they were not closed here.
void Dropdown::onDisable() {
    hide();
    Selectable::onDisable();
}

void Dropdown::onDestroy() { hide(); }

std::string Dropdown::describe() const {
    std::string out = "value=" + std::to_string(value_);
    if (value_ >= 0 && value_ < static_cast<int>(options_.size()))
        out += " \"" + options_[static_cast<std::size_t>(value_)].text + "\"";
    return out;
}

}  // namespace engine
