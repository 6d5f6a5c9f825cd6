#pragma once
// RawImage: draws a texture in its rect through a uv rectangle (0..1 over the texture, origin at
// its bottom-left, y up); no texture draws a white quad.
#include "engine/ui/graphic.hpp"

namespace engine {

class RawImage : public Graphic {
public:
    const TextureRef& texture() const { return texture_; }
    void setTexture(TextureRef t);
    Rect uvRect() const { return uvRect_; }
    void setUvRect(Rect r);

    TextureRef mainTexture() const override { return texture_; }

protected:
    void populateMesh(UIMesh& mesh) override;

private:
    TextureRef texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
