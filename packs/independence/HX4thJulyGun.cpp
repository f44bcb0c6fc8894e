/*
 * Gives the launchers their common steps: scaling design positions, making a sprite hidden below
 * the screen, and sliding it away again. Movements pass through runInstallAction(), which keeps
 * one tagged action per node.
 */
#include "packs/independence/HX4thJulyGun.h"

#include "core/HXBatchNodeCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "items/weapons/HXGunSprites.h"
#include "platform/Log.h"

void runInstallAction(QKNode* node, QKAction* action) {
    if (!node || !action) return;
    // The old action is stopped before the new one gets the tag; the other way round, the stop
    // could hit the new one.
    node->stopActionByTag(kInstallActionTag);
    node->runAction(action);
    action->setTag(kInstallActionTag);
}

bool HX4thJulyGun::initWithPos(Point p) {
    if (!init()) return false;
    initPos_ = p;
    return true;
}

// World metres times points per metre give the window width, so 240 maps to its middle.
float HX4thJulyGun::designX(float x) { return x * HXWorldSize.x * HXPTMRatio / 480; }
float HX4thJulyGun::designY(float y) { return y * HXWorldSize.y * HXPTMRatio / 320; }

Ptr<QKSprite> HX4thJulyGun::hiddenSprite(const char* frame, Point at) {
    HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache();
    Ptr<QKSprite> s = batches ? batches->createSpriteWithFrame(frame) : nullptr;
    if (!s) {
        qkLogMissingResource(frame);
        return nullptr;
    }
    s->setAnchorPoint(Point(0.5f, 0));
    // With the anchor at the bottom, minus the height puts the top edge exactly at y 0; the
    // point's own y is not used here.
    s->setPosition(Point(at.x, -s->contentSize().height));
    return s;
}

void HX4thJulyGun::removeSprite(QKSprite* sprite) {
    if (!sprite) return;
    const Point down(sprite->position().x, -sprite->contentSize().height);
    runInstallAction(sprite, QKSequence::actions({QKEaseBackIn::actionWithAction(
                                                      QKMoveTo::actionWithDurationPosition(0.2f, down).get())
                                                      .get(),
                                                  HXGunSprites::removeSelf().get()})
                                 .get());
}
