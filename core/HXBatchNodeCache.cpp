/*
 * Finds or makes the sprite batch for a texture and puts new sprites straight into it. Requests by
 * frame name resolve to a frame, then to its texture key, then through getNodeForFile to
 * getNodeForTexture, the one place where batches are created and recorded. A missing texture,
 * frame or class ends the chain with null. Batches stay in the map until purgeUnusedNodes finds
 * them empty.
 */
#include "core/HXBatchNodeCache.h"

#include "core/HXGameLayer.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteBatchNode.h"
#include "engine/QKSpriteFrame.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTexture2D.h"
#include "engine/QKTextureCache.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

HXBatchNodeCache* HXBatchNodeCache::sharedBatchNodeCache() {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    return layer ? layer->batchNodeCache() : nullptr;
}

HXBatchNodeCache::HXBatchNodeCache() = default;
HXBatchNodeCache::~HXBatchNodeCache() = default;

bool HXBatchNodeCache::initWithLayer(HXGameLayer* layer) {
    gameLayer_ = layer;
    nodesMap_.clear();
    return true;
}

QKSpriteBatchNode* HXBatchNodeCache::getNodeForTexture(QKTexture2D* texture) {
    if (!texture) return nullptr;
    // A linear search by texture address, so two texture objects made from the same picture would
    // get separate batches.
    for (auto& e : nodesMap_)
        if (e.texture.get() == texture) return e.batch.get();
    Ptr<QKSpriteBatchNode> batch = QKSpriteBatchNode::batchNodeWithTexture(texture);
    if (!batch) return nullptr;
    if (HXGameLayer* layer = gameLayer_.get()) layer->addChildZTag(batch.get(), kBatchZ, kQKNodeTagInvalid);
    // The entry holds on to the texture as well, so its address cannot pass to another texture
    // while it serves as the key.
    nodesMap_.push_back(Entry{Ptr<QKTexture2D>(texture), batch});
    return batch.get();
}

QKSpriteBatchNode* HXBatchNodeCache::getNodeForFile(const std::string& file) {
    QKTexture2D* texture = QKTextureCache::sharedTextureCache()->addImage(file);
    if (!texture) {
        qkLogMissingResource(file);
        return nullptr;
    }
    if (file == kUnderGrumboFile) {
        QKSpriteBatchNode* batch = getNodeForTexture(texture);
        // A new batch starts at 600 and is moved down to 301 here; once it is there the test fails
        // and later calls skip the reorder. It needs a parent, because the parent keeps the order
        // of its children.
        if (batch && batch->zOrder() > kUnderGrumboZ && batch->parent())
            batch->parent()->reorderChildZ(batch, kUnderGrumboZ);
        return batch;
    }
    return getNodeForTexture(texture);
}

QKSpriteBatchNode* HXBatchNodeCache::getNodeForFrame(const std::string& frameName) {
    QKSpriteFrame* frame = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
    if (!frame) {
        qkLogMissingResource(frameName);
        return nullptr;
    }
    return getNodeForFile(frame->textureKey());
}

Ptr<QKSprite> HXBatchNodeCache::createSpriteWithFrameZ(const std::string& frameName, int z) {
    return createSpriteSubclassWithFrameNameZ("QKSprite", frameName, z);
}

Ptr<QKSprite> HXBatchNodeCache::createSpriteSubclassWithFrameNameZ(const std::string& className,
                                                                   const std::string& frameName, int z) {
    QKSpriteFrame* frame = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
    if (!frame) {
        qkLogMissingResource(frameName);
        return nullptr;
    }
    return createSpriteSubclassWithFrameZ(className, frame, z);
}

Ptr<QKSprite> HXBatchNodeCache::createSpriteSubclassWithFrameZ(const std::string& className, QKSpriteFrame* frame,
                                                               int z) {
    if (!frame) return nullptr;
    // This may be null when the texture cannot be loaded; the sprite is then still made and
    // returned, but without a parent.
    QKSpriteBatchNode* batch = getNodeForFile(frame->textureKey());
    Ptr<QKSprite> sprite;
    if (className == "QKSprite") {
        sprite = QKSprite::spriteWithSpriteFrame(frame);
    } else {
        // Made by class name through the registry, so the object starts without a frame and needs
        // initWithSpriteFrame before use.
        sprite = createObjectOfClass<QKSprite>(className);
        if (!sprite) {
            QKLog("HXBatchNodeCache: %s is not a sprite class", className.c_str());
            return nullptr;
        }
        if (!sprite->initWithSpriteFrame(frame)) return nullptr;
    }
    // Here z orders the sprite among the others in its batch; its place against other layer
    // children comes from the batch's own z.
    if (sprite && batch) batch->addChildZTag(sprite.get(), z, kQKNodeTagInvalid);
    return sprite;
}

// Batch pointers handed out earlier are not retained for the caller, so an empty batch should be
// asked for again after a purge.
void HXBatchNodeCache::purgeUnusedNodes() {
    for (auto it = nodesMap_.begin(); it != nodesMap_.end();) {
        if (it->batch->descendants().empty()) {
            // The entry still holds the batch while it leaves its parent; erasing then drops the
            // cache's reference and yields the next entry, so this branch does not advance the
            // iterator.
            it->batch->removeFromParentWithCleanup();
            it = nodesMap_.erase(it);
        } else {
            ++it;
        }
    }
}

std::string HXBatchNodeCache::chooseFrameName(const Value& frames) {
    if (frames.isString()) return frames.str();
    // The empty check comes before the modulo, which would otherwise divide by zero. With three
    // names, a draw of 7 picks index 1.
    if (const Array* list = frames.array(); list && !list->empty())
        return list->at(Random::next32() % list->count()).asString();
    return {};
}
