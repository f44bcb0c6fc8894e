// The pool of trajectory drawers that item controllers borrow to preview a throw.
#pragma once

#include <vector>

#include "engine/QKNode.h"

class HXTrajectoryCache {
public:
    // A drawer from the pool (made when the pool is empty).
    static Ptr<QKNode> drawer();
    // Gives a drawer back to the pool.
    static void recycle(QKNode* drawer);
    // Releases the pool.
    static void purgeCache();
    static size_t pooledCount();
};
