#include "items/framework/HXTrajectoryCache.h"

namespace {
std::vector<Ptr<QKNode>>& pool() {
    static std::vector<Ptr<QKNode>> p;
    return p;
}
}  // namespace

Ptr<QKNode> HXTrajectoryCache::drawer() {
    if (pool().empty()) return QKNode::node();
    Ptr<QKNode> d = pool().back();
    pool().pop_back();
    return d;
}

void HXTrajectoryCache::recycle(QKNode* drawer) {
    if (!drawer) return;
    drawer->removeFromParentAndCleanup(true);
    pool().emplace_back(drawer);
}

void HXTrajectoryCache::purgeCache() { pool().clear(); }

size_t HXTrajectoryCache::pooledCount() { return pool().size(); }
