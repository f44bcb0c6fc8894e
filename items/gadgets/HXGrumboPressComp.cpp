/*
 * Squashes a part in two stages. The press effect first supplies a sprite for the part, which is
 * animated flat; when that ends, a callback passes the sprite and its joint node back to the press
 * effect and tells the delegate about progress by the number of pressed parts. The delegate is
 * reached through delegate(), which gives null once its owner is gone, so both stages also work
 * with nobody listening.
 */
#include "items/gadgets/HXGrumboPressComp.h"

#include "character/NewGrumbo.h"
#include "damage/HXPressEffect.h"
#include "engine/HXNodeDrawer.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"

HXGrumboPressComp::~HXGrumboPressComp() { delegate_ = nullptr; }

void HXGrumboPressComp::setDelegate(HXGrumboPresDelegate* delegate, Object* owner) {
    delegate_ = delegate;
    owner_ = owner;
}

void HXGrumboPressComp::startPressGrumboPartWithNode(b2Body* part, QKNode*) {
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    HXPressEffect* press = grumbo ? grumbo->pressEffect() : nullptr;
    HXNodeDrawer* fake = press ? press->getSpriteToPressPart(part) : nullptr;
    if (!fake) return;
    // The block holds the sprite strongly, so it still exists when the squash ends, but the
    // component weakly, so a pending press does not keep it alive.
    Ptr<HXNodeDrawer> held(fake);
    WeakPtr<HXGrumboPressComp> weak(this);
    // All three actions run together for the same time; x and the horizontal scale keep their
    // present values, so the part only drops, flattens and turns level.
    auto squash = QKSpawn::actions({QKMoveTo::actionWithDurationPosition(kPressDuration, Point(fake->position().x, kPressHeight * HXPTMRatio)).get(),
                                    QKScaleTo::actionWithDurationScaleXScaleY(kPressDuration, fake->scaleX(), kFlatScaleY).get(),
                                    QKRotateTo::actionWithDurationAngle(kPressDuration, 0).get()});
    auto done = QKCallBlock::actionWithBlock([weak, held] {
        HXGrumboPressComp* self = weak.get();
        NewGrumbo* g = NewGrumbo::mainCharacter();
        if (!self || !g) return;
        self->pressedGrumboPartWithJointNode(held.get(), g->pressEffect()->getJointNodeForFakeSprite(held.get()));
    });
    fake->runAction(QKSequence::actionOneTwo(static_cast<QKFiniteTimeAction*>(squash.get()), done.get()).get());
    // Damage lands as the squash starts, and only if a sprite was found.
    grumbo->applyDamageFromElementCategory(kPressDamage, "");
}

void HXGrumboPressComp::pressedGrumboPartWithJointNode(HXNodeDrawer* fake, HXMouseJointNode* jointNode) {
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    if (!grumbo || !jointNode || !jointNode->joint()) return;
    HXPressEffect* press = grumbo->pressEffect();
    press->pressedGrumboPartWithJointNode(fake, jointNode);
    HXGrumboPresDelegate* d = delegate();
    if (!d) return;
    // The count is read after the press effect has taken the part, so 1 means this part was the
    // first.
    if (press->getPressedPartsCount() == 1) d->pressedStarted();
    if (press->getPressedPartsCount() == 6) d->pressedFinished();
}

// Without a delegate, or before the weight lands, the answer is no; without a doll or weight body
// nothing can block, so it is yes. Otherwise one near part is enough to refuse: at 4.9 m it
// blocks, at exactly 5 m it does not.
bool HXGrumboPressComp::isGrumboCanAlive() {
    HXGrumboPresDelegate* d = delegate();
    if (!d || !d->isDropToGround()) return false;
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    b2Body* weight = d->pressingBody();
    if (!grumbo || !weight) return true;
    for (const std::string& name : grumbo->pressEffect()->getPressedParts())
        if (b2Body* part = grumbo->getPartForSymbolicName(name))
            if ((part->GetPosition() - weight->GetPosition()).Length() < kReviveDistance) return false;
    return true;
}

void HXGrumboPressComp::reset() {
    NSObjectScheduling::stopAllActions(this);
    NSObjectScheduling::unscheduleAllSelectors(this);
    delegate_ = nullptr;
    owner_ = nullptr;
}
