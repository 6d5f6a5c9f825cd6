#include "engine/physics/pose_cache.hpp"

#include <bit>

#include "engine/core/rect_transform.hpp"

namespace engine {

namespace {

// Every value a transform's world map and rect are made from, its parent's aside.
std::array<float, 15> localValues(const Transform& t, const RectTransform* rt) {
    const Vec3 s = t.localScale();
    if (rt) {
        const Vec2 mn = rt->anchorMin(), mx = rt->anchorMax(), pv = rt->pivot(), ap = rt->anchoredPosition(),
                   sd = rt->sizeDelta();
        return {mn.x, mn.y, mx.x, mx.y, pv.x, pv.y, ap.x, ap.y, sd.x, sd.y, rt->z(), t.localRotation(), s.x, s.y, s.z};
    }
    const Vec3 p = t.localPosition();
    return {p.x, p.y, p.z, t.localRotation(), s.x, s.y, s.z, 0, 0, 0, 0, 0, 0, 0, 0};
}

// Bitwise, so that a NaN or a signed zero counts as the change it may be; no early exit, so
// the loop vectorises.
bool sameBits(const std::array<float, 15>& a, const std::array<float, 15>& b) {
    std::uint32_t diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) diff |= std::bit_cast<std::uint32_t>(a[i]) ^ std::bit_cast<std::uint32_t>(b[i]);
    return diff == 0;
}

}  // namespace

PoseCache::NodePtr PoseCache::nodeFor(const GameObject& go) {
    auto& known = nodes_[go.instanceId()];
    if (auto n = known.lock()) return n;
    auto n = std::make_shared<Node>();
    n->objectId = go.instanceId();
    known = n;
    if (nodes_.size() > sweepAt_) {
        std::erase_if(nodes_, [](const auto& kv) { return kv.second.expired(); });
        sweepAt_ = std::max<std::size_t>(64, nodes_.size() * 2);
    }
    return n;
}

std::uint64_t PoseCache::check(NodePtr& slot, const GameObject& go) {
    // Instance ids are never reused, so a node cannot be mistaken for a dead object's.
    if (!slot || slot->objectId != go.instanceId()) slot = nodeFor(go);
    Node& n = *slot;
    if (n.pass == pass_) return n.version;
    n.pass = pass_;
    bool changed = n.version == 0;
    const Transform& t = go.transform();
    if (t.instanceId() != n.transformId) {
        n.transformId = t.instanceId();
        n.transform = &t;
        n.rect = dynamic_cast<const RectTransform*>(&t);
        changed = true;
    }
    std::uint64_t parentVersion = 0;  // versions start at 1, so a new parent or none always differs
    if (const GameObject* p = go.parent())
        parentVersion = version(n.parent, *p);
    else
        n.parent.reset();
    const auto local = localValues(t, n.rect);
    if (changed || parentVersion != n.parentVersion || !sameBits(local, n.local)) {
        n.local = local;
        n.parentVersion = parentVersion;
        n.version = ++versions_;
    }
    return n.version;
}

void PoseCache::computePose(Node& n) {
    n.pose.toWorld = n.transform->localToWorld();
    n.pose.toLocal = n.pose.toWorld.inverse();
    n.pose.lossyScale = n.transform->lossyScale();
    n.pose.hasRect = n.rect != nullptr;
    if (n.rect) n.pose.rect = n.rect->rect();
    n.poseVersion = n.version;
}

}  // namespace engine
