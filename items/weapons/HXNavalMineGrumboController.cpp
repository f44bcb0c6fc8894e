/*
 * Keeps the character afloat and makes it swim while the stage is flooded. Once a frame, update
 * chooses between swimming and floating, rocks the body upright, applies the water to each part,
 * lays a knocked-out character flat and moves the surface splash. percentBodyInWater_ is measured
 * in the third step but used in the first two, so those work with the value of the frame before.
 * Swimming limbs are pulled by mouse joints whose targets circle in the body's own frame. Timers
 * and a repeating action run the sounds and small splashes until stopSwimming ends them and gives
 * the character's parts back.
 */
#include "items/weapons/HXNavalMineGrumboController.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "audio/JQSource.h"
#include "character/HXFlagsHandler.h"
#include "character/HXGrumboFlagsManager.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/NewGrumbo.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "core/b2Additions.h"
#include "damage/HXFreezeEffect.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/weapons/HXNavalMine.h"
#include "platform/Clock.h"

namespace {
constexpr float kQuarterTurn = kAnglePi / 2;
constexpr const char* kHeldMineFloatingSound = "bomb_floating.wav";
constexpr const char* kGullsSound = "seagulls.wav";
constexpr const char* kLappingSound = "Firehose_loop.wav";
const b2Vec2 kArmEllipse(1.7f, 1.5f);
const b2Vec2 kLegEllipse(1.0f, 1.8f);
// Turned by phi this becomes (0.5 cos phi, 0.5 sin phi), so the real half-axes are half the radii
// above: 0.85 by 0.75 for an arm and 0.5 by 0.9 for a leg.
const b2Vec2 kEllipseScale(0.5f, 0);
const char* const kSlapSounds[] = {"water_slap_1.wav", "water_slap_2.wav", "water_slap_3.wav", "water_slap_4.wav"};

// The doll's parts in this controller's order.
constexpr tGrumboPart kPartTypes[HXNavalMineGrumboController::kParts] = {
    kGrumboPartHead, kGrumboPartBody, kGrumboPartLeftArm, kGrumboPartRightArm, kGrumboPartLeftLeg, kGrumboPartRightLeg};

// centre is in the body's own coordinates, and sense is the direction of travel, 1 being
// counter-clockwise. phase shifts only the limb's tilt, not its place on the ellipse.
struct LimbPath {
    b2Vec2 centre;
    float sense;
    float phase;
};
// Ordered as left arm, right arm, left leg, right leg. Limb c is part c + 2 of kPartTypes, and the
// loops over limbs rely on this offset.
const LimbPath kLimbPaths[HXNavalMineGrumboController::kLimbs] = {
    {b2Vec2(-2.6f, 1.8f), 1, 0}, {b2Vec2(2.6f, 1.8f), -1, 0}, {b2Vec2(-1.7f, -3.2f), 1, kAnglePi / 2},
    {b2Vec2(1.7f, -3.2f), -1, -kAnglePi / 2}};

bool gHighPitch = true;  // the lapping sound's pitch switch, shared by every controller
float gLastPitch = 1.05f;

// Folds any angle into -90 to 90 degrees and drops full turns: 170 degrees gives 10 and 190 gives
// -10. A torque against the result therefore takes the first back to 0 and the second on to 360,
// the nearer upright in each case.
float folded(float angle) { return std::asin(std::sin(angle)); }

void torque(b2Body* b, float t) {
    if (!b || b->GetType() != b2_dynamicBody) return;
    b->SetAwake(true);
    b->ApplyTorque(t, true);
}

float firstFixtureRadius(const b2Body* b) {
    const b2Fixture* f = b ? b->GetFixtureList() : nullptr;
    // 0 without a body or a fixture. The part's area is then 0 as well, and update passes over it.
    return f ? f->GetShape()->m_radius : 0;
}
}  // namespace

HXNavalMineGrumboController::HXNavalMineGrumboController() = default;

