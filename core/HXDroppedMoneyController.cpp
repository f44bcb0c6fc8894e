/*
 * Keeps a list of coin particles, finds the one under a tap and flies its node to the money icon.
 * A collected coin leaves the list at once and its node is taken from the particle record, so the
 * flight no longer depends on the particle. The money is credited when the flight ends, not at the
 * tap.
 */
#include "core/HXDroppedMoneyController.h"

#include <cmath>

#include "core/HXGameScene.h"
#include "core/HXGlobalStatistic.h"
#include "core/PhysicParticle.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKNode.h"
#include "engine/QKSprite.h"
#include "ui/HXBucksLabel.h"
#include "ui/HXMenuLayer.h"

HXDroppedMoneyController* HXDroppedMoneyController::sharedController() {
    static HXDroppedMoneyController* shared = make<HXDroppedMoneyController>().detach();  // lives for the process
    return shared;
}

void HXDroppedMoneyController::particleRemoved(PhysicParticle* p) {
    for (uint32_t i = 0; i < particles_.count; ++i)
        if (particles_.arr[i] == p) {
            // If the particle is itself the last entry, this copies it onto itself and the smaller
            // count drops it.
            particles_.arr[i] = particles_.arr[particles_.count - 1];
            --particles_.count;
            return;
        }
}

bool HXDroppedMoneyController::handleTouchAtPosition(Point at) {
    for (uint32_t i = 0; i < particles_.count; ++i) {
        PhysicParticle* p = particles_.arr[i];
        QKNode* node = p->sprite.get();
        if (!node) continue;
        const float d = std::hypot(p->position.x - at.x, p->position.y - at.y);
        // The full width serves as the radius, so the touch area is wider than the coin: with a
        // width of 30, a tap 20 away from the centre hits and one exactly 30 away does not.
        if (d < node->contentSize().width) {
            moneyParticleTouched(p);
            // Returns at once because collecting has just shifted the array this loop walks.
            return true;
        }
    }
    return false;
}

void HXDroppedMoneyController::moneyParticleTouched(PhysicParticle* p) {
    for (uint32_t i = 0; i < particles_.count; ++i)
        if (particles_.arr[i] == p) {
            // Closes the gap while keeping the order: taking b out of a, b, c moves c to index 1
            // and leaves a count of 2.
            for (uint32_t j = i; j + 1 < particles_.count; ++j) particles_.arr[j] = particles_.arr[j + 1];
            --particles_.count;
            break;
        }
    p->lifeTime = -1;
    // The strong reference must be taken before the record's own is cleared, or the node could be
    // gone before it flies.
    Ptr<QKNode> node = p->sprite.lock();
    p->sprite = nullptr;
    if (!node) return;
    node->stopAllActions();
    Point target = node->position();
    if (HXGameScene* scene = HXGameScene::sharedGameScene())
        if (HXMenuLayer* menu = scene->menuLayer())
            if (HXBucksLabel* label = menu->bucksLabel())
                if (QKSprite* icon = label->moneyIcon()) target = icon->convertToWorldSpace(Point(0, 0));
    if (QKNode* parent = node->parent()) target = parent->convertToNodeSpace(target);
    const Size win = QKDirector::sharedDirector() ? QKDirector::sharedDirector()->winSize() : Size(0, 0);
    qkBezierConfig curve;
    // The curve is pulled along the right edge of the window: for 480 by 320 the control points
    // are (480, 0) and (480, 320).
    curve.controlPoint_1 = Point(win.width, 0);
    curve.controlPoint_2 = Point(win.width, win.height);
    curve.endPosition = target;
    Ptr<QKNode> keep = node;
    node->runAction(QKSpawn::actions({QKBezierTo::actionWithDurationBezier(0.5f, curve).get(),
                                      QKScaleTo::actionWithDurationScale(0.5f, 0.5f).get()})
                        .get());
    // Waits as long as the flight lasts, then adds 10 and removes the node. The block holds its
    // own reference, so the node is still there when it runs.
    node->runAction(QKSequence::actions({QKDelayTime::actionWithDuration(0.5f).get(),
                                         QKCallBlock::actionWithBlock([keep] {
                                             if (HXGlobalStatistic* s = HXGlobalStatistic::sharedStatistic())
                                                 s->addMoneyAnimatedDelay(10, 0);
                                             keep->removeFromParentWithCleanup();
                                         }).get()})
                        .get());
}
