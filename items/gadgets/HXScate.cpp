/*
 * Builds the board from three welded bodies and runs it by flags: the contact handlers record
 * which wheel, deck or leg is touching, and update() turns those flags into catching, jumping,
 * pushing and the ride sound. A ride is catchGrumbo_ together with two leg welds; update() starts
 * and drops it, and sayGoodByeToJoint() ends it when a weld disappears from outside. Dragging runs
 * from queryTouchPoint(), which picks the body, through attachToPoint() and moveAttachPointTo() to
 * deattach(). Joint fields are cleared before their joints are destroyed, so a goodbye call
 * arriving meanwhile finds nothing to match.
 */
#include "items/gadgets/HXScate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "core/b2Additions.h"
#include "damage/HXBruise.h"
#include "damage/HXFreezeEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXScate, HXGameObject);

namespace {
std::vector<HXScate*>& boards() {
    static std::vector<HXScate*> list;
    return list;
}
bool isBoard(const GameObjectData* d) { return d && d->kind == HXScate::kKind; }
}  // namespace

HXScate* HXScate::liveScate() { return boards().empty() ? nullptr : boards().back(); }

HXScate::HXScate() { boards().push_back(this); }

// Repeats the sound and wheel clean-up of objectWillRemoveFromCache() for a board that goes
// without it, such as one whose initAtPosition() failed. The listener is taken off only if it was
// put on; an early failure leaves listening_ false.
HXScate::~HXScate() {
    auto& list = boards();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    stopLoopedSound(kRideSound);
    if (listening_)
        if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) world->removeDestructionListener(this);
    for (b2Body** wheel : {&wheelBody1_, &wheelBody2_}) destroyBodyByProxy(wheel);
}

bool HXScate::initAtPosition(const b2Vec2& position) {
    if (!HXGameObject::init()) return false;
    if (!HXWorld) {
        QKLogLine("HXScate: no world, no board");
        return false;
    }
    money_ = kMoney;
    // Must be set before initPhysic(), because makeBody() places each body relative to it.
    startPosition_ = position;
    setIsObjectTakeable(true);
    actionTime_ = kActionTime;
    if (!initPhysic()) return false;
    if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) {
        world->addDestructionListener(this);
        listening_ = true;
    }
    setObjectDefinitionName("Scate");
    dumpEntry_ = StateDumpEntry("vehicles", "board", [this] { return dumpJson(); });
    return true;
}

b2Body* HXScate::makeBody(const b2Vec2& at, QKSprite* sprite) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = startPosition_ + at;
    b2Body* b = HXWorld->CreateBody(&def);
    auto* data = new GameObjectData(kGameObjectDataTypeObject, kKind);
    data->setHandler(this);
    data->sprite = sprite;
    HXSetBodyData(b, data);
    return b;
}

bool HXScate::initPhysic() {
    if (HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache()) {
        wheelSprite1_ = batches->createSpriteWithFrame("Skateboard1.png");
        wheelSprite2_ = batches->createSpriteWithFrame("Skateboard1.png");
        scateSprite_ = batches->createSpriteWithFrame("Skateboard2.png");
    }
    for (const Ptr<QKSprite>& s : {wheelSprite1_, wheelSprite2_, scateSprite_})
        if (s) addNode(s.get());
    if (scateSprite_) scateSprite_->setAnchorPoint(Point(0.5f, 0.2f));
    auto fixture = [](b2Body* body, const b2Shape& shape, float density) {
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = density;
        fd.friction = 0.2f;
        fd.restitution = 0.001f;
        body->CreateFixture(&fd);
    };
    objBody_ = makeBody(b2Vec2(0, 0), scateSprite_.get());
    b2PolygonShape deck;
    // SetAsBox takes half sizes, so the deck is 8.4 by 0.6 m; at density 700 it weighs 3528 kg,
    // against about 302 kg for a wheel (pi * 0.8 * 0.8 * 150).
    deck.SetAsBox(4.2f, 0.3f);
    fixture(objBody_, deck, 700);
    b2CircleShape wheel;
    wheel.m_radius = 0.8f;
    wheelBody1_ = makeBody(b2Vec2(-3.4f, -1.1f), wheelSprite1_.get());
    fixture(wheelBody1_, wheel, 150);
    wheelBody2_ = makeBody(b2Vec2(2.6f, -1.1f), wheelSprite2_.get());
    fixture(wheelBody2_, wheel, 150);
    // The anchors, not the starting places, decide where the wheels end up. Wheel 1 starts at x
    // -3.4 but is welded to the deck at -2.6, so the solver draws the two 0.8 m together; wheel 2
    // likewise goes from 2.6 to 1.8. In height they already fit: -1.1 + 0.8 is the deck's
    // underside, -0.3.
    HXRigidWeld(wheelBody1_, b2Vec2(0, 0.8f), objBody_, b2Vec2(-2.6f, -0.3f), true);
    HXRigidWeld(wheelBody2_, b2Vec2(0, 0.8f), objBody_, b2Vec2(1.8f, -0.3f), true);
    for (b2Body* b : {objBody_, wheelBody1_, wheelBody2_}) {
        b->SetSleepingAllowed(false);
        b->SetAwake(true);
    }
    return true;
}

