/*
 * Makes and resizes the string sprites of the launcher nodes. makeStringSprite cuts a strip from a
 * shared batch's texture, and setStringLength cuts it anew, so a string grows by showing a longer
 * piece of the texture and not by being scaled.
 */
#include "items/weapons/HXLauncherNode.h"

#include <cmath>

#include <box2d/box2d.h>

#include "core/HXBatchNodeCache.h"
#include "engine/QKDirector.h"
#include "engine/QKSpriteBatchNode.h"
#include "engine/QKTexture2D.h"
#include "platform/Log.h"

Ptr<QKSprite> HXLauncherNode::makeStringSprite(float length, Point anchor, int z) {
    HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache();
    // A missing cache, batch or texture all end in the same null result, which callers must be
    // ready for.
    QKSpriteBatchNode* batch = batches ? batches->getNodeForFile(kStringTexture) : nullptr;
    QKTexture2D* texture = batch ? batch->texture() : nullptr;
    if (!texture) {
        QKLog("launcher: no texture %s for the string", kStringTexture);
        return nullptr;
    }
    Ptr<QKSprite> rope = QKSprite::spriteWithTextureRect(texture, Rect(0, 0, length, texture->pixelsHigh()));
    if (!rope) return nullptr;
    rope->setAnchorPoint(anchor);
    rope->setColor(qkColor3B{0, 0, 0});
    rope->setScaleY(0.7f);
    addChildZ(rope.get(), z);
    return rope;
}

void HXLauncherNode::setStringLength(QKSprite* rope, float length) {
    // A null rope is accepted, so a string that could not be made needs no test by the caller.
    if (!rope || !rope->texture()) return;
    rope->setTextureRect(Rect(0, 0, length, static_cast<float>(rope->texture()->pixelsHigh())));
}

float HXLauncherNode::contentScale() {
    const QKDirector* director = QKDirector::sharedDirector();
    return director ? director->contentScaleFactor() : 1.0f;
}

// (0, 1) gives 90, (-1, 0) gives 180, and a zero vector gives 0.
float HXLauncherNode::degreesOf(Point d) { return std::atan2(d.y, d.x) * 180.0f / b2_pi; }
