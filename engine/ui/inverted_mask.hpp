#pragma once
// InvertedMask: an image drawn only outside the Mask that encloses it (a hole in a curtain, the
// circle wipe). Its material is a copy of the image's with the integer "_StencilComp" set to 6
// ("not equal"), which the canvas turns into the mask rect as the command's exclude rect, and
// inside it into the mask graphic's shape when that is not a plain opaque rectangle.
// Without an enclosing Mask nothing passes the comparison, so nothing is drawn.
#include <memory>

#include "engine/ui/image.hpp"

namespace engine {

class InvertedMask : public Image {
public:
    static constexpr int kStencilNotEqual = 6;

    // A fresh copy at each request, so edits of the image's material always show.
    std::shared_ptr<const Material> materialForRendering() const override;
};

}  // namespace engine
