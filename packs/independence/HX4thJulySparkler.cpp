/*
 * Raises a stand with a spark system bound above it and takes both away again. initWithPos()
 * builds the pair, install() starts the sparks at the end of the rise, and deinstall() drops the
 * sparks at once while the stand slides down. A missing sprite or system is tolerated throughout.
 */
#include "packs/independence/HX4thJulySparkler.h"

#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBindToNode.h"
#include "platform/Log.h"

bool HX4thJulySparkler::initWithPos(Point p) {
    if (!HX4thJulyGun::initWithPos(p)) return false;
    sparklerSprite_ = hiddenSprite(kFrame, p);
    sparklerSystem_ = HXParticleSystemsCache::systemWithFile(kSystemFile);
    if (!sparklerSystem_) qkLogMissingResource(kSystemFile);
    if (sparklerSprite_ && sparklerSystem_) {
        const Size s = sparklerSprite_->contentSize();
        // The sparks follow the stand from a point over its middle, 0.6 m above its top; the last
        // argument leaves their angle alone.
        bindToNodeRelativePositionUpdateAngle(sparklerSystem_.get(), sparklerSprite_.get(),
                                              Point(s.width * 0.5f, s.height + 0.6f * HXPTMRatio), false);
    }
    return true;
}

void HX4thJulySparkler::install() {
    if (sparklerSprite_) {
        // The block holds the spark system itself, not the launcher, so it does not depend on the
        // launcher still being there.
        Ptr<QKParticleSystem> system = sparklerSystem_;
        runInstallAction(sparklerSprite_.get(),
                         QKSequence::actions({QKEaseBackOut::actionWithAction(
                                                  QKMoveTo::actionWithDurationPosition(0.2f, initPos_).get())
                                                  .get(),
                                              QKCallBlock::actionWithBlock([system] {
                                                  if (system) system->resetSystem();
                                              }).get()})
                             .get());
    }
    // The whistle starts together with the rise, and also when the sprite is missing.
    playLoopedSound(kLoop);
}

void HX4thJulySparkler::deinstall() {
    if (sparklerSystem_) sparklerSystem_->removeFromParentWithCleanup();
    sparklerSystem_ = nullptr;
    stopLoopedSound(kLoop);
    // The slide takes over the install slot, so a rise still under way is cancelled and its spark
    // restart does not follow.
    removeSprite(sparklerSprite_.get());
    sparklerSprite_ = nullptr;
}
