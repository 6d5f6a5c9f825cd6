#include "toolkit/ui/Sp_ScreenOrganizer.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/tween/tween_shortcuts.hpp"

namespace toolkit {
namespace {

engine::Handle<engine::Image> imageOf(const engine::Button& b) {
    if (auto g = b.targetGraphic(); g.alive())
        if (auto img = std::dynamic_pointer_cast<engine::Image>(g.shared())) return engine::Handle<engine::Image>(img);
    return b.getComponent<engine::Image>();
}

}  // namespace

bool Sp_ScreenOrganizer::usable() const { return !Pn_Panels.empty() && Pn_Panels.size() == BTs_MenuSelector.size(); }

engine::Transform* Sp_ScreenOrganizer::panel(int index) const {
    if (index < 0 || index >= panelCount()) return nullptr;
    const auto& p = Pn_Panels[static_cast<std::size_t>(index)];
    return p ? p.get() : nullptr;
}

std::optional<engine::Vec3> Sp_ScreenOrganizer::reference() const {
    if (PaternOfAll) return PaternOfAll->position();
    engine::Log::error("Sp_ScreenOrganizer: PaternOfAll não definido", gameObject().name());
    return std::nullopt;
}

std::optional<float> Sp_ScreenOrganizer::CalcularTamanhoNaTelaX() const {
    auto cam = engine::Camera::main();
    if (!cam) {
        engine::Log::error("Sp_ScreenOrganizer: nenhuma câmera principal", gameObject().name());
        return std::nullopt;
    }
    const float h = static_cast<float>(cam->pixelHeight());
    const float w = static_cast<float>(cam->pixelWidth());
    return std::fabs(cam->screenToWorld({0, h}).x - cam->screenToWorld({w, 0}).x);
}

void Sp_ScreenOrganizer::start() {
    const int n = panelCount();
    const int buttons = static_cast<int>(BTs_MenuSelector.size());
    if (buttons == 0 || n == 0) {
        engine::Log::warning("Sp_ScreenOrganizer sem painéis ou botões: nada a mostrar", gameObject().name());
        return;
    }
    if (ActualIndexPanel < 0 || ActualIndexPanel >= std::min(n, buttons)) {
        engine::Log::warning("ActualPanel está maior que o número máximo de painéis!", gameObject().name());
        ActualIndexPanel = std::clamp(ActualIndexPanel, 0, std::min(n, buttons) - 1);
    }
    SelectButton(ActualIndexPanel);
    if (n != buttons) {
        engine::Log::warning("Aviso! BT_MenuSelector e Pn_Panels devem conter o mesmo número de objetos!",
                             gameObject().name());
        return;
    }
    auto p = reference();
    if (!p) return;
    for (int i = 0; i < n; ++i)
        if (auto* t = panel(i)) t->setPosition(i == ActualIndexPanel ? *p : SafeOcultPoint);
}

void Sp_ScreenOrganizer::SelectButton(int iButton) {
    for (auto& b : BTs_MenuSelector)
        if (b)
            if (auto img = imageOf(*b)) img->setColor(NormalColor);
    if (iButton < 0 || iButton >= static_cast<int>(BTs_MenuSelector.size())) return;
    if (const auto& b = BTs_MenuSelector[static_cast<std::size_t>(iButton)])
        if (auto img = imageOf(*b)) img->setColor(SelectedColor);
    ActualIndexPanel = iButton;
}

void Sp_ScreenOrganizer::_ChangePanel(const engine::Handle<engine::Button>& BtClicked) {
    if (!usable()) return;
    auto it = std::find_if(BTs_MenuSelector.begin(), BTs_MenuSelector.end(),
                           [&](const auto& b) { return b.isSet() && b.get() == BtClicked.get(); });
    if (!BtClicked.isSet() || it == BTs_MenuSelector.end()) {
        engine::Log::error("Sp_ScreenOrganizer: botão fora da lista BTs_MenuSelector", gameObject().name());
        return;
    }
    const int k = static_cast<int>(it - BTs_MenuSelector.begin());
    const int c = ActualIndexPanel;
    if (k == c) return;
    auto w = CalcularTamanhoNaTelaX();
    auto p = reference();
    if (!w || !p) return;
    const float s = c > k ? -*w : *w;
    engine::Transform* current = panel(c);
    engine::Transform* next = panel(k);
    if (next) {
        const float y = current ? current->position().y : p->y;
        next->setPosition({p->x + s, y, next->position().z});
    }
    if (current) engine::tweenPositionX(*current, p->x - s, TimeToPass);
    if (next) engine::tweenPositionX(*next, p->x, TimeToPass);
    settleDragged(c, c, k, p->x, *w);
    SelectButton(k);
}

void Sp_ScreenOrganizer::settleDragged(int around, int keepA, int keepB, float reference, float width) {
    for (int i : dragged_) {
        if (i == keepA || i == keepB) continue;
        if (auto* t = panel(i)) engine::tweenPositionX(*t, i > around ? reference + width : reference - width, TimeToPass);
    }
    dragged_.clear();
}

void Sp_ScreenOrganizer::MoveToNextPanel() {
    const int n = panelCount();
    int k = ActualIndexPanel + 1;
    if (k >= n) k = isCarousel ? 0 : n - 1;
    _ChangePanel(BTs_MenuSelector[static_cast<std::size_t>(std::clamp(k, 0, n - 1))]);
}

void Sp_ScreenOrganizer::MoveToPreviousPanel() {
    const int n = panelCount();
    int k = ActualIndexPanel - 1;
    if (k < 0) k = isCarousel ? n - 1 : 0;
    _ChangePanel(BTs_MenuSelector[static_cast<std::size_t>(std::clamp(k, 0, n - 1))]);
}

void Sp_ScreenOrganizer::ChangePanelBasedOnSwipe(bool swipeLeft) {
    if (!usable()) return;
    const int n = panelCount();
    const int c = ActualIndexPanel;
    const int k = swipeLeft ? c - 1 : c + 1;
    const bool outside = k < 0 || k >= n;
    // Off either end without wrapping, or a carousel of one panel: nowhere to go, so the drag
    // snaps back instead of leaving the panel where the finger left it.
    if (outside && (!isCarousel || n == 1)) {
        ReturnToCurrentPanel(!swipeLeft);
        return;
    }
    if (swipeLeft)
        MoveToPreviousPanel();
    else
        MoveToNextPanel();
}

void Sp_ScreenOrganizer::UpdatePanelPosition(float delta) {
    if (!usable()) return;
    auto w = CalcularTamanhoNaTelaX();
    auto p = reference();
    if (!w || !p) return;
    const int c = ActualIndexPanel;
    auto placed = [this](int i) {
        if (std::find(dragged_.begin(), dragged_.end(), i) == dragged_.end()) dragged_.push_back(i);
    };
    if (auto* t = panel(c)) {
        t->setPosition({p->x + delta, p->y, t->position().z});
        placed(c);
    }
    const int m = delta > 0 ? c - 1 : c + 1;
    if (auto* t = panel(m)) {
        t->setPosition({delta > 0 ? p->x + delta - *w : p->x + delta + *w, p->y, t->position().z});
        placed(m);
    }
}

void Sp_ScreenOrganizer::ReturnToCurrentPanel(bool lastMoveWasRight) {
    if (!usable()) return;
    auto p = reference();
    if (!p) return;
    const int c = ActualIndexPanel;
    if (auto* t = panel(c)) engine::tweenPosition(*t, *p, TimeToPass);
    auto w = CalcularTamanhoNaTelaX();
    if (!w) return;
    // The neighbour a drag pulled in goes back to its side, carousel or not.
    const int m = lastMoveWasRight ? c + 1 : c - 1;
    if (auto* t = panel(m)) engine::tweenPositionX(*t, lastMoveWasRight ? p->x + *w : p->x - *w, TimeToPass);
    // So does one on the other side, which a drag that turned back past its start left behind.
    settleDragged(c, c, m, p->x, *w);
}

}  // namespace toolkit