HXNavalMineGrumboController::~HXNavalMineGrumboController() { stopSwimming(); }

NewGrumbo* HXNavalMineGrumboController::grumbo() const { return grumbo_.get(); }

b2Body* HXNavalMineGrumboController::grumboPart(int i) const {
    NewGrumbo* g = grumbo();
    // Null for a missing character or an index out of range, so callers can ask without checking
    // either first.
    return g && i >= 0 && i < kParts ? g->getPartBodyForType(kPartTypes[i]) : nullptr;
}

void HXNavalMineGrumboController::setPartsTable() {
    for (int i = 0; i < kParts; ++i) {
        // Measured once from init; a later change of the character's fixtures is not picked up.
        grumboPartsShapeRadius_[i] = firstFixtureRadius(grumboPart(i));
        grumboPartsShapeArea_[i] = kAnglePi * grumboPartsShapeRadius_[i] * grumboPartsShapeRadius_[i];
    }
}

bool HXNavalMineGrumboController::init() {
    if (!HXGameObject::init()) return false;
    angularDamping_ = linearDaamping_ = kFullDamping;
    // 12 degrees in radians, the first limit for the rocking; update later draws new ones between
    // 10 and 15.
    angleOfSlope_ = 0.20943952f;
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    grumbo_ = registry ? registry->getMainCharacter() : NewGrumbo::mainCharacter();
    // A second try for when the registry exists but has no character to give. It may still yield
    // null, and update then does nothing.
    if (!grumbo_.get()) grumbo_ = NewGrumbo::mainCharacter();
    setPartsTable();
    static const char* const kDipFiles[kParts] = {
        "NavalMine_SPLASH_grumbo_HEAD.plist",      "NavalMine_SPLASH_grumbo_BODY.plist",
        "NavalMine_SPLASH_grumbo_HAND-FOOT.plist", "NavalMine_SPLASH_grumbo_HAND-FOOT.plist",
        "NavalMine_SPLASH_grumbo_HAND-FOOT.plist", "NavalMine_SPLASH_grumbo_HAND-FOOT.plist"};
    for (int i = 0; i < kParts; ++i) {
        dipSplash_[i] = HXParticleSystemsCache::systemWithFile(kDipFiles[i]);
        if (dipSplash_[i]) dipSplash_[i]->stopSystem();
    }
    splash_ = HXParticleSystemsCache::systemWithFile("NavalMine_SPLASH_1.plist");
    if (splash_) splash_->stopSystem();
    percentBodyInWater_ = 0;
    for (int c = 0; c < kLimbs; ++c) {
        mouseJoints_[c] = nullptr;
        stepRotation_[c] = 0;
        // The first stroke takes 48 frames for every limb; runGrumboAnimation then draws a new
        // length for each limb by itself.
        maxRotation_[c] = 48;
        ellipseParametrs_[c] = c < 2 ? kArmEllipse : kLegEllipse;
    }
    // These first calls only start the two chains. The body share is still 0, so no splash is made
    // yet.
    resetNavalLeftMiniSplash();
    resetNavalRightMiniSplash();
    playIdleSound();
    runSelectorAfterDelay(this, callfunc_selector(HXNavalMineGrumboController::playRandomDelaySeagulls), 10);
    NSObjectScheduling::scheduleUpdate(this);
    return true;
}

void HXNavalMineGrumboController::setWaterHeight(float h) {
    waterHeight_ = h;
    // Fire goes out up to 10 * s points above the water line. From three quarters of the window
    // height upwards the call is left out.
    if (h < 0.75f * QKDirector::sharedDirector()->winSize().height)
        HXGasolineHelper::sharedHelper()->removeFireByWaterHeight(h + 10 * qkContentScaleFactor());
}

// ---- conditions -------------------------------------------------------------------------------

