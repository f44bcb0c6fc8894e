/*
 * Turns a finger's movement round a fixed centre into a wheel angle, reports each new angle to a
 * delegate and loops a sound while the wheel turns freely. A drag runs through queryTouchPoint,
 * attachToPoint, repeated moveAttachPointTo and deattach; the first move only records a position,
 * so the angle changes from the second one on. currentRotation_ is the state that counts and the
 * sprite follows it. The sound is ended by a timer in update, so updates continue until
 * hideFinished.
 */
#include "items/traps/HXValve.h"

#include <cmath>

#include "core/HXGameLayer.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInterval.h"
#include "items/weapons/HXGunSprites.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXValve, HXGameObject);

namespace {
constexpr const char* kTurnSound = "vise_move.wav";

Point toPoints(const b2Vec2& m) { return Point(m.x * HXPTMRatio, m.y * HXPTMRatio); }
}  // namespace

HXValve::HXValve() = default;

HXValve::~HXValve() = default;

bool HXValve::initWithSpriteFrameNameBgrFrameNamePosition(const std::string& wheel, const std::string& background,
                                                          const b2Vec2& position) {
    if (!init()) return false;
    setIsObjectTakeable(true);
    valvePosition_ = position;
    // The holder carries both pictures, so show and hide move them together while only the wheel
    // inside it rotates. A picture that cannot be made is left out and the setup still succeeds.
    holderNode_ = make<QKNode>();
    holderNode_->setPosition(toPoints(position));
    HXGunSprites::addToGameLayer(holderNode_.get(), 0);
    addNode(holderNode_.get());
    if (Ptr<QKSprite> bgr = HXGunSprites::looseSprite(background)) holderNode_->addChildZ(bgr.get(), 0);
    valveSprite_ = HXGunSprites::looseSprite(wheel);
    if (valveSprite_) holderNode_->addChildZ(valveSprite_.get(), 1);
    moveSoundTimer_ = kSoundPause;
    NSObjectScheduling::scheduleUpdate(this);
    scheduled_ = true;
    dump_ = StateDumpEntry("traps", "valve", [this] {
        nlohmann::json e;
        e["rotation"] = currentRotation_;
        e["turning"] = isTouchActive_;
        e["refusals"] = refusals_;
        e["hasDelegate"] = delegate() != nullptr;
        const Point p = holderNode_ ? holderNode_->position() : Point();
        e["position"] = {p.x / HXPTMRatio, p.y / HXPTMRatio};
        return e;
    });
    return true;
}

// The wheel overshoots and settles: x - 1, x, x - 0.5, then x - 0.25 metres, so after half a
// second it rests a quarter metre left of valvePosition_.
void HXValve::show() {
    if (!holderNode_) return;
    const float x = valvePosition_.x * HXPTMRatio, y = valvePosition_.y * HXPTMRatio, m = HXPTMRatio;
    holderNode_->runAction(QKSequence::actions({QKMoveTo::actionWithDurationPosition(0.3f, Point(x - m, y)).get(),
                                                QKMoveBy::actionWithDurationPosition(0.1f, Point(m, 0)).get(),
                                                QKMoveBy::actionWithDurationPosition(0.07f, Point(-0.5f * m, 0)).get(),
                                                QKMoveBy::actionWithDurationPosition(0.03f, Point(0.25f * m, 0)).get()})
                               .get());
}

void HXValve::hide() {
    if (!holderNode_) return;
    holderNode_->stopAllActions();
    holderNode_->runAction(QKSequence::actions({QKMoveBy::actionWithDurationPosition(0.1f, Point(-HXPTMRatio, 0)).get(),
                                                QKMoveBy::actionWithDurationPosition(0.3f, Point(9 * HXPTMRatio, 0)).get()})
                               .get());
    // The delay matches the 0.1 + 0.3 seconds of the two moves. Updates run on meanwhile, longer
    // than kSoundPause, so a sound still playing can time out.
    runSelectorAfterDelay(this, callfunc_selector(HXValve::hideFinished), 0.4f);
}

void HXValve::hideFinished() {
    if (scheduled_) NSObjectScheduling::unscheduleUpdate(this);
    scheduled_ = false;
}

