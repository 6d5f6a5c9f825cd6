#pragma once
// Interface of components that draw: the renderer asks every active, enabled Drawable of the
// loaded scenes to add its commands to the frame's DrawList, then sorts and draws it.
namespace engine {

class DrawList;

class Drawable {
public:
    virtual ~Drawable() = default;
    virtual void collectDraw(DrawList& list) = 0;
};

}  // namespace engine
