/*
 * Builds the lever's extra sprites around the switch grip and derives their look from the knob's
 * position. The update that runs per frame reads where the grip stands and sets the rod, the
 * scales and the light spot from that alone, so dragging and bouncing back need no code of their
 * own here. The twinkling star runs apart from this, on a delayed call that arms itself again.
 */
#include "minigames/HXSlotsKnob.h"

#include <cmath>

#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBlend.h"
#include "engine/QKDirector.h"
#include "platform/Clock.h"

Ptr<HXSlotsKnob> HXSlotsKnob::knobWithGripSpriteNameBgrSpriteNameGripOffset(const std::string& grip,
                                                                          const std::string& background, Point offset) {
    auto k = make<HXSlotsKnob>();
    return k->initWithGripSpriteNameBgrSpriteNameGripOffset(grip, background, offset) ? k : Ptr<HXSlotsKnob>();
}

bool HXSlotsKnob::initWithGripSpriteNameBgrSpriteNameGripOffset(const std::string& grip, const std::string& background,
                                                               Point offset) {
    if (!HXSwitchGrip::initWithGripSpriteNameBgrSpriteNameGripOffset(grip, background, offset)) return false;
    QKSprite* knob = gripSprite();
    // The shadow and the star hang on the grip sprite, so without it the lever cannot be built;
    // the other pictures may be missing.
    if (!knob) return false;
    offset_ = offset;
    const float P = HXPTMRatio;
    const Size k = knob->contentSize();
    if ((gripShadow_ = QKSprite::spriteWithSpriteFrameName("GrumboSlots_BAR-handle_2.png"))) {
        gripShadow_->setPosition(Point(k.width / 2, 0.35f * k.height));
        knob->addChildZ(gripShadow_.get(), -1);
    }
    if ((baseSpecular_ = QKSprite::spriteWithSpriteFrameName("GrumboSlots_BAR-base-specular.png"))) {
        baseSpecular_->setBlendType(QKBlendAdditive);
        baseSpecular_->setOpacity(10);
        baseSpecular_->setPosition(Point(0, 0));
        addChildZ(baseSpecular_.get(), 1);
    }
    if ((stick_ = QKSprite::spriteWithSpriteFrameName("GrumboSlots_BAR-handle_0.png"))) {
        stick_->setAnchorPoint(Point(0.5f, 0.43f));
        stick_->setPosition(Point(P * offset.x, P * (offset.y - 3.57f)));
        addChildZ(stick_.get(), 1);
    }
    // The rod's height as a share of the knob's. With offset.y = 7.14 it is 0.5, and a knob at its
    // top position puts the rod at P * 3.57, the place set above.
    stickPosOffsetCoef_ = offset.y != 0 ? (offset.y - 3.57f) / offset.y : 0;
    setBounceDuration(kBounceDuration);
    const float s = qkContentScaleFactor();
    if ((flashingStar_ = QKSprite::spriteWithFile("OrvettiIconStar.png"))) {
        flashingStar_->setOpacity(0);
        flashingStar_->setScale(0);
        knob->addChildZ(flashingStar_.get(), 2);
    }
    centerPositionFlashingStar_ = Point(k.width / 2 + s, k.height / 2 + 6 * s);
    runSelectorAfterDelay(this, callfunc_selector(HXSlotsKnob::showFlashingStar), 2.0f);
    scheduleUpdate();
    // Places everything before the first frame; it has to follow the rod and the coefficient,
    // which it reads.
    update(0);
    return true;
}

HXSlotsKnob::~HXSlotsKnob() {
    if (flashingStar_) flashingStar_->stopAllActions();
}

void HXSlotsKnob::update(float) {
    QKSprite* knob = gripSprite();
    if (!knob || !stick_) return;
    const Point g = knob->position();
    const Point rod(g.x, g.y * stickPosOffsetCoef_);
    stick_->setFlipRelativeY(rod.y < 0);
    stick_->setPosition(rod);
    const float P = HXPTMRatio;
    // 0 with the knob at its full offset above or below, 1 as it passes the middle: there the knob
    // is at scale 1.15 and its shadow at 1.3.
    const float f = offset_.y != 0 ? 1 - std::fabs(g.y) / (P * offset_.y) : 0;
    knob->setScale(1 + 0.15f * f);
    if (gripShadow_) gripShadow_->setScale(1 + 0.3f * f);
    if (baseSpecular_)
        baseSpecular_->setPosition(rod.y >= 0 ? Point(rod.x, rod.y - 2 * P) : Point(rod.x, -0.7f * rod.y));
}

Point HXSlotsKnob::flashingStarPositionForRandom(float r) const {
    const float a = std::floor(qkContentScaleFactor());
    // d is the height above the centre point, and x follows from the circle equation x² = 14a·d −
    // d². With a = 2 and r = 0.5, d is 14 and x is 14. The max() keeps a rounding error near the
    // top from reaching sqrt as a negative number.
    const float d = a * 14 * r;
    const Point c = centerPositionFlashingStar_;
    return Point(c.x + std::sqrt(std::max(0.0f, 14 * a * d - d * d)), c.y + d);
}

void HXSlotsKnob::showFlashingStar() {
    if (flashingStar_ && !isTracking()) {
        flashingStar_->stopAllActions();
        flashingStar_->setPosition(flashingStarPositionForRandom(Random::unit()));
        flashingStar_->runAction(QKSpawn::actions({
            QKFadeTo::actionWithDurationOpacity(0.25f, 255).get(),
            QKSequence::actions({QKScaleTo::actionWithDurationScale(0.25f, 1).get(),
                                 QKScaleTo::actionWithDurationScale(0.25f, 0).get()}).get(),
            QKRotateBy::actionWithDurationAngle(0.5f, 180).get(),
        }).get());
        ++starsShown_;
    }
    // Armed even when the star was skipped, so a held knob misses a twinkle but does not end the
    // series. The delay exceeds the star's 0.5 s, so two twinkles do not overlap.
    runSelectorAfterDelay(this, callfunc_selector(HXSlotsKnob::showFlashingStar), 2.5f + 0.5f * Random::unit());
}
