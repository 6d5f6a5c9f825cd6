#pragma once
// The image-selection group: one highlighted entry among clickable objects, each with a text
// key. At its start every entry's clickable object gets a CP_SelectBox_Target that relays its
// clicks here.
// Scene builder: fill _ImgsSelecteds (clickable object, its highlight, its key), set ID,
// InitOnStart, ComecarSemSelecao and the initial _SelectedItem; wire OnClickIMG.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "toolkit/core/I_UIidentifier.hpp"

namespace toolkit {

class CP_SelectBox : public engine::Behaviour, public I_UIidentifier {
public:
    struct ImgSelection {
        engine::Handle<engine::GameObject> _GOClicado;  // the clickable object
        engine::Handle<engine::GameObject> _ChdEffect;  // its highlight
        std::string _KeyGOClicado;
    };

    // Scene values.
    std::string ID;
    bool InitOnStart = false;
    bool ComecarSemSelecao = false;
    std::string _SelectedItem;  // key of the highlighted entry; the scene's value is the initial one
    std::vector<ImgSelection> _ImgsSelecteds;
    engine::Event<> OnClickIMG;  // raised after each click of an entry

    std::string Identifier() const override { return ID; }

    void _DisableAllFX();
    void _SelectThis(const std::string& value);
    void _SelectThisImg(const engine::Handle<engine::GameObject>& objClicado);

    void start() override;

private:
    void onEntryClicked(const engine::Handle<engine::GameObject>& clicked);
};

}  // namespace toolkit