bool HXNavalMineGrumboController::isGrumboActive() const {
    NewGrumbo* g = grumbo();
    if (!g) return false;
    HXFreezeEffect* freeze = g->existingFreezeEffect();
    // One frozen part is enough to make the whole character inactive.
    return !g->isKnockedOut() && !g->isTakenByUser() && !(freeze && freeze->isGrumboHasEffectedParts());
}

// Comparing with exactly 0 works because update writes a plain 0 when the body is clear of the
// water.
bool HXNavalMineGrumboController::isCanGrumboToSwim() const { return percentBodyInWater_ != 0 && isGrumboActive(); }

bool HXNavalMineGrumboController::isShouldGrumboToSwim() const {
    return waterHeight_ >= kSwimDepth * qkContentScaleFactor() && isCanGrumboToSwim() && percentBodyInWater_ > kSwimShare;
}

HXNavalMineGrumboController::Regime HXNavalMineGrumboController::regime() const {
    if (percentBodyInWater_ == 0) return kOutOfWater;
    // Floating covers everything else in the water: too shallow, too little of the body under,
    // knocked out, held by the user or partly frozen.
    return isShouldGrumboToSwim() ? kSwimming : kFloating;
}

const char* HXNavalMineGrumboController::regimeName(Regime r) {
    switch (r) {
        case kSwimming: return "swimming";
        case kFloating: return "floating";
        default: return "out";
    }
}

bool HXNavalMineGrumboController::holdsReturnTorqueFlag() const {
    NewGrumbo* g = grumbo();
    HXGrumboFlagsManager* flags = g ? g->flagManger() : nullptr;
    HXFlagsHandler* mine = const_cast<HXNavalMineGrumboController*>(this)->flagsHandler();
    return flags && mine->holdsFlag(flags->getFlagByKey(kHXFlagDisableReturnTorque));
}

// ---- the frame --------------------------------------------------------------------------------

