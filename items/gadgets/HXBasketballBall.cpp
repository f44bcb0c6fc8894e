/*
 * Runs a basketball from its aiming preview to a goal or a miss. Contacts are judged during the
 * physics step by contactEffectFor: sounds start right there, while a hit on the doll is only
 * noted and becomes a bruise in the next update. With a hoop set, update also pulls a high ball
 * down and, while isCheckingForScore_ is raised, decides the throw once, tells the scoring
 * delegate and, on a goal, makes the dolls jump. The preview drawer is borrowed from a shared
 * cache, so aiming_ records whether this ball is the one using it.
 */
#include "items/gadgets/HXBasketballBall.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "character/HXGrumboActionJump.h"
#include "character/HXGrumboActionManager.h"
#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXPhysicsWorld.h"
#include "damage/HXBruise.h"
#include "engine/HXWorldGlobals.h"
#include "items/framework/HXItemTail.h"
#include "items/framework/HXTrajectoryCache.h"
#include "items/gadgets/HXBasketballHoop.h"
#include "items/gadgets/SportBallSupport.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXBasketballBall, HXGameObject);

namespace {
const SportBallTrail kBasketballTrails[] = {{{0, 0.6f}, true, 0.233333f, 0.9f, {255, 196, 53}},
                                  {{0, 0.5f}, true, 0.6f, 0.9f, {255, 140, 38}},
                                  {{0, -0.6f}, true, 0.4f, 0.9f, {242, 156, 30}}};
constexpr float kJumpX = 0, kJumpY = 3;

// Grows with the logarithm and is capped at 1. With k = 1 an approach of 15 gives about 0.10 and
// 150 about 0.69; with k = 2 the cap is already reached near 129.
float loudness(float approach, float k) { return std::min(1.0f, std::log(1 + k * approach / 150)); }

}  // namespace

// Works from its arguments alone. The type is tested before the kind, so the rim and board kinds
// matter only for bodies that are neither ground nor character parts. The rim is gated by the
// ball's own speed but its volume follows the approach speed; the board has no threshold and
// answers every contact.
HXBasketballBall::ContactEffect HXBasketballBall::contactEffectFor(int type, int kind, float approach, float ballSpeed) {
    ContactEffect e;
    if (type == kGameObjectDataTypeGround) {
        if (approach > kGroundSoundSpeed) e = {false, kGroundSound, loudness(approach, 1)};
    } else if (type == kGameObjectDataTypeCharacterPart) {
        e.bruise = approach > kBruiseSpeed;
    } else if (kind == HXBasketballHoop::kRimKind) {
        if (ballSpeed > kRimSoundSpeed) e = {false, kRimSound, loudness(approach, 2)};
    } else if (kind == HXBasketballHoop::kBoardKind) {
        e = {false, kBoardSound, loudness(approach, 2)};
    }
    return e;
}

HXBasketballBall::HXBasketballBall() = default;

HXBasketballBall::~HXBasketballBall() { stopPreview(); }

// A drawer fetched earlier but not started may have been taken by another preview, so an occupied
// one is exchanged before aiming. The result is null when none can be had, and aiming_ then stays
// false.
HXTrajectoryDrawer* HXBasketballBall::aimDrawer() {
    if (!trajectoryDrawer_ || trajectoryDrawer_->isOccupated()) {
        trajectoryDrawer_ = nullptr;
        if (HXTrajectoryCache* cache = HXTrajectoryCache::sharedCache()) trajectoryDrawer_ = cache->getTrajectoryDrawer();
    }
    if (trajectoryDrawer_) trajectoryDrawer_->setHalfDrawer(true);
    aiming_ = trajectoryDrawer_ != nullptr;
    return trajectoryDrawer_.get();
}

// Gives the drawer up in any case, so a second call returns at once and aimDrawer has to fetch a
// new one.
void HXBasketballBall::stopPreview() {
    if (!trajectoryDrawer_) return;
    // An unstarted drawer may be another preview's by now: only a drawing one of ours stops.
    if (trajectoryDrawer_->drawTrajectory() && aiming_) trajectoryDrawer_->stopDrawing();
    trajectoryDrawer_ = nullptr;
    aiming_ = false;
}

bool HXBasketballBall::initWithPosition(Point p) {
    if (!HXGameObject::init()) return false;
    if (!initPhysicWithPosition(p)) return false;
    // The drawer is only fetched here, not started; aimDrawer checks it again when aiming begins.
    if (HXTrajectoryCache* cache = HXTrajectoryCache::sharedCache()) trajectoryDrawer_ = cache->getTrajectoryDrawer();
    if (trajectoryDrawer_) trajectoryDrawer_->setHalfDrawer(true);
    setObjectDefinitionName(kItemID);
    return true;
}

// Takes the position in points and converts it to metres for the body, while the sprite keeps the
// points. Returns false without a world, and initWithPosition then fails too.
bool HXBasketballBall::initPhysicWithPosition(Point p) {
    if (!HXWorld) {
        QKLogLine("HXBasketballBall: no world, no body");
        return false;
    }
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(p.x / HXPTMRatio, p.y / HXPTMRatio);
    // Random whole degrees turned into radians, so 90 becomes about 1.57.
    def.angle = static_cast<float>(Random::range(0, 359)) * b2_pi / 180;
    def.linearDamping = 0;
    def.angularDamping = 0;
    def.allowSleep = false;
    def.awake = true;
    def.gravityScale = 1;
    objBody_ = HXWorld->CreateBody(&def);

    if (QKSprite* sprite = HXSportBallDress(this, objBody_, {kFrameName, kKind, kRadius, 90, 0.7f, 0.6f}))
        sprite->setPosition(p);
    for (const SportBallTrail& look : kBasketballTrails) HXSportBallAddTrail(this, objBody_, look);
    return true;
}

