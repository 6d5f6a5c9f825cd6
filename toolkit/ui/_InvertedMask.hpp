#pragma once
// An interface image drawn only outside the mask that encloses it: it renders with a copy of
// the image's material whose integer "_StencilComp" is 6 ("not equal"), made afresh at each
// request (engine::InvertedMask does the copy). Without an enclosing mask nothing is drawn.
#include "engine/ui/inverted_mask.hpp"

namespace toolkit {

class _InvertedMask : public engine::InvertedMask {};

}  // namespace toolkit