void HXNavalMineGrumboController::update(float) {
    NewGrumbo* g = grumbo();
    if (stopped_ || !g || !HXWorld) return;
    // Guards against the controller being released by one of the calls made during this frame.
    Ptr<HXNavalMineGrumboController> keep(this);
    const float s = qkContentScaleFactor();
    const float P = HXPTMRatio;
    b2Body* body = grumboPart(kBody);
    b2Body* head = grumboPart(kHead);
    if (!body || !head) return;

    // 1. Swimming or not.
    if (isShouldGrumboToSwim()) {
        flagsHandler()->addFlagForKey(kHXFlagDisableReturnTorque);
        // Called on each swimming frame: it makes the joints that are missing and also moves every
        // limb one step along its path.
        createMouseJoint();
    } else {
        HXFreezeEffect* freeze = g->existingFreezeEffect();
        // A frozen part rules out swimming, but with a frozen leg in deep enough water the return
        // torque is still kept off.
        const bool frozenLeg = freeze && (freeze->isPartFrozen(kGrumboPartRightLeg) || freeze->isPartFrozen(kGrumboPartLeftLeg));
        if (frozenLeg && waterHeight_ >= kSwimDepth * s) flagsHandler()->addFlagForKey(kHXFlagDisableReturnTorque);
        else flagsHandler()->removeFlagForKey(kHXFlagDisableReturnTorque);
        removeAllMouseJoints();
    }

    // 2. Rocking back towards upright.
    if (isCanGrumboToSwim()) {
        const float e = folded(body->GetAngle());
        const float w = body->GetAngularVelocity();
        float gain = 1;
        // Inside the limit the body may swing outwards freely; the torque works past the limit and
        // on the way back, which keeps up a gentle rocking. With a limit of 12 degrees, 8 degrees
        // and moving outwards gives no torque, while 12.5 degrees (0.218 rad) gives about -10900
        // with the body fully under. Past the limit a new one is drawn, so the swings vary.
        if ((w >= 0 && e >= 0 && e < angleOfSlope_) || (w <= 0 && e <= 0 && e > -angleOfSlope_)) gain = 0;
        else if (std::fabs(e) >= angleOfSlope_) angleOfSlope_ = (10 + 5 * Random::unit()) * kAnglePi / 180;
        torque(body, gain * e * -50000 * percentBodyInWater_);
        // The head follows its own angle but takes the gain found for the body, so both are let go
        // and pulled together.
        torque(head, gain * folded(head->GetAngle()) * -10000 * percentBodyInWater_);
    }

    // 3. The water on each part.
    const float gravityY = HXWorld->GetGravity().y;
    const float k = isGrumboActive() ? kActiveBuoyancy : kPassiveBuoyancy;
    for (int i = 0; i < kParts; ++i) {
        b2Body* b = grumboPart(i);
        const float r = grumboPartsShapeRadius_[i], A = grumboPartsShapeArea_[i];
        // Also protects the divisions by A below.
        if (!b || A <= 0) continue;
        const float D = grumboPartsDefaultDamping_[i];
        // Height of the part's centre above the water line in metres. As long as it is less than
        // the radius, some of the circle is under water.
        const float o = b->GetPosition().y - waterHeight_ / P;
        if (r > o) {
            const float S = HXNavalMine::submergedArea(o, r);
            if (i == kBody) {
                percentBodyInWater_ = std::clamp(S / A, 0.0f, 1.0f);
                // Water on the body is enough to put the character out; wet arms or legs alone do
                // not.
                HXGasolineHelper::sharedHelper()->setGrumboOnFire(false);
                if (HXGrumboParticleEffect* fire = g->particleEffect()) fire->stopAllSystems();
            }
            if (b->GetType() == b2_dynamicBody) {
                b->SetAwake(true);
                b->ApplyForceToCenter(b2Vec2(0, gravityY * k * (S / A) * b->GetMass()), true);
            }
            // Blends from the part's own damping to the full water value by the share under water.
            // With D = 1 and a full value of 5, a part half under gets 3. Linear damping starts
            // from 0 instead.
            b->SetAngularDamping(D + S * (angularDamping_ - D) / A);
            b->SetLinearDamping(S * linearDaamping_ / A);
        } else {
            if (i == kBody) percentBodyInWater_ = 0;
            b->SetAngularDamping(D);
            b->SetLinearDamping(0);
        }
        const float height = b->GetPosition().y * P;
        // The strip lies 5 to 20 * s points above the line, so the splash starts just before the
        // part touches the water. Each part has its own latch, cleared once it is more than one
        // and a half radii above.
        if (b->GetLinearVelocity().y < kFallInSpeed && height >= waterHeight_ + 5 * s && height <= waterHeight_ + 20 * s &&
            !isUseDipSplash_[i]) {
            if (dipSplash_[i]) {
                dipSplash_[i]->setPosition(Point(b->GetPosition().x * P, waterHeight_));
                dipSplash_[i]->resetSystem();
            }
            isUseDipSplash_[i] = true;
            ++fallInSplashes_;
            HXAudioPlayer::sharedPlayer()->playSingleSound(i == kBody ? "water_splash.wav" : kSlapSounds[Random::range(0, 3)]);
            // Leaves only this part's turn in the loop, past the line that clears the latch.
            continue;
        }
        if (height > waterHeight_ + 1.5f * r * P) isUseDipSplash_[i] = false;
    }

    // 4. Lying flat when knocked out.
    const float p = percentBodyInWater_;
    // A height difference between head and body of no more than the body's radius counts as flat,
    // and the torques stop there.
    if (g->isKnockedOut() && !g->isTakenByUser() && p != 0 &&
        std::fabs(head->GetPosition().y - body->GetPosition().y) > grumboPartsShapeRadius_[kBody]) {
        // Falls towards the side the head is already on: with the head to the left, t is +90
        // degrees, which turns the up direction left.
        const float t = body->GetPosition().x > head->GetPosition().x ? kQuarterTurn : -kQuarterTurn;
        const float K = folded(body->GetAngle()), L = folded(head->GetAngle());
        if (head->GetPosition().y > body->GetPosition().y) {
            torque(body, (t - K) * 10000 * p);
            torque(head, (t - L) * 3000 * p);
        } else {
            // Past a quarter turn folding mirrors the angle, so a head-down character needs other
            // signs. At 170 degrees with the head to the left, K is 10 and t is 90; -K - t is
            // -100, which turns the body back towards 90.
            torque(body, (-K - t) * 10000 * p);
            torque(head, (-L - t) * 3000 * p);
        }
    }

    // 5. The splash at the surface.
    const float bodyHeight = body->GetPosition().y * P;
    if (splash_) splash_->setPosition(Point(body->GetPosition().x * P, waterHeight_ - 5 * s));
    // One band serves for both start and stop, so the splash and its looped sound change over just
    // once on each crossing.
    const bool atSurface = std::fabs(bodyHeight - waterHeight_) <= 40 * s;
    if (!isUseSplash_ && atSurface) {
        if (splash_) splash_->resetSystem();
        isUseSplash_ = true;
        playLoopedSound(kHeldMineFloatingSound);
        return;
    }
    if (isUseSplash_ && !atSurface) {
        if (splash_) splash_->stopSystem();
        isUseSplash_ = false;
        stopLoopedSound(kHeldMineFloatingSound);
    }
}

