/*
 * Builds a beam out of a hanging column, a flash picture at its foot and a burn particle system.
 * Init makes the column and the idle burn, makeMuzzleSprite adds the flash, and startMuzzleFlash
 * starts the burn and the per-frame flicker. Each of the three may be null, so the methods test
 * them before use.
 */
#include "items/gadgets/HXStrikeBeam.h"

#include "engine/HXWorldGlobals.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKActionInterval.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXStrikeBeam, QKNode);

HXStrikeBeam::~HXStrikeBeam() = default;

bool HXStrikeBeam::initWithBeamSpriteFrameNameBeamSystemName(const std::string& image, const std::string& system) {
    beamSprite_ = image.empty() ? nullptr : QKSprite::spriteWithFile(image);
    if (!beamSprite_) {
        qkLogMissingResource(image.empty() ? std::string("(no beam image)") : image);
    } else {
        beamSprite_->setAnchorPoint(Point(0.5f, 1.0f));
        // The column hangs through the full height of the world; its image repeats.
        beamSprite_->setTextureRect(Rect(0, 0, beamSprite_->contentSize().width, HXWorldSize.y * HXPTMRatio));
        addChild(beamSprite_.get());
    }
    system_ = system.empty() ? nullptr : QKParticleSystem::systemWithFile(system);
    // A missing picture or particle file is logged and init still succeeds.
    if (!system_) {
        qkLogMissingResource(system);
    } else {
        system_->setAutoRemoveOnFinish(true);
        // The burn is held back here until startMuzzleFlash resets it.
        system_->stopSystem();
        addChildZ(system_.get(), 15);
    }
    return true;
}

// The empty list turns the flash off: makeMuzzleSprite and update both return early unless a
// subclass supplies frames.
const std::vector<std::string>& HXStrikeBeam::flashFrames() const {
    static const std::vector<std::string> none;
    return none;
}

void HXStrikeBeam::makeMuzzleSprite() {
    const auto& frames = flashFrames();
    if (frames.empty() || muzzleSprite_) return;
    muzzleSprite_ = QKSprite::spriteWithSpriteFrameName(frames[Random::next32() % frames.size()]);
    if (!muzzleSprite_) {
        qkLogMissingResource(frames.front());
        return;
    }
    muzzleSprite_->setRotation(-90);
    muzzleSprite_->setAnchorPoint(Point(0, 0.5f));
    // With the node 2 m above the top of the world, the foot is at H + 2 - (H + 1.3) = 0.7 m above
    // the bottom. The burn is put 1.3 m higher, at 2 m.
    muzzleSprite_->setPosition(Point(0, -(HXWorldSize.y + 1.3f) * HXPTMRatio));
    muzzleSprite_->setOpacity(opacity_);
    addChildZ(muzzleSprite_.get(), 5);
}

void HXStrikeBeam::startMuzzleFlash() {
    flashing_ = true;
    if (system_) {
        const Point foot = muzzleSprite_ ? muzzleSprite_->position() : Point(0, -(HXWorldSize.y + 1.3f) * HXPTMRatio);
        system_->setPosition(Point(foot.x, foot.y + 1.3f * HXPTMRatio));
        system_->resetSystem();
    }
    scheduleUpdate();
}

void HXStrikeBeam::update(float) {
    const auto& frames = flashFrames();
    if (!muzzleSprite_ || frames.empty()) return;
    if (QKSpriteFrame* f = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(
            frames[Random::next32() % frames.size()]))
        muzzleSprite_->setDisplayFrame(f);
}

void HXStrikeBeam::setOpacity(uint8_t o) {
    opacity_ = o;
    if (muzzleSprite_) muzzleSprite_->setOpacity(o);
    if (beamSprite_) beamSprite_->setOpacity(o);
}

void HXStrikeBeam::prepareToRemove() {
    stopAllActions();
    unscheduleAllSelectors();
    if (system_) system_->stopSystem();
}
