/*
 * Draws one sprite frame four times in a batch and spreads the copies along the node's last
 * displacement, so that fast motion looks smeared. Creation fills the array of copies, onEnter()
 * notes the world position and schedules updateVelocity(), which measures the displacement since
 * the last call and hands it to placeCopiesForDelta().
 */
#include "minigames/HXMotionBlurSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/QKSpriteFrame.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/Log.h"

Ptr<HXMotionBlurSprite> HXMotionBlurSprite::spriteWithSpriteFrameName(const std::string& frame) {
    auto s = make<HXMotionBlurSprite>();
    return s->initWithSpriteFrameName(frame) ? s : Ptr<HXMotionBlurSprite>();
}

bool HXMotionBlurSprite::initWithSpriteFrameName(const std::string& name) {
    QKSpriteFrame* frame = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
    if (!frame || !frame->texture()) {
        QKLog("slots: the reel frame %s is missing", name.c_str());
        return false;
    }
    if (!initWithTextureCapacity(frame->texture(), 10)) return false;
    static constexpr uint8_t kOpacities[4] = {255, 127, 85, 63};
    for (int k = 0; k < 4; ++k) {
        Ptr<QKSprite> copy = QKSprite::spriteWithSpriteFrame(frame);
        if (!copy) return false;
        copy->setOpacity(kOpacities[k]);
        addChildZ(copy.get(), k);
        motionSprites_[static_cast<size_t>(k)] = copy;
    }
    return true;
}

void HXMotionBlurSprite::onEnter() {
    QKSpriteBatchNode::onEnter();
    prevPosition_ = convertToWorldSpace(Point(0, 0)) - prevDeltaPos_;
    schedule(schedule_selector(HXMotionBlurSprite::updateVelocity));
}

void HXMotionBlurSprite::placeCopiesForDelta(Point d) {
    const float length = std::hypot(d.x, d.y);
    for (size_t k = 0; k < motionSprites_.size(); ++k) {
        Point at(0, 0);
        if (length > kStillDistance) {
            const Point u(d.x / length, d.y / length);
            // Copy k stands k + 1 steps away, a step being the displacement shortened by 0.6. For
            // d = (0, 3) the copies stand at 2.4, 4.8, 7.2 and 9.6; for d = (0, 8) the step of 7.4
            // is cut to 5, giving 5, 10, 15 and 20.
            const float n = static_cast<float>(k + 1);
            at = Point(n * (d.x - kStillDistance * u.x),
                       n * std::clamp(d.y - kStillDistance * u.y, -kMaxVerticalStep, kMaxVerticalStep));
        }
        motionSprites_[k]->setPosition(at);
    }
}

void HXMotionBlurSprite::updateVelocity(float) {
    // World coordinates take in the motion of the parents too, so a copy set on a moving strip
    // blurs without moving inside it.
    const Point w = convertToWorldSpace(Point(0, 0));
    const Point d = prevPosition_ - w;
    placeCopiesForDelta(d);
    prevDeltaPos_ = d;
    prevPosition_ = w;
}
