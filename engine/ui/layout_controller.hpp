#pragma once
// Interface of components that place rects: layout groups place their children, self
// controllers (ContentSizeFitter) size their own rect. The set passes run parents first; on one
// object, self controllers run before the others.
namespace engine {

class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void setLayoutHorizontal() = 0;
    virtual void setLayoutVertical() = 0;
    // True for controllers that change their own rect rather than their children's.
    virtual bool controlsSelf() const { return false; }
};

}  // namespace engine
