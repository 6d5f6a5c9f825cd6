#pragma once
// PoseCache: remembers the world maps of the objects that carry colliders, and tells cheaply
// whether they still hold. Transforms keep no change marks, so each pass compares the raw
// local values of every object on the way up to its root with the ones seen last time; an
// ancestor shared by many colliders (a board's cells) is compared once per pass. The maps
// themselves are computed with Transform's own operations, so they are the same numbers a
// fresh computation gives.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"

namespace engine {

class RectTransform;

// What a collider's point test needs from its transform.
struct ColliderPose {
    Affine2 toWorld;
    Affine2 toLocal;  // toWorld's inverse, as Transform::worldToLocal gives it
    Vec3 lossyScale;
    bool hasRect = false;
    Rect rect;  // the RectTransform's rect, when hasRect
};

class PoseCache {
public:
    struct Node;
    using NodePtr = std::shared_ptr<Node>;

    // Every object is compared again at most once per pass; start one before each query or
    // sync, after which no transform may change until the pass is over.
    void beginPass() { ++pass_; }

    // A number that changes whenever the world pose of `go` may have changed since the last
    // pass that asked: its own transform's local values, its transform, its parent, or any of
    // those above it. `slot` holds the object's node between passes.
    std::uint64_t version(NodePtr& slot, const GameObject& go) {
        if (const Node* n = slot.get(); n && n->pass == pass_ && n->objectId == go.instanceId()) return n->version;
        return check(slot, go);
    }

    // The pose of the object whose node `slot` is, as of the version last returned for it.
    const ColliderPose& pose(Node& node) {
        if (node.poseVersion != node.version) computePose(node);
        return node.pose;
    }

    std::size_t nodeCount() const { return nodes_.size(); }

    struct Node {
        std::uint64_t objectId = 0;
        std::uint64_t transformId = 0;
        const Transform* transform = nullptr;
        const RectTransform* rect = nullptr;
        NodePtr parent;
        std::array<float, 15> local{};
        std::uint64_t parentVersion = 0;
        std::uint64_t version = 0;
        std::uint64_t pass = 0;
        std::uint64_t poseVersion = 0;
        ColliderPose pose;
    };

private:
    NodePtr nodeFor(const GameObject& go);
    std::uint64_t check(NodePtr& slot, const GameObject& go);
    void computePose(Node& node);

    std::unordered_map<std::uint64_t, std::weak_ptr<Node>> nodes_;  // by object instance id
    std::size_t sweepAt_ = 64;
    std::uint64_t pass_ = 1;
    std::uint64_t versions_ = 0;
};

}  // namespace engine
