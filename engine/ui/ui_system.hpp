#pragma once
// UISystem: the interface library's part of the frame. Before drawing (and before the event
// system raycasts) it fits the root canvases to the screen and performs the layout rebuilds that
// were marked since the last frame, once each. Layout groups are marked when enabled, when a
// child is added, removed, activated or deactivated, when their rect changes size, and when a
// setting or a child's preferred size changes. The library adds it on first use.
#include <memory>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/handle.hpp"

namespace engine {

class Canvas;
class Component;
class LayoutGroup;
class RectTransform;

class UISystem : public System {
public:
    UISystem() { order = -100; }

    // The current engine's, added when missing.
    static UISystem& get();
    // Marks the layout that contains `rect` (the topmost chain of enclosing layout groups).
    static void markLayoutForRebuild(RectTransform& rect);

    void render() override { prepareFrame(); }

    // Fits root canvases and rebuilds marked layouts; cheap when nothing changed.
    void prepareFrame();
    void rebuildLayouts();
    bool layoutPending() const { return !dirtyRoots_.empty(); }

    // Canvases that draw on their own (roots and nested ones with their own sorting), in
    // drawing order: ascending sorting layer, then order, registration order among equals.
    std::vector<Handle<Canvas>> drawingCanvases() const;

    // Registration by the components themselves (on enable / disable).
    void addCanvas(Canvas& c);
    void removeCanvas(Canvas& c);
    void addLayoutGroup(LayoutGroup& g);
    void removeLayoutGroup(LayoutGroup& g);

private:
    void markRoot(RectTransform& root);
    void rebuild(RectTransform& root);

    std::vector<std::weak_ptr<Component>> canvases_;
    std::vector<std::weak_ptr<Component>> groups_;
    std::vector<std::weak_ptr<Component>> dirtyRoots_;
    bool rebuilding_ = false;
};

}  // namespace engine