// Measures from the holder's present position rather than valvePosition_, so the touch area
// follows the plate while it slides.
bool HXValve::queryTouchPoint(const b2Vec2& point) {
    if (!holderNode_) return false;
    const Point o = holderNode_->position();
    const b2Vec2 d(point.x - o.x / HXPTMRatio, point.y - o.y / HXPTMRatio);
    return d.Length() < kTouchRadius;
}

void HXValve::attachToPoint(const b2Vec2&) {
    isTouchActive_ = true;
    firstTouchMove_ = true;
}

// Beyond a stop the step is divided by half the overshoot plus one: from 10 degrees a step of 12
// becomes 12 / 6 = 2, giving 12, and from -1450 a step of -12 gives -1452. Turning back toward the
// range is free. At 60 and above, or at -1500 and below, the angle stays put in both directions
// until deattach.
float HXValve::rotationAfterStep(float r, float delta, bool* freeTurn) {
    if (freeTurn) *freeTurn = false;
    if (r >= 0 && r < 60 && delta > 0) return static_cast<float>(r + delta / (0.5 * r + 1.0));
    if (r > -1500 && r <= kOpenRotation && delta < 0)
        return static_cast<float>(r + delta / (0.5 * (kOpenRotation - r) + 1.0));
    if (r > -1500 && r < 60) {
        if (freeTurn) *freeTurn = true;
        return r + delta;
    }
    return r;
}

void HXValve::moveAttachPointTo(const b2Vec2& point) {
    if (!isTouchActive_ || !holderNode_) return;
    const Point p = holderNode_->convertToNodeSpace(toPoints(point));
    if (firstTouchMove_) {
        previousTouchPosition_ = p;
        firstTouchMove_ = false;
        return;
    }
    // The angle from the current position to the previous one round the wheel's centre.
    const Point q = previousTouchPosition_;
    // Cross and dot product give a signed angle with no jump at the half turn. From straight up
    // (0, 1) to the right (1, 0) the result is atan2(1, 0), or +90, so clockwise is positive as in
    // the sprite's rotation.
    const float delta = std::atan2(p.x * q.y - p.y * q.x, p.x * q.x + p.y * q.y) * kAngleRadToDeg;
    HXValveProtocol* d = delegate();
    // The delegate is asked on every step in either direction, and a missing one counts as a
    // refusal. currentRotation_ stays unchanged then.
    if (!d || !d->valveCanOpen()) {
        animateClosedValve(delta > 0);
        isTouchActive_ = false;
        refusals_ += 1;
        return;
    }
    bool freeTurn = false;
    currentRotation_ = rotationAfterStep(currentRotation_, delta, &freeTurn);
    // Only free turning renews the sound timer, so the sound dies away while the wheel is forced
    // against a stop.
    if (freeTurn) {
        moveSoundTimer_ = kSoundPause;
        playLoopedSound(kTurnSound);
    }
    if (valveSprite_) valveSprite_->setRotation(currentRotation_);
    d->valveDidRotateTo(currentRotation_);
    previousTouchPosition_ = p;
}

// Brings an overshoot back to the nearer stop; an angle within the range is kept for the next
// drag. The delegate is not told, so the last angle it received may lie past the stop.
void HXValve::deattach() {
    isTouchActive_ = false;
    if (!valveSprite_) return;
    if (currentRotation_ < kOpenRotation) {
        valveSprite_->runAction(QKRotateBy::actionWithDurationAngle(0.1f, kOpenRotation - currentRotation_).get());
        currentRotation_ = kOpenRotation;
    } else if (currentRotation_ > 0) {
        valveSprite_->runAction(QKRotateTo::actionWithDurationAngle(0.1f, 0).get());
        currentRotation_ = 0;
    }
}

void HXValve::animateClosedValve(bool clockwise) {
    if (!valveSprite_) return;
    const float s = clockwise ? 1.0f : -1.0f;
    // The two turns cancel out, which leaves the sprite in line with currentRotation_.
    valveSprite_->runAction(QKSequence::actions({QKRotateBy::actionWithDurationAngle(0.1f, 20 * s).get(),
                                                 QKRotateBy::actionWithDurationAngle(0.1f, -20 * s).get()})
                                .get());
}

void HXValve::update(float dt) {
    if (moveSoundTimer_ >= 0)
        moveSoundTimer_ -= dt;
    else
        stopLoopedSound(kTurnSound);
}
