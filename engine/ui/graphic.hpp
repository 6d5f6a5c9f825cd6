#pragma once
// Graphic: the base of everything an interface canvas draws (images, texts). It owns a colour,
// a raycast-target flag and an optional material, and builds its mesh in local space when it is
// dirty; the enclosing Canvas draws the meshes in hierarchy order.
//
// A graphic rebuilds at most once per change: setVerticesDirty() (colour, sprite, text...) or a
// change of its rect size marks it; the canvas asks for mesh() while drawing. Every enabled
// MeshEffect on the same object then rewrites the vertex list, in component order.
#include <cstddef>
#include <memory>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/ui/ui_mesh.hpp"

namespace engine {

class Canvas;
class Material;

class Graphic : public Behaviour {
public:
    Color color() const { return color_; }
    void setColor(Color c);
    void setAlpha(float a) { setColor({color_.r, color_.g, color_.b, a}); }

    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { assignChanged(raycastTarget_, on); }

    // Material override; null draws with the renderer's default.
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> m);
    // The material the canvas draws with; subclasses may answer with a modified copy. An integer
    // "_StencilComp" of 6 ("not equal") draws the graphic only outside its enclosing Mask.
    virtual std::shared_ptr<const Material> materialForRendering() const { return material_; }

    virtual TextureRef mainTexture() const { return nullptr; }
    // Graphics whose quads use different textures (texts over several atlas pages) say so.
    virtual bool texturePerQuad() const { return false; }
    virtual TextureRef quadTexture(std::size_t /*quad*/) const { return mainTexture(); }
    // How many quads from `first` on (of `quads`) have quadTexture(first), which it sets
    // `texture` to: the canvas draws them with one command. At least 1.
    virtual std::size_t sameTextureRun(std::size_t first, std::size_t quads, TextureRef& texture) const;

    // Drawing-time colour multiplier, kept out of the vertices (selectable transitions use it,
    // like a canvas renderer's colour), so colour() stays what code set.
    Color tint() const { return tint_; }
    void setTint(Color c) { assignChanged(tint_, c); }

    void setVerticesDirty() {
        dirty_ = true;
        markSceneChanged();
    }
    // Tells enclosing layouts that this graphic's preferred size changed.
    void setLayoutDirty();
    void setAllDirty() {
        setVerticesDirty();
        setLayoutDirty();
    }
    bool verticesDirty() const { return dirty_; }

    // The mesh in local space, effects applied; rebuilt when dirty or when the rect changed size.
    const UIMesh& mesh();
    int rebuildCount() const { return rebuilds_; }

    // The nearest canvas on this object or above; empty when outside any canvas.
    Handle<Canvas> canvas() const;
    Rect rect() const;

    // Whether a world point lies on the graphic; never for a graphic without a rect.
    bool raycastHit(Vec2 worldPoint) const;
    // The same given the graphic's world matrix and rect (its rect by default).
    virtual bool raycastHitAt(Vec2 worldPoint, const Affine2& localToWorld, const Rect& rect) const;

    void onEnable() override;
    void onDisable() override;

protected:
    // Fills the mesh in local space; the default is the rect in colour().
    virtual void populateMesh(UIMesh& mesh);
    // Extra reasons to rebuild, checked when the canvas asks for the mesh (texts: pixel scale).
    virtual bool meshOutdated() const { return false; }
    // While the canvas asks for the mesh: the pixel scale it worked out for this graphic, so a
    // text need not look for its canvas; 0 at other times.
    float canvasPixelScale() const { return canvasPixelScale_; }

private:
    friend class Canvas;
    // mesh() with what the drawing canvas already knows: rect() and the pixel scale.
    const UIMesh& meshInCanvas(const Rect& rect, float pixelScale);
    const UIMesh& meshFor(const Rect& rect);

    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
    std::shared_ptr<Material> material_;
    bool dirty_ = true;
    Rect builtRect_{};
    UIMesh mesh_;
    int rebuilds_ = 0;
    float canvasPixelScale_ = 0;
    // The mesh in world space as the canvas drew it last: reused while the mesh, the world
    // matrix and the colour multiplier stay the same, bit for bit.
    struct WorldMesh {
        int rebuild = -1;
        Affine2 localToWorld;
        Color multiplier;
        std::vector<Vertex> vertices;
    };
    WorldMesh worldMesh_;
};

}  // namespace engine
