/*
 * Hands the canvas a modified copy of the image's material, or of a new "UI/Default" one, leaving
 * the shared original unchanged.
 */
#include "engine/ui/inverted_mask.hpp"

#include "engine/render/material.hpp"

namespace engine {

std::shared_ptr<const Material> InvertedMask::materialForRendering() const {
    std::shared_ptr<const Material> base = Image::materialForRendering();
    auto copy = base ? std::make_shared<Material>(*base) : std::make_shared<Material>("UI/Default");
    copy->setInt("_StencilComp", kStencilNotEqual);
    return copy;
}

}  // namespace engine