// ---- rules ------------------------------------------------------------------------------------

bool HXScate::allowConnectLegs() const {
    NewGrumbo* g = HXRideCharacter();
    if (!objBody_ || !wheelBody1_ || !wheelBody2_ || !g || !g->body()) return false;
    const float deckY = objBody_->GetWorldCenter().y;
    // Overturned means both a deck lower than a wheel and a tilt past a quarter turn. At 60
    // degrees the cosine is 0.5 and this test lets the legs through even with one wheel higher; at
    // 180 it is -1 and they are refused.
    if ((deckY < wheelBody1_->GetWorldCenter().y || deckY < wheelBody2_->GetWorldCenter().y) &&
        std::cos(objBody_->GetAngle()) < 0)
        return false;
    return g->body()->GetWorldCenter().y >= deckY;
}

bool HXScate::checkForDrop() const {
    NewGrumbo* g = HXRideCharacter();
    if (!catchGrumbo_ || !objBody_ || !g || !g->body()) return false;
    return g->body()->GetWorldCenter().y < objBody_->GetWorldCenter().y;
}

// ---- the frame (three calls a frame, one per body) ---------------------------------------------

void HXScate::update(float dt) {
    Ptr<HXScate> keep(this);
    if (!objBody_) return;
    // With three calls a frame at 1/60 s, actionTime_ loses 0.05 s a frame, so 20 s run out after
    // about 400 frames, some 6.7 s of play. Both counters go on below zero, and the tests on them
    // wait for a negative value.
    actionTime_ -= dt;
    soundTime_ -= dt;
    NewGrumbo* g = HXRideCharacter();
    // Catching.
    if (g && grumboOntoScate() && allowConnectLegs() && !catchGrumbo_ && !g->isKnockedOut()) {
        HXFreezeEffect* freeze = g->existingFreezeEffect();
        b2Body* lLeg = g->getPartBodyForType(kGrumboPartLeftLeg);
        b2Body* rLeg = g->getPartBodyForType(kGrumboPartRightLeg);
        if (!(freeze && freeze->isGrumboHasEffectedParts()) && lLeg && rLeg) {
            // From here catchGrumbo_ stands for the ride, not the leg flags: the welds switch off
            // collision between leg and deck, so those contacts can end and the flags fall while
            // he is riding.
            catchGrumbo_ = true;
            ++catches_;
            for (b2Body* leg : {lLeg, rLeg}) leg->SetTransform(leg->GetWorldCenter(), 0);
            rLegJoint_ = HXRigidWeld(rLeg, b2Vec2(0, -0.754f), objBody_, b2Vec2(2.1f, 0.2f), false);
            lLegJoint_ = HXRigidWeld(lLeg, b2Vec2(0, -0.754f), objBody_, b2Vec2(-2.1f, 0.2f), false);
        }
    }
    // Riding.
    if (catchGrumbo_) {
        if (g) g->resetInactivity();
        needToDropGrumbo_ = checkForDrop();
        if (needToDropGrumbo_ && lLegJoint_ && rLegJoint_) {
            b2WeldJoint* l = lLegJoint_;
            b2WeldJoint* r = rLegJoint_;
            // Cleared first: if destroying a joint leads back to sayGoodByeToJoint(),
            // forgetWelds() finds no weld left and destroys nothing twice.
            lLegJoint_ = rLegJoint_ = nullptr;
            if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) {
                world->destroyJoint(l);
                world->destroyJoint(r);
            }
            catchGrumbo_ = needToDropGrumbo_ = false;
            ++drops_;
        }
    }
    // Tricks and the self-push.
    if (wheel1OnGround_ && wheel2OnGround_ && actionTime_ < 0) {
        // An action that falls due in the air is kept: actionTime_ stays negative until both
        // wheels are down, and only then starts again from 20.
        actionTime_ = kActionTime;
        if (catchGrumbo_) {
            actionType_ = 1 + Random::range(0, 1);
            NSObjectScheduling::scheduleInterval(this, schedule_selector(HXScate::startAction), 0.1f);
        } else {
            const float W = QKDirector::sharedDirector()->winSize().width / HXPTMRatio * 0.5f;
            const float x = objBody_->GetWorldCenter().x > W ? -kPushImpulse : kPushImpulse;
            objBody_->ApplyLinearImpulse(b2Vec2(x, 0), objBody_->GetWorldCenter(), true);
            ++pushes_;
        }
    }
    // The ride sound.
    const float wheelSpeed = wheelBody1_ ? wheelBody1_->GetLinearVelocity().Length() : 0;
    // Two limits keep the sound from flickering: it starts above 20 m/s with both wheels down and
    // stops below 5. At 12 m/s, on the ground or in the air, a sound already running goes on.
    if (wheel1OnGround_ && wheel2OnGround_ && wheelSpeed > 20) playLoopedSound(kRideSound);
    else if (wheelSpeed < 5) stopLoopedSound(kRideSound);
    // The whoosh of a swing.
    if (isObjectTaken()) {
        const b2Vec2 P = objBody_->GetWorldPoint(b2Vec2(3.5f, 0));
        const HXWhoosh w = HXWhooshForTurnSpeed(HXTurnSpeedOfPointAbout(objBody_, P, objBody_->GetWorldCenter()));
        if (HXPlayWhooshAt(w, P)) {
            lastWhoosh_ = w;
            ++whooshes_;
        }
    }
}

