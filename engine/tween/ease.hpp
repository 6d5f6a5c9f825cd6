#pragma once
// Named easing functions: map a tween's linear progress t in [0, 1] to an eased fraction.
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// Eased fraction for t (clamped to [0, 1]); 0 maps to 0 and 1 to 1, Back and Elastic overshoot between.
float easeValue(Ease ease, float t);

// Lookup by name ("OutQuad", case ignored); empty when the name is unknown.
std::optional<Ease> easeFromName(std::string_view name);
std::string_view easeName(Ease ease);

}  // namespace engine
