#include "toolkit/addons/Sc_PiscaPlayer.hpp"

#include "toolkit/addons/CharacterSkeleton.hpp"

namespace toolkit {

void Sc_PiscaPlayer::start() { playerData = CharacterSkeleton::parentHub(*this); }

void Sc_PiscaPlayer::_Pisca() {
    if (Piscando) return;
    BlinkCor = startRoutine(BlinkCharacter());
}

engine::Routine Sc_PiscaPlayer::BlinkCharacter() {
    Piscando = true;
    // No cycle, no interval: a count of 0 or less ends the blink at once.
    if (blinkCount > 0) {
        const float interval = blinkDuration / (2.0f * static_cast<float>(blinkCount));
        for (int i = 0; i < blinkCount; ++i) {
            setAlpha(AlphaBlink);
            co_await engine::WaitSeconds{interval};
            setAlpha(1);
            co_await engine::WaitSeconds{interval};
        }
    }
    EndBlink();
}

void Sc_PiscaPlayer::_ForceStopBlink() {
    if (BlinkCor.isSet()) stopRoutine(BlinkCor);
    setAlpha(1);
    EndBlink();
}

void Sc_PiscaPlayer::EndBlink() {
    _OnFinish.invoke();
    Piscando = false;
}

void Sc_PiscaPlayer::setAlpha(float alpha) {
    if (auto* skeleton = CharacterSkeleton::of(playerData, "Sc_PiscaPlayer"))
        for (auto& slot : skeleton->slots()) slot.setAlpha(alpha);
}

}  // namespace toolkit