void HXScate::startAction(float) {
    // The schedule repeats every 0.1 s, so the jump takes itself off at its first run, before the
    // early returns; otherwise a missing doll or leg would leave it running.
    NSObjectScheduling::unschedule(this, schedule_selector(HXScate::startAction));
    NewGrumbo* g = HXRideCharacter();
    if (!g) return;
    b2Body* lLeg = g->getPartBodyForType(kGrumboPartLeftLeg);
    b2Body* rLeg = g->getPartBodyForType(kGrumboPartRightLeg);
    // Type 1 pushes the left leg harder, type 2 the right; with another value both stay null and
    // nothing jumps. The impulses reach the board through the leg welds, and the difference of
    // 15000 between them tips the jump to one side.
    b2Body* first = actionType_ == 1 ? lLeg : actionType_ == 2 ? rLeg : nullptr;
    b2Body* second = actionType_ == 1 ? rLeg : actionType_ == 2 ? lLeg : nullptr;
    if (!first || !second) return;
    first->ApplyLinearImpulse(b2Vec2(0, 60000), first->GetWorldCenter(), true);
    second->ApplyLinearImpulse(b2Vec2(0, 45000), second->GetWorldCenter(), true);
    ++jumps_;
}

void HXScate::payHit() {
    // Starts the cooldown shared by ground landings and hits on the doll, so a pay for one holds
    // back the other until soundTime_ is below zero again.
    soundTime_ = kHitCooldown;
    ++paidHits_;
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->addMoneyWithLevel(money_, 0);
}

// ---- contacts ----------------------------------------------------------------------------------

