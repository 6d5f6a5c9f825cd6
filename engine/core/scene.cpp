/*
 * Keeps a scene's root objects and looks objects up by name path; each root carries a plain
 * pointer back to its scene, so adding sets it and the destructor clears it.
 */
#include "engine/core/scene.hpp"

#include <algorithm>

namespace engine {

Scene::~Scene() {
    // Objects still here when the scene goes (kept by handles) must not point at it.
    for (auto& r : roots_)
        if (r->scene_ == this) r->setSceneOfTree(nullptr);
}

std::vector<Handle<GameObject>> Scene::rootHandles() const {
    std::vector<Handle<GameObject>> out;
    for (auto& r : roots_)
        if (!r->destroyed()) out.emplace_back(r);
    return out;
}

Handle<GameObject> Scene::find(const std::string& path) const {
    std::size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->destroyed() || r->name() != head) continue;
        if (slash == std::string::npos) return Handle<GameObject>(r);
        // For "a/b/c" the head is "a" and the rest "b/c". When several roots are named "a", a miss
        // under one moves on to the next.
        if (auto h = r->find(path.substr(slash + 1))) return h;
    }
    return {};
}

void Scene::addRoot(std::shared_ptr<GameObject> go) {
    go->scene_ = this;
    roots_.push_back(std::move(go));
}

void Scene::removeRoot(GameObject* go) {
    std::erase_if(roots_, [&](auto& p) { return p.get() == go; });
}

}  // namespace engine
