#include "app/SceneKit.hpp"

#include "engine/core/rect_transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"

namespace app::kit {

using namespace engine;

GameObjectHandle camera(Color background) {
    auto go = GameObject::create("Main Camera");
    auto cam = go->addComponent<Camera>();
    cam->setOrthographicSize(9.6f);
    cam->setBackgroundColor(background);
    cam->setTaggedMain(true);
    go->transform().setPosition({0, 0, -10});
    return go;
}

GameObjectHandle canvas(const std::string& name) {
    auto go = GameObject::createUI(name);
    go->addComponent<Canvas>();
    auto scaler = go->addComponent<CanvasScaler>();
    scaler->setReferenceResolution({1080, 1920});
    scaler->setScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    return go;
}

// Where the two anchors are equal, size is the real size; where they differ, it is added to the
// stretched span, so a negative value makes a margin. An object without a rect transform is left
// as it is.
void place(const GameObjectHandle& go, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    auto* rt = go->rectTransform();
    if (!rt) return;
    rt->setAnchors(anchorMin, anchorMax);
    rt->setPivot(pivot);
    rt->setAnchoredPosition(position);
    rt->setSizeDelta(size);
}

void placeInColumn(const GameObjectHandle& go, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    constexpr float kColumnHeight = 1920;
    const float fromCentre = (anchorMin.y - 0.5f) * kColumnHeight;
    place(go, {anchorMin.x, 0.5f}, {anchorMax.x, 0.5f}, pivot, {position.x, position.y + fromCentre}, size);
}

// For example, insets of 60, 26, 40 and 26 give a position of (10, 0) and a size delta of (-100,
// -52). In a parent of 1000 x 340 that is a box of 900 x 288 starting 60 from the left.
void fill(const GameObjectHandle& go, float left, float bottom, float right, float top) {
    // Stretched anchors: the size delta shrinks the rect by the insets, the position shifts it.
    place(go, {0, 0}, {1, 1}, {0.5f, 0.5f}, {(left - right) / 2, (bottom - top) / 2}, {-(left + right), -(bottom + top)});
}

void at(const GameObjectHandle& go, Vec2 anchor, Vec2 size, Vec2 offset) {
    place(go, anchor, anchor, {0.5f, 0.5f}, offset, size);
}

GameObjectHandle node(const GameObjectHandle& parent, const std::string& name) {
    return GameObject::createUI(name, parent);
}

Handle<Image> image(const GameObjectHandle& parent, const std::string& name, Color color, std::optional<Sprite> sprite) {
    auto go = node(parent, name);
    auto img = go->addComponent<Image>();
    img->setColor(color);
    if (sprite) {
        img->setSprite(*sprite);
        // Slicing needs a border to cut along, so a sprite without one keeps the image's default
        // type.
        if (sprite->border.any()) img->setType(Image::Type::Sliced);
    }
    return img;
}

Handle<Text> label(const GameObjectHandle& parent, const std::string& name, const std::string& text, float size,
                   Color color, TextAnchor align) {
    auto go = node(parent, name);
    auto t = go->addComponent<Text>();
    t->setText(text);
    t->setFontSize(size);
    t->setColor(color);
    t->setAlignment(align);
    // Text never takes presses, so a caption does not block the control beneath it.
    t->setRaycastTarget(false);
    return t;
}

ButtonParts button(const GameObjectHandle& parent, const std::string& name, const std::string& caption, Color color,
                   Color textColor, float fontSize) {
    ButtonParts parts;
    parts.image = image(parent, name, color, roundedSprite());
    auto go = parts.image->gameObjectHandle();
    parts.button = go->addComponent<Button>();
    parts.button->setTargetGraphic(parts.image);
    parts.text = label(go, "Text", caption, fontSize, textColor);
    fill(parts.text->gameObjectHandle());
    return parts;
}

const Sprite& roundedSprite() {
    // Made on the first call and kept until the program ends, so the returned reference stays
    // valid and all buttons share one sprite.
    static const Sprite s = sprites::roundedRect(96, 96, 32);
    return s;
}

const Sprite& circleSprite() {
    static const Sprite s = sprites::circle(128);
    return s;
}

}  // namespace app::kit