void HXScate::handleBeginContact(b2Contact* contact) {
    if (!contact || !objBody_) return;
    b2Body* bodyA = contact->GetFixtureA()->GetBody();
    b2Body* bodyB = contact->GetFixtureB()->GetBody();
    const GameObjectData* A = HXBodyData(bodyA);
    const GameObjectData* B = HXBodyData(bodyB);
    if (!A || !B) return;
    if ((HXIsGroundRecord(A) && isBoard(B)) || (HXIsGroundRecord(B) && isBoard(A))) {
        b2Body* own = isBoard(A) ? bodyA : bodyB;
        if (own == wheelBody1_) wheel1OnGround_ = true;
        else if (own == wheelBody2_) wheel2OnGround_ = true;
        else if (own == objBody_) scateHitGround_ = true;
        // Tested after the flags are set, so the contact that brings the deck down can itself pay.
        // While the deck lies on the ground a wheel's contact can pay as well; with the deck clear
        // of it, a landing on the wheels pays nothing, however fast.
        if (soundTime_ < 0 && objBody_->GetLinearVelocity().Length() > 15 && scateHitGround_) payHit();
        return;
    }
    if (!((HXIsCharacterPartRecord(A) && isBoard(B)) || (HXIsCharacterPartRecord(B) && isBoard(A)))) return;
    const GameObjectData* part = HXIsCharacterPartRecord(A) ? A : B;
    if (soundTime_ < 0 && HXVelocityAtFixedPoint(objBody_, b2Vec2(0, 4.2f)).Length() > 100) {
        payHit();
        if (auto* g = dynamic_cast<NewGrumbo*>(part->handler)) {
            g->applyDamageFromElementCategory(0, "Objects");
            HXBruise::placeSpotOnGrumboPartGrumboDamage(part, g, 60);
        }
    }
    NewGrumbo* g = HXRideCharacter();
    if (!g) return;
    b2Body* lLeg = g->getPartBodyForType(kGrumboPartLeftLeg);
    b2Body* rLeg = g->getPartBodyForType(kGrumboPartRightLeg);
    if (bodyA == lLeg || bodyB == lLeg) lLegContactScate_ = true;
    else if (bodyA == rLeg || bodyB == rLeg) rLegContactScate_ = true;
}

void HXScate::handleEndContact(b2Contact* contact) {
    if (!contact) return;
    b2Body* bodyA = contact->GetFixtureA()->GetBody();
    b2Body* bodyB = contact->GetFixtureB()->GetBody();
    const GameObjectData* A = HXBodyData(bodyA);
    const GameObjectData* B = HXBodyData(bodyB);
    if (!A || !B) return;
    if ((HXIsCharacterPartRecord(A) && isBoard(B)) || (HXIsCharacterPartRecord(B) && isBoard(A))) {
        if (NewGrumbo* g = HXRideCharacter()) {
            b2Body* lLeg = g->getPartBodyForType(kGrumboPartLeftLeg);
            b2Body* rLeg = g->getPartBodyForType(kGrumboPartRightLeg);
            if (bodyA == lLeg || bodyB == lLeg) lLegContactScate_ = false;
            else if (bodyA == rLeg || bodyB == rLeg) rLegContactScate_ = false;
        }
    } else if ((HXIsGroundRecord(A) && isBoard(B)) || (HXIsGroundRecord(B) && isBoard(A))) {
        b2Body* own = isBoard(A) ? bodyA : bodyB;
        if (own == wheelBody1_) wheel1OnGround_ = false;
        else if (own == wheelBody2_) wheel2OnGround_ = false;
        else if (own == objBody_) scateHitGround_ = false;
    }
}

void HXScate::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    if (!contact) return;
    const GameObjectData* other = HXBodyData(getCollidedBody(contact));
    if (!other) return;
    b2Vec2 p(0, 0);
    const float v = getApproachVelocityOldManifoldPointOut(contact, oldManifold, &p);
    HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer();
    if (!audio) return;
    if (HXIsGroundRecord(other) && v > 1)
        audio->playSingleSoundWithDelayAndVolumeAndPos("skateboard_drop.wav", 0.15f, HXImpactVolume(v), Point(p.x, p.y));
    else if (HXIsCharacterPartRecord(other) && v > 25)
        audio->playSingleSoundWithDelayAndVolumeAndPos("skateboard_hit.wav", 0.15f, (v - 25) / 50, Point(p.x, p.y));
}

// ---- dragging ----------------------------------------------------------------------------------

bool HXScate::queryTouchPoint(const b2Vec2& point) {
    if (!isObjectTakeable() || isObjectTaken() || mouseJoint_ || !objBody_) return false;
    for (b2Body* b : {objBody_, wheelBody1_, wheelBody2_}) {
        if (!b) continue;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            if (f->TestPoint(point)) {
                touchBody_ = b;
                return true;
            }
    }
    // A near miss takes the deck, measured from its origin in the middle. The ends lie 4.2 m out,
    // so a point 1 m above the very tip is beyond the reach of 3 m and misses.
    if ((point - objBody_->GetPosition()).Length() < kTouchReach) {
        touchBody_ = objBody_;
        return true;
    }
    return false;
}

