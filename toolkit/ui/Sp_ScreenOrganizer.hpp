#pragma once
// A carousel of screen-wide panels, one on show at the reference point and the others parked,
// with one selector button per panel coloured for the current one. Panels slide one screen
// width sideways when the current panel changes; Sp_ScreenOrganizerTouchController drives it
// from horizontal drags.
// Scene builder: set the scene values before the object wakes (both lists of one length, the
// start index inside them), and wire each selector button's click to _ChangePanel:
//   auto org = go->addComponent<toolkit::Sp_ScreenOrganizer>();
//   org->BTs_MenuSelector = {b0, b1}; org->Pn_Panels = {p0, p1}; org->PaternOfAll = centre;
//   b1->onClick.addPersistentListener([org, b1] { org->_ChangePanel(b1); });
// Setting faults (lists of different lengths or empty, a start index outside them, a missing
// reference point or camera) are logged; the carousel then moves nothing it cannot place.
#include <optional>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace toolkit {

class Sp_ScreenOrganizer : public engine::Behaviour {
public:
    // Scene values.
    std::vector<engine::Handle<engine::Button>> BTs_MenuSelector;
    std::vector<engine::Handle<engine::Transform>> Pn_Panels;
    bool isCarousel = false;
    engine::Vec3 SafeOcultPoint;
    engine::Handle<engine::Transform> PaternOfAll;
    int ActualIndexPanel = 0;  // the first panel shown, then the current one
    float TimeToPass = 0.25f;
    engine::Color NormalColor{0, 0, 0, 0};
    engine::Color SelectedColor{0, 0, 0, 0};

    // A long enough swipe: true goes to the previous panel, false to the next.
    void ChangePanelBasedOnSwipe(bool swipeLeft);
    // Shows a drag of `delta` world units (positive: to the right).
    void UpdatePanelPosition(float delta);
    // Snaps back after a short drag; lastMoveWasRight: the neighbour pulled in was the next one.
    void ReturnToCurrentPanel(bool lastMoveWasRight);
    // Slides to the panel of a selector button (for the buttons' wiring).
    void _ChangePanel(const engine::Handle<engine::Button>& BtClicked);

    int panelCount() const { return static_cast<int>(Pn_Panels.size()); }
    // Both lists set and of one length.
    bool usable() const;

    void start() override;

private:
    void MoveToNextPanel();
    void MoveToPreviousPanel();
    void SelectButton(int iButton);
    // The visible width in world units; none (logged) without a main camera.
    std::optional<float> CalcularTamanhoNaTelaX() const;
    std::optional<engine::Vec3> reference() const;
    engine::Transform* panel(int index) const;
    // Slides every panel the drag moved, other than `keepA` and `keepB` (which the caller
    // slides itself), out of sight beside the panel `around`, and forgets the drag.
    void settleDragged(int around, int keepA, int keepB, float reference, float width);
    bool warned_ = false;
    std::vector<int> dragged_;  // panels a drag placed since the last release
};

}  // namespace toolkit
