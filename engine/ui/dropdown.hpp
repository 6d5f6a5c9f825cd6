#pragma once
// Dropdown: a selectable that shows one of its text options in a caption and, when clicked,
// opens a list with one button per option above everything else (its own sorting), with a
// transparent blocker behind it that closes the list when tapped. The value stays within the
// option range; onValueChanged hears real changes only.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/render/scene_dump.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

class Text;
class Image;

class Dropdown : public Selectable, public PointerClickHandler, public Describable {
public:
    struct OptionData {
        std::string text;
        std::optional<Sprite> image;
    };

    Event<int> onValueChanged;

    const std::vector<OptionData>& options() const { return options_; }
    void setOptions(std::vector<OptionData> options);
    void addOptions(const std::vector<std::string>& texts);
    void addOptions(std::vector<OptionData> options);
    // Empties the list and goes back to the first option.
    void clearOptions();

    int value() const { return value_; }
    void setValue(int v) { set(v, true); }
    void setValueWithoutNotify(int v) { set(v, false); }
    // Shows the current option in the caption (empty when there is none).
    void refreshShownValue();

    Handle<Text> captionText() const { return caption_; }
    void setCaptionText(Handle<Text> t);
    Handle<Image> captionImage() const { return captionImage_; }
    void setCaptionImage(Handle<Image> i);

    // Height of one list item in canvas units (0: the dropdown's own height).
    float itemHeight() const { return itemHeight_; }
    void setItemHeight(float h) { itemHeight_ = h; }
    Color listColor = Color::white();
    Color itemColor = Color::white();
    Color selectedItemColor{0.85f, 0.85f, 0.85f, 1};
    Color itemTextColor{0.2f, 0.2f, 0.2f, 1};

    void show();
    void hide();
    bool isExpanded() const { return list_.alive(); }
    // The open list's root (empty while closed); item i is its child "Item i: TEXT".
    Handle<GameObject> list() const { return list_; }

    void onPointerClick(const PointerEventData& e) override;
    void onDisable() override;
    void onDestroy() override;

    std::string describe() const override;

private:
    void set(int v, bool notify);
    void pick(int index);

    std::vector<OptionData> options_;
    int value_ = 0;
    Handle<Text> caption_;
    Handle<Image> captionImage_;
    float itemHeight_ = 0;
    Handle<GameObject> list_;
    Handle<GameObject> blocker_;
};

}  // namespace engine
