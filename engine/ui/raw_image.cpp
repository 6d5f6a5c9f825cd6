#include "engine/ui/raw_image.hpp"

namespace engine {

void RawImage::setTexture(TextureRef t) {
    texture_ = std::move(t);
    setVerticesDirty();
}

void RawImage::setUvRect(Rect r) {
    if (r == uvRect_) return;
    uvRect_ = r;
    setVerticesDirty();
}

void RawImage::populateMesh(UIMesh& mesh) {
    // Texture coordinates run v down; the uv rect runs y up.
    mesh.addRect(rect(), toColor32(color()), {uvRect_.xMin(), 1 - uvRect_.yMin()}, {uvRect_.xMax(), 1 - uvRect_.yMax()});
}

}  // namespace engine