void HXBasketballBall::setHoop(HXBasketballHoop* hoop) { hoop_ = hoop; }

// The delegate is stored as an Object and cast back here. One that is not an Object is stored as
// null by setScoringDelegate and hears of no goal or miss.
HXBasketballScoringDelegate* HXBasketballBall::scoringDelegate() const {
    return dynamic_cast<HXBasketballScoringDelegate*>(scoringDelegate_.get());
}

void HXBasketballBall::setScoringDelegate(HXBasketballScoringDelegate* delegate) {
    scoringDelegate_ = dynamic_cast<Object*>(delegate);
}

void HXBasketballBall::destroyMouseJoint() {
    b2MouseJoint* joint = mouseJoint_;
    mouseJoint_ = nullptr;
    HXSportBallDestroyJoint(joint);
}

// The mouse joint has to go before the body: Box2D would destroy it together with the body and
// leave mouseJoint_ dangling. Clearing the pending hit and the score check keeps a later update
// from acting on them.
void HXBasketballBall::objectWillRemoveFromCache() {
    isCheckingForScore_ = false;
    hitPart_ = nullptr;
    destroyMouseJoint();
    stopPreview();
    for (auto& tail : tails())
        if (tail) tail->removeFromParentWithCleanup();
    tails().clear();
    destroyObjBody();
    removeAllNodes();
}

void HXBasketballBall::update(float) {
    // The delegate called below may drop the last outside reference to the ball, so one is held
    // until the end of the update.
    Ptr<HXBasketballBall> keep(this);
    if (!objBody_) return;
    if (hitPart_) {
        b2Body* part = hitPart_;
        // Cleared first, so one noted hit gives at most one bruise. The part's data is read again
        // because the hit was noted earlier, during the step.
        hitPart_ = nullptr;
        if (const GameObjectData* data = HXBodyData(part); data && data->type == kGameObjectDataTypeCharacterPart) {
            HXBruise::placeSpotOnGrumboPartGrumboDamage(data, HXSportBallsDoll(), hitApproach_);
            ++bruises_;
        }
    }
    HXBasketballHoop* hoop = hoop_.get();
    if (!hoop) return;
    const b2Vec2 at = objBody_->GetWorldCenter();
    // The extra pull depends on height alone, whether or not a score is being checked, but it
    // needs a hoop.
    if (at.y > kPullHeight) objBody_->ApplyForce(b2Vec2(0, -kPullForce), at, true);
    if (!isCheckingForScore_ || !hoop->hoopBody1() || !hoop->hoopBody2()) return;
    // Heights are measured from the centre of hoopBody1; only a falling ball is judged, so one
    // rising through the hoop decides nothing.
    const float dy = at.y - hoop->hoopBody1()->GetWorldCenter().y;
    const bool falling = objBody_->GetLinearVelocity().y < 0;
    bool missed = false;
    if (dy > kGoalBandBottom && dy < kGoalBandTop && falling) {
        // hoopBody1 has to be the left end. With the ends at 10 and 11, a ball falling through the
        // band at 10.4 scores and one at 11.2 misses.
        const float near = hoop->hoopBody1()->GetWorldCenter().x, far = hoop->hoopBody2()->GetWorldCenter().x;
        if (at.x > near && at.x < far) {
            // Lowered before the delegate is called: each check gives one result, and a check the
            // delegate starts anew is not wiped out afterwards.
            isCheckingForScore_ = false;
            result_ = "goal";
            if (HXBasketballScoringDelegate* d = scoringDelegate()) d->ballScored(this);
            if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) {
                // A copy of the list, so the dolls stay alive and the loop stays valid if the
                // registry changes meanwhile.
                std::vector<Ptr<NewGrumbo>> dolls = registry->characters();
                for (const auto& g : dolls) {
                    if (!g || g->isKnockedOut() || !g->actionManager()) continue;
                    auto jump = make<HXGrumboActionJump>();
                    if (jump->initWithGrumboAndDirection(g.get(), kJumpX, kJumpY)) g->actionManager()->replaceCurrentAction(jump.get());
                }
            }
            return;
        }
        // Crossing the band beside the opening counts as a miss at once, without waiting for the
        // ball to drop below kMissDepth.
        missed = true;
    } else if (dy < kMissDepth && falling) {
        missed = true;
    }
    if (missed) {
        isCheckingForScore_ = false;
        result_ = "miss";
        if (HXBasketballScoringDelegate* d = scoringDelegate()) d->ballMissed(this);
    }
}

void HXBasketballBall::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    if (!contact || !objBody_) return;
    b2Fixture* other = getCollidedFixture(contact);
    // Box2D enables a contact again for every step, so it must be disabled here each time.
    if (const EdgeFixtureData* edge = HXEdgeData(other); edge && edge->name && std::string(edge->name) == "topEdge")
        contact->SetEnabled(false);  // the ball passes through the top of the world
    const GameObjectData* data = other ? HXBodyData(other->GetBody()) : nullptr;
    if (!data) return;
    b2Vec2 at(0, 0);
    const float a = getApproachVelocityOldManifoldPointOut(contact, oldManifold, &at);
    const ContactEffect e = contactEffectFor(data->type, data->kind, a, objBody_->GetLinearVelocity().Length());
    if (e.bruise) {
        // Only noted, as the world is locked during the step. If several hits come before the next
        // update, the last one replaces the others.
        hitPart_ = other->GetBody();
        hitApproach_ = a;
    }
    if (!e.sound) return;
    // Recorded even when there is no audio player to play it.
    lastSound_ = e.sound;
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer())
        audio->playSingleSoundWithDelayAndVolumeAndPos(e.sound, kSoundWindow, e.volume, Point(at.x, at.y));
}
