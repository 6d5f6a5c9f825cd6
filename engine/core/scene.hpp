#pragma once
// Scene: a named set of root objects. Scenes are code: a builder (SceneRegistry) creates the
// objects, components and settings and wires their events.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    const std::string& name() const { return name_; }
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
    std::vector<Handle<GameObject>> rootHandles() const;
    // Root (or "root/child/..." path) by name; empty when missing.
    Handle<GameObject> find(const std::string& path) const;

private:
    friend class GameObject;
    friend class Engine;
    void addRoot(std::shared_ptr<GameObject> go);
    void removeRoot(GameObject* go);

    std::string name_;
    std::vector<std::shared_ptr<GameObject>> roots_;
};

}  // namespace engine
