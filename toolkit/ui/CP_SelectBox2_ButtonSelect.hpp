#pragma once
// One choice of a CP_SelectBox2_Controller: a click toggles it through the group's rule; while
// selected its effect object is active and its image white, otherwise "#747474".
// Scene builder: add it beside an Image below the group; set _Identifier, _MyFX and the preset
// _IsSelected; wire _SonClickEvent.
#include <memory>
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/event_handlers.hpp"

namespace engine {
class Image;
}

namespace toolkit {

class CP_SelectBox2_Controller;

class CP_SelectBox2_ButtonSelect : public engine::Behaviour, public engine::PointerClickHandler {
public:
    // Scene values.
    engine::Handle<engine::GameObject> _MyFX;
    bool _IsSelected = false;  // the preset applied at registration, then the state
    std::string _Identifier;
    // Raised after each click of this button, after the group's _OnClick.
    engine::Event<> _SonClickEvent;

    void _Init(const engine::Handle<CP_SelectBox2_Controller>& Controller, bool activeSonFX = true,
               bool activeColor = true);
    // Applies the group's rule, then raises the group's _OnClick and _SonClickEvent.
    void _DoClick(bool Active);
    void _SetSelect(bool Active);
    // A button no group registered ignores clicks.
    void onPointerClick(const engine::PointerEventData& e) override;

    engine::Handle<CP_SelectBox2_Controller> controller() const;
    engine::Color colorActive() const { return _ColorActive; }
    engine::Color colorDesactive() const { return _ColorDesactive; }

private:
    engine::Color _ColorActive{1, 1, 1, 1};
    engine::Color _ColorDesactive{116 / 255.0f, 116 / 255.0f, 116 / 255.0f, 1};
    // Weak: the group holds its buttons.
    std::weak_ptr<CP_SelectBox2_Controller> _SelectBoxController;
    engine::Handle<engine::Image> MyImage;
    bool ActiveSonFX = false;
    bool ActiveColor = false;
};

}  // namespace toolkit
