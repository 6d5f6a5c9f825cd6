#include "engine/ui/inverted_mask.hpp"

#include "engine/render/material.hpp"

namespace engine {

std::shared_ptr<const Material> InvertedMask::materialForRendering() const {
    std::shared_ptr<const Material> base = Image::materialForRendering();
    // Asked while drawing: a derived copy, which marks nothing.
    return std::make_shared<Material>((base ? *base : Material("UI/Default")).withInt("_StencilComp", kStencilNotEqual));
}

}  // namespace engine
