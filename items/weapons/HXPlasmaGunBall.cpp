/*
 * Shows a short burst made of two batched sprites that run their own actions. The object merely
 * sets them up: each sequence ends by removing its sprite, so nothing has to update or stop them.
 */
#include "items/weapons/HXPlasmaGunBall.h"

#include "core/HXBatchNodeCache.h"
#include "engine/QKActionInterval.h"
#include "items/weapons/HXGunSprites.h"
#include "platform/Clock.h"

bool HXPlasmaGunBall::initWithPosition(Point p) {
    if (HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache()) {
        ball_ = batches->createSpriteWithFrameZ("PlasmaGun_plasma.png", kZ);
        aura_ = batches->createSpriteWithFrameZ("PlasmaGun_aura.png", kZ);
    }
    if (ball_) ball_->setPosition(p);
    if (aura_) {
        aura_->setPosition(p);
        aura_->setRotation(Random::between(-180, 180));
        aura_->setOpacity(0);
        // Starts from nothing, as the actions below scale and fade it in.
        aura_->setScale(0);
    }
    startAnimation();
    // One sprite is enough to count as success; false means neither could be made.
    return ball_ || aura_;
}

void HXPlasmaGunBall::startAnimation() {
    if (ball_)
        ball_->runAction(QKSequence::actions({QKSpawn::actionOneTwo(QKScaleTo::actionWithDurationScale(0.2f, 1.5f).get(),
                                                                    QKFadeOut::actionWithDuration(0.2f).get())
                                                  .get(),
                                              HXGunSprites::removeSelf().get()})
                             .get());
    if (aura_) {
        const float u = Random::unit(), v = Random::unit();
        Ptr<QKFiniteTimeAction> fade = QKSequence::actions(
            {QKFadeIn::actionWithDuration(0.2f).get(), QKFadeOut::actionWithDuration(0.3f).get()});
        // The spawn lasts as long as its longest part: scaling and turning stop at 0.4 s, the fade
        // at 0.2 + 0.3 = 0.5 s, and then the aura goes. Its final scale is 1.8 to 2 and its turn
        // 30 to 90 degrees.
        Ptr<QKFiniteTimeAction> together = QKSpawn::actions({QKScaleTo::actionWithDurationScale(0.4f, 1.8f + 0.2f * u).get(),
                                                             fade.get(),
                                                             QKRotateBy::actionWithDurationAngle(0.4f, 30 + 60 * v).get()});
        aura_->runAction(QKSequence::actions({together.get(), HXGunSprites::removeSelf().get()}).get());
    }
}