// ---- swimming ---------------------------------------------------------------------------------

bool HXNavalMineGrumboController::jointAlive(const b2Joint* j) const {
    if (!j || !HXWorld) return false;
    // Box2D destroys a body's joints along with the body, which can leave a stored pointer
    // dangling. The walk compares addresses only and does not read through j.
    for (const b2Joint* k = HXWorld->GetJointList(); k; k = k->GetNext())
        if (k == j) return true;
    return false;
}

int HXNavalMineGrumboController::mouseJointsCount() const {
    return static_cast<int>(std::count_if(mouseJoints_.begin(), mouseJoints_.end(), [](b2MouseJoint* j) { return j; }));
}

void HXNavalMineGrumboController::createMouseJoint() {
    if (!HXWorld || !HXGroundBody) return;
    for (int c = 0; c < kLimbs; ++c) {
        if (mouseJoints_[c] && !jointAlive(mouseJoints_[c])) mouseJoints_[c] = nullptr;  // went with its body
        b2Body* limb = grumboPart(c + 2);
        if (mouseJoints_[c] || !limb) continue;
        b2MouseJointDef def;
        def.bodyA = HXGroundBody;
        def.bodyB = limb;
        // Box2D also takes the first target as the grip on the limb, so the limb's own position
        // holds it by its centre. The animation below moves the target away from there.
        def.target = limb->GetPosition();
        // The cap grows with mass, so the joint can accelerate a light arm and a heavy leg alike,
        // by at most 350 m/s².
        def.maxForce = 350 * limb->GetMass();
        def.collideConnected = true;
        b2SetFrequencyAndDampingRatio(def, 10, 0.7f);
        mouseJoints_[c] = static_cast<b2MouseJoint*>(HXWorld->CreateJoint(&def));
    }
    setJointLengthForLegsAndArms();
    runGrumboPartsAnimation();
}

void HXNavalMineGrumboController::setJointLengthForLegsAndArms() {
    NewGrumbo* g = grumbo();
    if (!g) return;
    for (int c = 0; c < kLimbs; ++c)
        if (b2Body* limb = grumboPart(c + 2)) g->setJointLengthAndFrequencyAndDampingForBodyPart(0.65f, 0.5f, -1, limb);
}

