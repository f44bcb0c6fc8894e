/*
 * Builds the mark from up to three sprites laid at one point with one rotation, then gives each
 * its own timed action sequence. The dark layer is asked of the shared batch cache, while the two
 * glowing ones are loose sprites on the game layer. Each layer is optional, so a missing one just
 * thins the mark.
 */
#include "items/weapons/HXPlasmaGunHole.h"

#include "core/HXBatchNodeCache.h"
#include "engine/QKActionInterval.h"
#include "items/weapons/HXGunSprites.h"

// Direction 1 has no case of its own: it shares the unrotated default with out-of-range values.
float HXPlasmaGunHole::rotationForDirection(int d) {
    switch (d) {
        case 0: return 180;
        case 2: return 90;
        case 3: return -90;
        default: return 0;
    }
}

bool HXPlasmaGunHole::initWithDirectionPosition(int direction, Point p) {
    if (HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache())
        wallmark1_ = batches->createSpriteWithFrameZ("PlasmaGun_wallmark_0.png", kMarkZ);
    wallmark2_ = HXGunSprites::looseSprite("PlasmaGun_wallmark_1.png");
    wallmark3_ = HXGunSprites::looseSprite("PlasmaGun_wallmark_2.png");
    // The glows sit outside the batch so that they can blend additively on their own.
    for (QKSprite* glow : {wallmark2_.get(), wallmark3_.get()})
        if (glow) {
            glow->setBlendType(QKBlendAdditive);
            HXGunSprites::addToGameLayer(glow, kGlowZ);
        }
    const float angle = rotationForDirection(direction);
    for (QKSprite* s : {wallmark1_.get(), wallmark2_.get(), wallmark3_.get()})
        if (s) {
            s->setRotation(angle);
            s->setPosition(p);
        }
    // Sets the size from which the first action of startAnimation grows the mark to full scale, so
    // it must come before that call.
    if (wallmark1_) wallmark1_->setScale(0.6f);
    startAnimation();
    // Fails only when not one of the three layers could be made.
    return wallmark1_ || wallmark2_ || wallmark3_;
}

void HXPlasmaGunHole::startAnimation() {
    if (wallmark1_)
        wallmark1_->runAction(QKSequence::actions({QKScaleTo::actionWithDurationScale(0.4f, 1.0f).get(),
                                                   QKDelayTime::actionWithDuration(2.0f).get(),
                                                   QKFadeOut::actionWithDuration(0.4f).get(),
                                                   HXGunSprites::removeSelf().get()})
                                  .get());
    if (wallmark2_)
        wallmark2_->runAction(QKSequence::actions({QKDelayTime::actionWithDuration(0.4f).get(),
                                                   QKFadeOut::actionWithDuration(0.8f).get(),
                                                   HXGunSprites::removeSelf().get()})
                                  .get());
    if (wallmark3_)
        wallmark3_->runAction(QKSequence::actions({QKDelayTime::actionWithDuration(1.2f).get(),
                                                   QKFadeOut::actionWithDuration(0.8f).get(),
                                                   HXGunSprites::removeSelf().get()})
                                  .get());
}
