/*
 * Hangs two pupils and a jaw on the head's sprite, then turns the pupils toward the doll and
 * slides the jaw from update(). Offsets are in metres from the sprite's anchor and become points
 * through HXPTMRatio. The jaw's offset has no field of its own: jawOffset() reads it back from the
 * sprite's position, and the next step starts from there.
 */
#include "packs/independence/HXINDUncleSamPART_HEAD.h"

#include <cmath>

#include "character/NewGrumbo.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXINDUncleSamPART_HEAD, HXINDUncleSamPART);

Point HXINDUncleSamPART_HEAD::anchorInPoints() const {
    // The anchor is a fraction of the size: (0.5, 0.5) on a 100 by 80 sprite gives (50, 40).
    if (!sprite_) return Point(0, 0);
    const Size s = sprite_->contentSize();
    return Point(sprite_->anchorPoint().x * s.width, sprite_->anchorPoint().y * s.height);
}

bool HXINDUncleSamPART_HEAD::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXINDUncleSamPART::initWithDictionaryPosition(dict, position)) return false;
    if (!sprite_) return true;
    const float r = HXPTMRatio;
    const Point a = anchorInPoints();
    // A frame the sheets lack is left out (its loader has logged it): the head goes without it.
    QKSpriteFrameCache* frames = QKSpriteFrameCache::sharedSpriteFrameCache();
    auto feature = [&](QKSpriteFrame* frame, Point anchor, Point at) -> Ptr<QKSprite> {
        if (!frame) return nullptr;
        Ptr<QKSprite> s = QKSprite::spriteWithSpriteFrame(frame);
        if (!s) return nullptr;
        s->setAnchorPoint(anchor);
        s->setPosition(at);
        sprite_->addChild(s.get());
        return s;
    };
    QKSpriteFrame* pupil = frames->spriteFrameByName(kPupilFrame);
    leftEye_ = feature(pupil, Point(0.25f, 0.5f), Point(a.x - 0.65f * r, a.y + 1.4f * r));
    rightEye_ = feature(pupil, Point(0.25f, 0.5f), Point(a.x + 0.65f * r, a.y + 1.4f * r));
    beard_ = feature(frames->spriteFrameByName(kMouthFrame), Point(0.5f, 0.5f), Point(a.x, a.y - 1.2f * r));
    return true;
}

float HXINDUncleSamPART_HEAD::jawOffset() const {
    return beard_ ? (beard_->position().y - anchorInPoints().y) / HXPTMRatio : 0.0f;
}

void HXINDUncleSamPART_HEAD::update(float dt) {
    if (objBody_) {
        const b2Vec2 p = objBody_->GetPosition();
        const float theta = objBody_->GetAngle();
        const b2Rot R(theta);
        // 1. The pupils point at the doll.
        if (NewGrumbo* g = NewGrumbo::mainCharacter(); g && g->body() && leftEye_ && rightEye_) {
            const b2Vec2 E = p + b2Mul(R, b2Vec2(0, 2.5f));
            const b2Vec2 T = g->body()->GetPosition();
            const float alpha = std::atan2(E.y - T.y, E.x - T.x);
            // alpha runs from the doll to the eye, hence the half turn; theta takes out the head's
            // own tilt. With the head upright, a doll level with the eyes on the right gives 0
            // degrees, one straight below gives 90.
            const float degrees = (static_cast<float>(M_PI) - (alpha - theta)) * 57.29578f;
            leftEye_->setRotation(degrees);
            rightEye_->setRotation(degrees);
        }
        // 2-3. The jaw follows what the mouth feels: its motion plus the gravity.
        if (beard_) {
            const b2Vec2 M = p + b2Mul(R, b2Vec2(0, -2));
            b2Vec2 V = objBody_->GetLinearVelocityFromWorldPoint(M);
            if (b2World* w = objBody_->GetWorld()) V += w->GetGravity();
            b2Vec2 v = b2MulT(R, V);
            const float len = v.Length();
            // Only the direction counts, so y is divided by the length; the test avoids dividing
            // by zero.
            if (len >= 1.1920929e-7f) v.y /= len;
            // Upright and at rest under downward gravity, y is -1, so the jaw sinks 1/30 m an
            // update and needs about 12 updates from -1.2 to -1.6.
            const float j = nextJawOffset(jawOffset(), v.y);
            beard_->setPosition(Point(beard_->position().x, anchorInPoints().y + j * HXPTMRatio));
        }
    }
    HXINDUncleSamPART::update(dt);
}