void HXScate::attachToPoint(const b2Vec2& point) {
    if (mouseJoint_ || !HXGroundBody) return;
    b2Body* body = touchBody_ ? touchBody_ : objBody_;
    if (!body) return;
    b2MouseJointDef md;
    md.bodyA = HXGroundBody;
    md.bodyB = body;
    md.target = point;
    // The limit grows with the mass of the grabbed body alone: about 9 million N by a wheel, about
    // 106 million by the deck.
    md.maxForce = 30000 * body->GetMass();
    b2SetFrequencyAndDampingRatio(md, 30, 0.7f);
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    mouseJoint_ = static_cast<b2MouseJoint*>(world ? world->createJoint(md) : HXWorld->CreateJoint(&md));
    if (mouseJoint_) mouseJoint_->SetTarget(point);
    setIsObjectTaken(true);
}

void HXScate::moveAttachPointTo(const b2Vec2& point) {
    if (mouseJoint_) mouseJoint_->SetTarget(point);
}

void HXScate::deattach() {
    if (b2MouseJoint* j = mouseJoint_) {
        mouseJoint_ = nullptr;
        if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) world->destroyJoint(j);
    }
    // Also runs when the joint has already gone through sayGoodByeToJoint(), which leaves the
    // board marked as taken; without this it could not be picked up again.
    setIsObjectTaken(false);
}

// ---- removal -----------------------------------------------------------------------------------

void HXScate::sayGoodByeToJoint(b2Joint* joint) {
    // The joint is on its way out, so its address is compared and nothing is read from it.
    if (joint == lLegJoint_) lLegJoint_ = nullptr;
    if (joint == rLegJoint_) rLegJoint_ = nullptr;
    if (joint == mouseJoint_) mouseJoint_ = nullptr;
    // A leg torn off mid-ride ends the ride: the other weld lets go too.
    if (catchGrumbo_ && (!lLegJoint_ || !rLegJoint_)) forgetWelds();
}

void HXScate::forgetWelds() {
    // After one weld has gone, rest is the other. Fields and flags are cleared before it is
    // destroyed, so a goodbye call for it finds catchGrumbo_ false and does not come back here.
    b2WeldJoint* rest = lLegJoint_ ? lLegJoint_ : rLegJoint_;
    lLegJoint_ = rLegJoint_ = nullptr;
    catchGrumbo_ = needToDropGrumbo_ = false;
    if (rest)
        if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld))
            world->destroyJoint(rest);
}

void HXScate::objectWillRemoveFromCache() {
    // Joints go before the wheels: Box2D destroys a body's joints along with the body, and the
    // mouse joint may hang on a wheel.
    if (mouseJoint_) deattach();
    forgetWelds();
    for (b2Body** wheel : {&wheelBody1_, &wheelBody2_}) destroyBodyByProxy(wheel);
    NSObjectScheduling::unscheduleAllSelectors(this);
    stopLoopedSound(kRideSound);
}

nlohmann::json HXScate::dumpJson() const {
    nlohmann::json j;
    j["rider"] = catchGrumbo_;
    j["legWelds"] = (lLegJoint_ ? 1 : 0) + (rLegJoint_ ? 1 : 0);
    j["wheel1OnGround"] = wheel1OnGround_;
    j["wheel2OnGround"] = wheel2OnGround_;
    j["deckOnGround"] = scateHitGround_;
    j["leftLegContact"] = lLegContactScate_;
    j["rightLegContact"] = rLegContactScate_;
    j["actionTime"] = actionTime_;
    j["soundTime"] = soundTime_;
    j["actionType"] = actionType_;
    j["held"] = isObjectTaken();
    j["catches"] = catches_;
    j["drops"] = drops_;
    j["jumps"] = jumps_;
    j["pushes"] = pushes_;
    j["paidHits"] = paidHits_;
    j["whooshes"] = whooshes_;
    if (objBody_) {
        j["position"] = jsonFromPoint(objBody_->GetPosition());
        j["velocity"] = jsonFromPoint(objBody_->GetLinearVelocity());
        j["angle"] = objBody_->GetAngle();
    }
    return j;
}
