#include "toolkit/addons/FX_PiscaMaterial.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "toolkit/core/_Func.hpp"

namespace toolkit {

void FX_PiscaMaterial::start() {
    MaterialHe = gameObject().getComponent<engine::SpriteRenderer>();
    if (!MaterialHe) {
        engine::Log::warning("FX_PiscaMaterial: no sprite renderer on this object; nothing flashes", objectName());
        return;
    }
    PiscaMaterial();
    const float period = TempoForaPisca + TempoNoPisca;
    if (!(period > 0) || !std::isfinite(period)) {
        engine::Log::warning("FX_PiscaMaterial: TempoForaPisca + TempoNoPisca must be above 0; it flashes once",
                             objectName());
        return;
    }
    invokeRepeating([this] { PiscaMaterial(); }, period, period);
}

void FX_PiscaMaterial::PiscaMaterial() {
    if (!MaterialHe) return;
    MaterialHe->setMaterial(mPisca);
    auto renderer = MaterialHe;
    auto normal = mNormal;
    _Func::_WaitNDo(*this, TempoNoPisca, [renderer, normal] {
        if (renderer) renderer->setMaterial(normal);
    });
}

}  // namespace toolkit