void HXNavalMineGrumboController::removeAllMouseJoints() {
    NewGrumbo* g = grumbo();
    for (int c = 0; c < kLimbs; ++c) {
        // This runs on each frame without swimming. Limbs without a joint are passed over, so
        // their settings are not written again and again.
        if (!mouseJoints_[c]) continue;
        // A joint that already went with its body must not be destroyed twice; its pointer is only
        // cleared.
        if (jointAlive(mouseJoints_[c])) HXWorld->DestroyJoint(mouseJoints_[c]);
        mouseJoints_[c] = nullptr;
        if (b2Body* limb = grumboPart(c + 2); g && limb) g->setJointLengthAndFrequencyAndDampingForBodyPart(-1, -1, -1, limb);
    }
}

void HXNavalMineGrumboController::runGrumboPartsAnimation() {
    for (int c = 0; c < kLimbs; ++c) runGrumboAnimation(c);
}

void HXNavalMineGrumboController::runGrumboAnimation(int c) {
    if (c < 0 || c >= kLimbs) return;
    b2Body* limb = grumboPart(c + 2);
    b2Body* body = grumboPart(kBody);
    if (!limb || !body) return;
    const LimbPath& path = kLimbPaths[c];
    // One full turn per stroke. For the left arm at step 12 of 48, phi is 90 degrees, the target
    // is (-2.6, 1.8 + 0.75) in the body's frame and the tilt is 45 degrees from the body's angle.
    const float phi = 2 * kAnglePi * path.sense * static_cast<float>(stepRotation_[c]) / static_cast<float>(maxRotation_[c]);
    // Only the angle is set; the position is passed back unchanged, since the mouse joint moves
    // the limb.
    limb->SetTransform(limb->GetPosition(), body->GetAngle() + path.sense * std::sin(phi + path.phase) * kAnglePi / 4);
    const b2Vec2 radii = ellipseParametrs_[c];
    // The ellipse scale turned by the phase, times the radii, about the limb's centre.
    const b2Vec2 turned(kEllipseScale.x * std::cos(phi) - kEllipseScale.y * std::sin(phi),
                        kEllipseScale.x * std::sin(phi) + kEllipseScale.y * std::cos(phi));
    const b2Vec2 local(path.centre.x + radii.x * turned.x, path.centre.y + radii.y * turned.y);
    // The body's transform carries the path along, so the strokes turn and drift with the
    // character.
    if (mouseJoints_[c]) mouseJoints_[c]->SetTarget(b2Mul(body->GetTransform(), local));
    if (++stepRotation_[c] >= maxRotation_[c]) {
        stepRotation_[c] = 0;
        // The next stroke takes 43 to 52 frames and its radii are 0.8 to 1.25 times the base
        // values. Scaling from the base, not from the last stroke, keeps the changes from adding
        // up, and the limbs fall out of step with each other.
        maxRotation_[c] = 43 + Random::range(0, 9);
        const b2Vec2 base = c < 2 ? kArmEllipse : kLegEllipse;
        ellipseParametrs_[c] = b2Vec2(base.x * (0.8f + 0.45f * Random::unit()), base.y * (0.8f + 0.45f * Random::unit()));
    }
}

// ---- sounds and small splashes ----------------------------------------------------------------

float HXNavalMineGrumboController::idleSoundPitch() { return gLastPitch; }

void HXNavalMineGrumboController::startIdleSound() {
    idleLoopedSound_ = HXAudioPlayer::sharedPlayer()->playLoopedSound(kLappingSound);
    // The pitch alternates between 1.05 and 0.95 from one start to the next. The switch turns over
    // even when no source was returned.
    gLastPitch = gHighPitch ? 1.05f : 0.95f;
    gHighPitch = !gHighPitch;
    if (idleLoopedSound_) {
        idleLoopedSound_->setMasterGain(0.5f);
        idleLoopedSound_->setPitch(gLastPitch);
    }
}

void HXNavalMineGrumboController::releaseIdleSound() { idleLoopedSound_ = nullptr; }

