/*
 * Keeps a fixed ring of preview drawers, created on first use, and lends them out from a moving
 * cursor. The pool keeps ownership while borrowers get plain pointers, and a state dump section
 * reports the drawers in use.
 */
#include "items/framework/HXTrajectoryCache.h"

#include "platform/Log.h"
#include "platform/StateDump.h"

namespace {
Ptr<HXTrajectoryCache> gCache;

// The previews showing now: their launch values and the dots they draw (points).
nlohmann::json previewsJson() {
    nlohmann::json list = nlohmann::json::array();
    // A dump taken without a pool gives an empty list and doesn't create one.
    if (!gCache) return list;
    for (const auto& d : gCache->trajectoriesArray()) {
        if (!d->isOccupated()) continue;
        nlohmann::json dots = nlohmann::json::array();
        for (unsigned i = 0; i < d->placedDotsCount() && i < d->dots().size(); ++i) {
            const Point p = d->dots()[i]->position();
            dots.push_back({p.x, p.y});
        }
        list.push_back({{"start", {d->startX(), d->startY()}},
                        {"startSpeed", d->startSpeed()},
                        {"direction", {d->cosA(), d->sinA()}},
                        {"gravity", d->currentGravity()},
                        {"maxY", d->maxY()},
                        {"endPoint", {d->getEndPoint().x, d->getEndPoint().y}},
                        {"dots", dots}});
    }
    return list;
}
}  // namespace

HXTrajectoryCache* HXTrajectoryCache::sharedCache() {
    if (!gCache) {
        gCache = make<HXTrajectoryCache>();
        StateDump::addSection("throwPreviews", previewsJson);
    }
    return gCache.get();
}

void HXTrajectoryCache::purgeCache() {
    if (!gCache) return;
    // Previews still showing are stopped before the pool lets go of them; borrowed pointers must
    // not be relied on afterwards.
    for (const auto& d : gCache->trajectoriesArray_) d->stopDrawing();
    gCache = nullptr;
}

HXTrajectoryCache::HXTrajectoryCache() {
    trajectoriesArray_.reserve(kPoolSize);
    for (unsigned i = 0; i < kPoolSize; ++i) trajectoriesArray_.push_back(make<HXTrajectoryDrawer>());
}

HXTrajectoryDrawer* HXTrajectoryCache::getTrajectoryDrawer() {
    // One round of the pool from the cursor; the first free drawer is the one.
    for (unsigned tried = 0; tried < kPoolSize; ++tried) {
        // The cursor moves past each drawer tried. From 8, with 8 and 9 busy and 0 free, drawer 0
        // is handed out and the next search starts at 1.
        if (cursor_ >= kPoolSize) cursor_ = 0;
        HXTrajectoryDrawer* d = trajectoriesArray_[cursor_++].get();
        if (d->isOccupated()) continue;
        d->resetDefaults();
        return d;
    }
    QKLog("all %u throw previews are in use; this one is not drawn", kPoolSize);
    return nullptr;
}
