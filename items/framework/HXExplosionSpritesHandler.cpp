/*
 * Keeps one shared handler, made on first use, that answers piece positions from a file read once
 * in init() and holds burst pieces in arrival order, so the front of the list is the oldest.
 */
#include "items/framework/HXExplosionSpritesHandler.h"

#include <algorithm>

#include "engine/QKFileUtils.h"
#include "platform/Log.h"

namespace {
Ptr<HXExplosionSpritesHandler>& sharedSpritesHandler() {
    static Ptr<HXExplosionSpritesHandler> handler;
    return handler;
}
}  // namespace

HXExplosionSpritesHandler* HXExplosionSpritesHandler::sharedHandler() {
    if (!sharedSpritesHandler()) {
        sharedSpritesHandler() = make<HXExplosionSpritesHandler>();
        sharedSpritesHandler()->init();
    }
    return sharedSpritesHandler().get();
}

void HXExplosionSpritesHandler::purgeSharedHandler() { sharedSpritesHandler() = nullptr; }

bool HXExplosionSpritesHandler::init() {
    positionDict_ = QKFileCache::dictionaryWithFileShared(kPositionsFile);
    // With no file an empty dictionary stands in, so lookups find nothing and the handler still
    // works.
    if (!positionDict_) {
        QKLog("HXExplosionSpritesHandler: no piece positions in %s", kPositionsFile);
        positionDict_ = make<Dictionary>();
    }
    return true;
}

const Array* HXExplosionSpritesHandler::getPositionArrayForKey(const std::string& itemID) const {
    return positionDict_ ? positionDict_->arrayForKey(itemID) : nullptr;
}

void HXExplosionSpritesHandler::addSprites(const std::vector<Ptr<QKSprite>>& sprites) {
    for (const auto& s : sprites)
        if (s) sprites_.push_back(s);
    // With 20 held and 8 added, the 3 oldest go. The local pointer keeps the sprite alive between
    // leaving the list and leaving its parent.
    while (sprites_.size() > kMaxSprites) {
        Ptr<QKSprite> oldest = sprites_.front();
        sprites_.erase(sprites_.begin());
        oldest->removeFromParentWithCleanup();
    }
}

// A piece already dropped by the cap is simply not found.
void HXExplosionSpritesHandler::removeSprites(const std::vector<Ptr<QKSprite>>& sprites) {
    for (const auto& s : sprites)
        sprites_.erase(std::remove(sprites_.begin(), sprites_.end(), s), sprites_.end());
}