void HXNavalMineGrumboController::playIdleSound() {
    auto start = QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXNavalMineGrumboController::startIdleSound));
    auto release = QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXNavalMineGrumboController::releaseIdleSound));
    // One round lasts 2.05 seconds: the sound is held for 1.1 and let go for 0.95 before the next
    // start at the other pitch.
    auto cycle = QKSequence::actions({start.get(), QKDelayTime::actionWithDuration(1.1f).get(), release.get(),
                                      QKDelayTime::actionWithDuration(0.95f).get()});
    NSObjectScheduling::runAction(this, QKRepeatForever::actionWithAction(static_cast<QKActionInterval*>(cycle.get())).get());
}

void HXNavalMineGrumboController::playRandomDelaySeagulls() {
    HXAudioPlayer::sharedPlayer()->playSingleSound(kGullsSound);
    // The gulls come back after 10 to 25 seconds, without end until stopSwimming drops the pending
    // call.
    runSelectorAfterDelay(this, callfunc_selector(HXNavalMineGrumboController::playRandomDelaySeagulls), 10 + 15 * Random::unit());
}

void HXNavalMineGrumboController::miniSplashBeside(b2Body* arm) {
    const float s = qkContentScaleFactor();
    if (!arm || !isUseSplash_ || !isShouldGrumboToSwim()) return;
    // Only an arm within 15 * s points of the surface splashes; one deep under or high above stays
    // quiet.
    if (std::fabs(arm->GetPosition().y * HXPTMRatio - waterHeight_) > 15 * s) return;
    if (Ptr<QKParticleSystem> sys = HXParticleSystemsCache::systemWithFile("NavalMine_SPLASH_0.plist")) {
        const float x = arm->GetPosition().x + 0.5f * firstFixtureRadius(arm) * Random::minusOneToOne();
        sys->setAutoRemoveOnFinish(true);
        sys->setPosition(Point(x * HXPTMRatio, waterHeight_ - 5 * s));
        sys->resetSystem();
    }
}

void HXNavalMineGrumboController::resetNavalLeftMiniSplash() {
    miniSplashBeside(grumboPart(2));
    // Renewed whether or not a splash was made, so the chain is still running when swimming
    // begins. The wait is up to one second, drawn anew each time and separately for each arm.
    runSelectorAfterDelay(this, callfunc_selector(HXNavalMineGrumboController::resetNavalLeftMiniSplash), Random::unit());
}

void HXNavalMineGrumboController::resetNavalRightMiniSplash() {
    miniSplashBeside(grumboPart(3));
    runSelectorAfterDelay(this, callfunc_selector(HXNavalMineGrumboController::resetNavalRightMiniSplash), Random::unit());
}

// ---- the end ----------------------------------------------------------------------------------

void HXNavalMineGrumboController::stopSwimming() {
    // The owner calls this before letting go and the destructor calls it again; the second call
    // must do nothing.
    if (stopped_) return;
    stopped_ = true;
    // In the destructor the count is already 0, and taking and dropping a reference there would
    // start a second deletion. Only a live object is held.
    Ptr<HXNavalMineGrumboController> keep(retainCount() > 0 ? this : nullptr);
    idleLoopedSound_ = nullptr;
    stopAllLoopedSounds();
    flagsHandler()->removeFlagForKey(kHXFlagDisableReturnTorque);
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->stopSound(kGullsSound);
    // Without this the splash and gull chains would go on renewing themselves after the swim.
    NSObjectScheduling::unscheduleAllSelectors(this);
    NSObjectScheduling::stopAllActions(this);
    removeAllMouseJoints();
    for (int i = 0; i < kParts; ++i)
        if (b2Body* b = grumboPart(i)) {
            // The same values update gives to a part out of the water, so the character keeps no
            // trace of water drag.
            b->SetAngularDamping(grumboPartsDefaultDamping_[i]);
            b->SetLinearDamping(0);
        }
    for (auto& s : dipSplash_)
        if (s) s->removeInactiveSystem();
    if (splash_) splash_->removeInactiveSystem();
    for (auto& s : dipSplash_) s = nullptr;
    splash_ = nullptr;
}
