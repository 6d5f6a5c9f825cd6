#pragma once
// Interface of components that tell layouts how big their object wants to be (images, texts,
// layout groups, LayoutElement). Sizes are in canvas units; a negative value means "no opinion".
// The calculate passes run children first, before any size is read.
namespace engine {

class LayoutElementSource {
public:
    virtual ~LayoutElementSource() = default;
    virtual void calculateLayoutInputHorizontal() {}
    virtual void calculateLayoutInputVertical() {}
    virtual float minWidth() const { return 0; }
    virtual float preferredWidth() const { return 0; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return 0; }
    virtual float preferredHeight() const { return 0; }
    virtual float flexibleHeight() const { return -1; }
    // The highest priority with a value wins; LayoutElement has 1, the rest 0.
    virtual int layoutPriority() const { return 0; }
};

}  // namespace engine
