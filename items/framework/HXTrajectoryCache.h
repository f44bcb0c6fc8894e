// The pool of ten throw-preview drawers that every user of a preview borrows from. A
// drawer is handed out reset to its defaults and is free again once stopped. When all ten
// are in use the pool hands out none (logged) and that preview is not drawn.
#pragma once

#include <vector>

#include "items/framework/HXTrajectoryDrawer.h"

class HXTrajectoryCache : public Object {
public:
    static constexpr unsigned kPoolSize = 10;

    static HXTrajectoryCache* sharedCache();
    // Releases the pool (the game scene does when it clears its caches).
    static void purgeCache();

    HXTrajectoryCache();
    // A free drawer, reset to its defaults; null when all are in use.
    HXTrajectoryDrawer* getTrajectoryDrawer();

    const std::vector<Ptr<HXTrajectoryDrawer>>& trajectoriesArray() const { return trajectoriesArray_; }
    unsigned cursor() const { return cursor_; }

    std::string className() const override { return "HXTrajectoryCache"; }

private:
    std::vector<Ptr<HXTrajectoryDrawer>> trajectoriesArray_;
    unsigned cursor_ = 0;
};
