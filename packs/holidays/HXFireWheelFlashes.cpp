/*
 * Builds and flickers the muzzle flashes and flares of a wheel, and steers the emitters the wheel
 * owns. build places hidden sprites once, setVisible shows or hides them together, and each
 * fireLaser call picks a new look for them all. The emitter helpers are static and keep nothing
 * here: they walk the wheel's own systems.
 */
#include "packs/holidays/HXFireWheelFlashes.h"

#include <cmath>

#include "core/HXGameLayer.h"
#include "core/HXSparklerParticleSystem.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKBindToBody.h"
#include "engine/QKBlend.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/framework/HXSimpleObject.h"
#include "platform/Clock.h"
#include "platform/Log.h"

std::string HXFireWheelFlashes::flashFrameName(int index) {
    return "FireWheel_MUZZLEFLASH_" + std::to_string(index) + ".png";
}

void HXFireWheelFlashes::build(HXSimpleObject& wheel, float flashA, float flashB, float flareA, float flareB) {
    QKSprite* disc = wheel.sprite();
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    for (int k = 0; k < kFlashCount; ++k) {
        const float phi = static_cast<float>(k) * 90.0f;
        const float c = std::cos(phi * 0.017453293f), s = std::sin(phi * 0.017453293f);
        if (Ptr<QKSprite> flash = QKSprite::spriteWithSpriteFrameName(flashFrameName(0))) {
            if (disc) {
                const Size size = disc->contentSize();
                // A child's position counts from its parent's lower left corner, so half the
                // disc's size moves the origin to the centre before the offset, turned in metres,
                // is scaled to points.
                flash->setPosition(Point(size.width / 2 + (flashA * c - flashB * s) * HXPTMRatio,
                                         size.height / 2 + (flashB * c + flashA * s) * HXPTMRatio));
                disc->addChildZ(flash.get(), -1);
            }
            // Anchored at the middle of its left edge, the flash reaches outward from its point
            // and turns about it.
            flash->setAnchorPoint(Point(0, 0.5f));
            // The offsets turn counterclockwise while sprite rotation counts clockwise, hence the
            // minus.
            flash->setRotation(-phi);
            flash->setVisible(false);
            arrayFires_.push_back(flash);
        }
        if (Ptr<QKSprite> flare = QKSprite::spriteWithSpriteFrameName(kFlareFrame)) {
            if (layer) layer->addChildZ(flare.get(), kFlareZ);
            if (b2Body* body = wheel.objBody())
                bindToBodyRelativePositionRelativeAngle(flare.get(), body, b2Vec2(flareA * c - flareB * s, flareB * c + flareA * s),
                                                        -phi);
            flare->setBlendType(QKBlendAdditive);
            flare->setVisible(false);
            arrayBlincks_.push_back(flare);
        }
    }
    if (arrayFires_.size() < kFlashCount || arrayBlincks_.size() < kFlashCount)
        QKLog("HXFireWheelFlashes %s: the flash frames are missing; the wheel burns without them", wheel.getItemID().c_str());
}

HXFireWheelFlashes::~HXFireWheelFlashes() {
    // The flares are children of the game layer, not of the disc, so they would stay on screen
    // after the wheel if they were not removed here.
    for (auto& f : arrayBlincks_) f->removeFromParentAndCleanup(true);
}

void HXFireWheelFlashes::setVisible(bool on) {
    visible_ = on;
    for (auto& f : arrayFires_) f->setVisible(on);
    for (auto& f : arrayBlincks_) f->setVisible(on);
}

void HXFireWheelFlashes::fireLaser() {
    const int r = Random::range(0, 2);
    // A repeated draw moves on by one or two places, modulo 3, so the frame changes on each
    // flicker: with 2 drawn after 2, the result is 0 or 1.
    const int index = r == lastMuzzleIndex_ ? (r + 1 + Random::range(0, 1)) % 3 : r;
    lastMuzzleIndex_ = index;
    if (QKSpriteFrame* frame = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(flashFrameName(index)))
        for (auto& f : arrayFires_) f->setDisplayFrame(frame);
    // Taken from the raw draw r, not from index, so the flares may keep their level while the
    // frame changes. r = 0 gives opacity 0.4 and scale 0.8; r = 2 gives 0.6 and 1.2.
    const float level = 0.4f + 0.1f * static_cast<float>(r);
    for (auto& f : arrayBlincks_) {
        f->setOpacity(static_cast<uint8_t>(level * 255.0f));
        f->setScale(0.8f + 0.2f * static_cast<float>(r));
    }
}

void HXFireWheelFlashes::letSparklersBurn(HXSimpleObject& wheel) {
    // The cast passes over emitters of other kinds, which have no such setting.
    for (const auto& [key, s] : wheel.particleExplosionSystems())
        if (auto* sparkler = dynamic_cast<HXSparklerParticleSystem*>(s.get())) sparkler->setNeedToFireGrumbo(true);
}

void HXFireWheelFlashes::gradeSparklers(HXSimpleObject& wheel) {
    for (const auto& [key, s] : wheel.particleExplosionSystems())
        if (auto* sparkler = dynamic_cast<HXSparklerParticleSystem*>(s.get())) sparkler->setElementGradeLevel(wheel.gradeLevel());
}

void HXFireWheelFlashes::runEmitters(HXSimpleObject& wheel, bool on) {
    // Takes in every emitter of the wheel, not just the sparklers.
    for (const auto& [key, s] : wheel.particleExplosionSystems()) {
        if (on) s->resetSystem();
        else s->stopSystem();
    }
}

void HXFireWheelFlashes::addState(nlohmann::json& state) const {
    // fireLaser gives the flares one common opacity, so the first stands for them all.
    int opacity = arrayBlincks_.empty() ? 0 : arrayBlincks_.front()->opacity();
    state["flashes"] = {{"shown", visible_}, {"frame", lastMuzzleIndex_}, {"flareOpacity", opacity},
                        {"count", arrayFires_.size()}};
}
