/*
 * Makes a card only when its frame is in the cache, and works out where the card lies on the
 * screen for hit tests.
 */
#include "minigames/HXGrandPrixItem.h"

#include "engine/QKSpriteFrameCache.h"
#include "platform/Log.h"

Ptr<HXGrandPrixItem> HXGrandPrixItem::itemWithSpriteFrameName(const std::string& frame) {
    QKSpriteFrame* f = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame);
    if (!f) {
        QKLog("collection: the card frame %s is missing", frame.c_str());
        return nullptr;
    }
    auto item = make<HXGrandPrixItem>();
    return item->initWithSpriteFrame(f) ? item : Ptr<HXGrandPrixItem>();
}

// Takes the position as the card's centre: 60 by 80 at world (200, 100) gives the corner (170,
// 60).
Rect HXGrandPrixItem::worldRect() {
    const Point w = parent() ? parent()->convertToWorldSpace(position()) : position();
    const Size s = contentSize();
    return Rect(w.x - s.width / 2, w.y - s.height / 2, s.width, s.height);
}
