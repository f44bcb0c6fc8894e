/*
 * Builds a bicycle from six dynamic bodies and lets the doll ride it. Contact callbacks note which
 * wheels touch the ground and whether the doll's trunk is on the seat, and they deal the paid
 * hits. update reads those flags to weld the doll on, drop it, turn the crank, push the bike and
 * run the ride sound. Joints are made and destroyed there because Box2D forbids it inside a
 * contact callback. Bodies and joints can also be destroyed from elsewhere, so the sayGoodBye
 * calls clear the pointers and the other methods test them for null.
 */
#include "items/gadgets/HXBike.h"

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
#include "engine/QKSpriteBatchNode.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXBike, HXGameObject);

namespace {
// Live bikes in order of creation. liveBike returns the last, so when the newest goes, the one
// made before it takes its place.
std::vector<HXBike*>& bikes() {
    static std::vector<HXBike*> list;
    return list;
}
// The frame, both wheels and the seat share one kind; the crank leg and the pedal share the other.
// Contacts are sorted by these two tests, and single bodies are told apart by pointer.
bool isBike(const GameObjectData* d) { return d && d->type == kGameObjectDataTypeObject && d->kind == HXBike::kKind; }
bool isCrank(const GameObjectData* d) { return d && d->type == kGameObjectDataTypeObject && d->kind == HXBike::kPedalKind; }
}  // namespace

HXBike* HXBike::liveBike() { return bikes().empty() ? nullptr : bikes().back(); }

HXBike::HXBike() { bikes().push_back(this); }

HXBike::~HXBike() {
    auto& list = bikes();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    stopLoopedSound(kRideSound);
    // Stops listening before the bodies go, so the world doesn't call back into a bike that is
    // being destroyed. destroyBodies clears the joint pointers itself.
    if (listening_)
        if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) world->removeDestructionListener(this);
    destroyBodies();
}

bool HXBike::initAtPosition(const b2Vec2& position) {
    if (!HXGameObject::init()) return false;
    if (!HXWorld) {
        QKLogLine("HXBike: no world, no bike");
        return false;
    }
    startPosition_ = position;
    setIsObjectTakeable(false);
    actionTime_ = kActionTime;
    // The sprites must exist before the bodies, because makeBody stores each sprite's pointer in
    // its body's record.
    initGraphic();
    initPhysic();
    // Starting from the real angles means the first update sees no turn and leaves the crank where
    // it is.
    lastAngle_ = newAngle_ = wheelLeft_->GetAngle();
    lastAnglePedal_ = pedalLeg_->GetAngle();
    if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) {
        world->addDestructionListener(this);
        listening_ = true;
    }
    setObjectDefinitionName("Bike");
    dumpEntry_ = StateDumpEntry("vehicles", "bike", [this] { return dumpJson(); });
    return true;
}

void HXBike::initGraphic() {
    HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache();
    // Without the batch cache the sprites stay null and the bodies are still built.
    if (!batches) return;
    bikeSprite_ = batches->createSpriteWithFrameZ("Bike3.png", 200);
    wheelSpriteLeft_ = batches->createSpriteWithFrame("Bike4.png");
    wheelSpriteRight_ = batches->createSpriteWithFrame("Bike4.png");
    pedalSprite_ = batches->createSpriteWithFrameZ("Bike2.png", 300);
    pedalLegSprite_ = batches->createSpriteWithFrameZ("Bike1.png", 400);
    if (bikeSprite_) bikeSprite_->setAnchorPoint(Point(0.5f, 0.1f));
    if (pedalLegSprite_) pedalLegSprite_->setAnchorPoint(Point(0.5f, 0.9f));
    for (const Ptr<QKSprite>& s : {bikeSprite_, wheelSpriteLeft_, wheelSpriteRight_, pedalSprite_, pedalLegSprite_})
        if (s) addNode(s.get());
}

// The position is an offset from the bike's start. The record names the bike as handler for each
// of its bodies and holds the sprite as a plain pointer, which may be null, as it is for the seat.
// Needs a world, which initAtPosition has checked.
b2Body* HXBike::makeBody(const b2Vec2& at, int kind, QKSprite* sprite) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = startPosition_ + at;
    def.awake = true;
    b2Body* b = HXWorld->CreateBody(&def);
    auto* data = new GameObjectData(kGameObjectDataTypeObject, kind);
    data->setHandler(this);
    data->sprite = sprite;
    HXSetBodyData(b, data);
    return b;
}

void HXBike::initPhysic() {
    auto box = [](b2Body* body, float hx, float hy, b2Vec2 centre, float density, float friction) {
        b2PolygonShape shape;
        shape.SetAsBox(hx, hy, centre, 0);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = density;
        fd.friction = friction;
        fd.restitution = 0;
        body->CreateFixture(&fd);
    };
    mainBody_ = makeBody(b2Vec2(0, 0), kKind, bikeSprite_.get());
    box(mainBody_, 2.95f, 1.1f, b2Vec2(0, 0), 700, 0.2f);
    box(mainBody_, 0.2f, 0.7f, b2Vec2(-1.475f, 1.8f), 30, 0.2f);
    box(mainBody_, 0.2f, 2.0f, b2Vec2(2.35f, 2.2f), 30, 0.2f);
    box(mainBody_, 1.475f, 0.4f, b2Vec2(0, 1.5f), 30, 0.2f);
    // The wheels carry most of the weight: 1500 x pi x 1.75 squared is about 14.4 t each, against
    // about 9.1 t for the largest frame box. Both lie at axle height, which keeps the bike's
    // balance low.
    b2CircleShape wheel;
    wheel.m_radius = 1.75f;
    b2FixtureDef wd;
    wd.shape = &wheel;
    wd.density = 1500;
    wd.friction = 9.0f;
    wd.restitution = 0;
    wheelLeft_ = makeBody(b2Vec2(-2.95f, 0), kKind, wheelSpriteLeft_.get());
    wheelLeft_->CreateFixture(&wd);
    wheelRight_ = makeBody(b2Vec2(2.95f, 0), kKind, wheelSpriteRight_.get());
    wheelRight_->CreateFixture(&wd);
    seatBody_ = makeBody(b2Vec2(-1.475f, 2.8f), kKind, nullptr);
    box(seatBody_, 1.0f, 0.3f, b2Vec2(0, 0), 100, 0.2f);
    pedalLeg_ = makeBody(b2Vec2(-0.35f, 0.35f), kPedalKind, pedalLegSprite_.get());
    box(pedalLeg_, 0.3f, 1.4f, b2Vec2(0, 0), 20, 0.2f);
    pedal_ = makeBody(b2Vec2(0, -1.4f), kPedalKind, pedalSprite_.get());
    box(pedal_, 0.5f, 0.2f, b2Vec2(0, 0), 10, 0.2f);
    auto axle = [](b2Body* a, b2Vec2 anchorA, b2Body* b, b2Vec2 anchorB) {
        HXCreateJointInWorld(HXJointDefBetween<b2RevoluteJointDef>(a, anchorA, b, anchorB));
    };
    axle(wheelLeft_, b2Vec2(0, 0), mainBody_, b2Vec2(-2.95f, 0));
    axle(wheelRight_, b2Vec2(0, 0), mainBody_, b2Vec2(2.95f, 0));
    // The anchors already meet when the bodies are made: the seat's centre is at height 2.8, so
    // its underside, 0.3 lower, is at the frame's 2.5. The weld therefore starts without a jolt.
    HXRigidWeld(seatBody_, b2Vec2(0, -0.3f), mainBody_, b2Vec2(-1.475f, 2.5f), false);
    axle(pedal_, b2Vec2(0, 0), pedalLeg_, b2Vec2(0, -1.2f));
    axle(pedalLeg_, b2Vec2(0, 0), mainBody_, b2Vec2(-0.35f, 0.35f));
    // A body that may not sleep keeps everything joined to it awake in Box2D, so the whole bike
    // goes on simulating at rest.
    for (b2Body* b : {mainBody_, wheelLeft_, wheelRight_}) b->SetSleepingAllowed(false);
}

bool HXBike::physicsPosition(b2Vec2& out) const {
    if (!mainBody_) return false;
    out = mainBody_->GetPosition();
    return true;
}

// ---- rules ------------------------------------------------------------------------------------

bool HXBike::allowConnectBody() const {
    NewGrumbo* g = HXRideCharacter();
    if (!seatBody_ || !mainBody_ || !wheelLeft_ || !wheelRight_ || !g || !g->body()) return false;
    const float seatY = seatBody_->GetWorldCenter().y;
    if ((seatY < wheelLeft_->GetWorldCenter().y || seatY < wheelRight_->GetWorldCenter().y) &&
        std::cos(mainBody_->GetAngle()) < 0)
        return false;
    return g->body()->GetWorldCenter().y >= seatY;
}

// The strict comparison mirrors the one in allowConnectBody, so a doll exactly level with the seat
// stays on. The weld is rigid and puts the trunk's origin about 2 m above the seat's, so this
// comes true when the bike itself has tipped far over.
bool HXBike::checkForDrop() const {
    NewGrumbo* g = HXRideCharacter();
    if (!seatBody_ || !g || !g->body()) return false;
    return g->body()->GetWorldCenter().y < seatBody_->GetWorldCenter().y;
}

// The crank turns freely through the frame, the wheels and the doll, but still meets the ground.
// The doll and the bike's other parts do collide, which is what lets the seat feel the trunk. Both
// orders are tested because either body may come first in a contact.
bool HXBike::passesThrough(const GameObjectData* a, const GameObjectData* b) {
    return (isBike(a) && isCrank(b)) || (isCrank(a) && isBike(b)) || (isCrank(a) && HXIsCharacterPartRecord(b)) || (HXIsCharacterPartRecord(a) && isCrank(b));
}

// ---- the frame (six calls a frame, one per body) -----------------------------------------------

void HXBike::update(float dt) {
    // Keeps the bike alive to the end of the call, whatever the calls below release.
    Ptr<HXBike> keep(this);
    if (!mainBody_ || !wheelLeft_ || !pedalLeg_) return;
    NewGrumbo* g = HXRideCharacter();
    // Held: no idling, and a swing whooshes.
    if (bikeJoint_) {
        if (g) g->resetInactivity();
        // The swing is measured at a point 3.5 m along the frame from its origin, turning about
        // the spot the bike is dragged to.
        const b2Vec2 P = mainBody_->GetWorldPoint(b2Vec2(3.5f, 0));
        const HXWhoosh w = HXWhooshForTurnSpeed(HXTurnSpeedOfPointAbout(mainBody_, P, bikeJoint_->GetTarget()));
        if (HXPlayWhooshAt(w, P)) {
            lastWhoosh_ = w;
            ++whooshes_;
        }
    }
    // The crank follows the rear wheel, twice as far.
    newAngle_ = wheelLeft_->GetAngle();
    if (leftWheelOnGround_) {
        // The position is worked out again so that the leg turns about its own centre of mass. If
        // the wheel has turned 0.1 rad, the leg turns 0.2.
        const float a = pedalLeg_->GetAngle() + 2 * (newAngle_ - lastAngle_);
        pedalLeg_->SetTransform(pedalLeg_->GetWorldCenter() - b2Mul(b2Rot(a), pedalLeg_->GetLocalCenter()), a);
        lastAnglePedal_ = a;
    } else {
        // With the rear wheel off the ground the crank keeps its last angle, even if the wheel
        // spins.
        pedalLeg_->SetTransform(pedalLeg_->GetPosition(), lastAnglePedal_);
    }
    // Stored in the air as well, so a spin made there isn't added to the crank on landing. It also
    // makes the other calls of the same frame see no turn, so the crank isn't moved six times.
    lastAngle_ = newAngle_;
    // Cleared so that leftover momentum doesn't carry the leg away from the angle just set.
    if (pedalLeg_->GetType() != b2_staticBody) pedalLeg_->SetAngularVelocity(0);
    // Both timers lose dt on each of the six calls, so they run down about six times as fast as
    // the clock. Changing the number of bodies that call update would change their pace.
    actionTime_ -= dt;
    soundTime_ -= dt;
    // Catching.
    if (g && g->body() && allowConnectBody() && !catchGrumbo_ && assCatch_ && !g->isKnockedOut()) {
        HXFreezeEffect* freeze = g->existingFreezeEffect();
        // A doll with frozen parts isn't caught; the trunk's flag stays set, so it is caught once
        // they have thawed if it still sits there.
        if (!(freeze && freeze->isGrumboHasEffectedParts())) {
            catchGrumbo_ = true;
            ++catches_;
            b2Body* trunk = g->body();
            // Turns the trunk upright in the world, keeping its centre where it is, before the
            // weld fixes it. At angle 0 the position is simply the centre less the local centre.
            trunk->SetTransform(trunk->GetWorldCenter() - trunk->GetLocalCenter(), 0);
            grumboBikeJoint_ = HXRigidWeld(trunk, b2Vec2(0, -1.682f), seatBody_, b2Vec2(0, 0.3f), false);
        }
    }
    // Riding.
    if (catchGrumbo_) {
        needToDrop_ = checkForDrop();
        if (needToDrop_ && grumboBikeJoint_) {
            // The pointer is cleared before the joint is destroyed, so a sayGoodByeToJoint for it
            // finds nothing to match and the state is reset here alone.
            b2WeldJoint* j = grumboBikeJoint_;
            grumboBikeJoint_ = nullptr;
            if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) world->destroyJoint(j);
            catchGrumbo_ = needToDrop_ = false;
            ++drops_;
        }
    }
    // The self-push.
    if ((leftWheelOnGround_ || rightWheelOnGround_) && catchGrumbo_ && actionTime_ < 0) {
        // Reset even when the bike is too fast to need a push, so the speed is tested again only
        // after another full wait.
        actionTime_ = kActionTime;
        if (mainBody_->GetLinearVelocity().Length() < 5)
            NSObjectScheduling::scheduleInterval(this, schedule_selector(HXBike::startAction), 0.1f);
    }
    // The ride sound.
    const float speed = mainBody_->GetLinearVelocity().Length();
    // Starting needs both wheels down, but only a slow bike or a lifted rear wheel stops it. A
    // sound already running goes on while just the front wheel is in the air.
    if (leftWheelOnGround_ && rightWheelOnGround_ && speed > 10) playLoopedSound(kRideSound);
    else if (speed < 10 || !leftWheelOnGround_) stopLoopedSound(kRideSound);
}

// Cancels its own timer, so each scheduling gives one push. Half the stage's width in metres is
// the dividing line: a bike to the right of it is pushed left, otherwise right, so it is driven
// towards the middle. A body that isn't dynamic at that moment gets no push.
void HXBike::startAction(float) {
    NSObjectScheduling::unschedule(this, schedule_selector(HXBike::startAction));
    if (!mainBody_ || mainBody_->GetType() != b2_dynamicBody) return;
    const float W = QKDirector::sharedDirector()->winSize().width / HXPTMRatio * 0.5f;
    const float x = mainBody_->GetWorldCenter().x > W ? -kPushImpulse : kPushImpulse;
    mainBody_->ApplyLinearImpulse(b2Vec2(x, 0), mainBody_->GetWorldCenter(), true);
    ++pushes_;
}

// ---- contacts ----------------------------------------------------------------------------------

void HXBike::handleBeginContact(b2Contact* contact) {
    if (!contact || !mainBody_) return;
    b2Body* bodyA = contact->GetFixtureA()->GetBody();
    b2Body* bodyB = contact->GetFixtureB()->GetBody();
    const GameObjectData* A = HXBodyData(bodyA);
    const GameObjectData* B = HXBodyData(bodyB);
    if (!A || !B) return;
    // This is the frame's own speed, not the speed between the two bodies, so a doll falling on a
    // bike at rest earns nothing.
    const float speed = HXVelocityAtFixedPoint(mainBody_, b2Vec2(0, 2.95f)).Length();
    if ((HXIsGroundRecord(A) && isBike(B)) || (HXIsGroundRecord(B) && isBike(A))) {
        b2Body* own = isBike(A) ? bodyA : bodyB;
        if (own == wheelLeft_) leftWheelOnGround_ = true;
        else if (own == wheelRight_) rightWheelOnGround_ = true;
        else if (own == mainBody_) hitGround_ = true;
        // A hard landing of the frame starts the same cooldown as a hit, so a blow to the doll
        // straight after it isn't paid.
        if (soundTime_ < 0 && speed > 100 && hitGround_) soundTime_ = kHitCooldown;
        return;
    }
    // Contacts of the crank end here, as its kind isn't the bike's.
    if (!((HXIsCharacterPartRecord(A) && isBike(B)) || (HXIsCharacterPartRecord(B) && isBike(A)))) return;
    const GameObjectData* part = HXIsCharacterPartRecord(A) ? A : B;
    if (soundTime_ < 0 && speed > 100) {
        if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->addMoneyWithLevel(kMoney, 0);
        if (auto* g = dynamic_cast<NewGrumbo*>(part->handler)) {
            g->applyDamageFromElementCategory(kDamage, "Objects");
            HXBruise::placeSpotOnGrumboPartGrumboDamage(part, g, 60);
        }
        soundTime_ = kHitCooldown;
        ++paidHits_;
    }
    NewGrumbo* g = HXRideCharacter();
    b2Body* trunk = g ? g->body() : nullptr;
    // Only noted here; the weld is made in the next update that allows it.
    if (trunk && ((bodyA == trunk && bodyB == seatBody_) || (bodyB == trunk && bodyA == seatBody_))) assCatch_ = true;
}

// Undoes the flags that handleBeginContact set. Losing the seat contact doesn't free a rider: once
// welded, the doll stays until checkForDrop is true or the joint is destroyed.
void HXBike::handleEndContact(b2Contact* contact) {
    if (!contact) return;
    b2Body* bodyA = contact->GetFixtureA()->GetBody();
    b2Body* bodyB = contact->GetFixtureB()->GetBody();
    const GameObjectData* A = HXBodyData(bodyA);
    const GameObjectData* B = HXBodyData(bodyB);
    if (!A || !B) return;
    if ((HXIsCharacterPartRecord(A) && isBike(B)) || (HXIsCharacterPartRecord(B) && isBike(A))) {
        NewGrumbo* g = HXRideCharacter();
        b2Body* trunk = g ? g->body() : nullptr;
        if (trunk && ((bodyA == trunk && bodyB == seatBody_) || (bodyB == trunk && bodyA == seatBody_))) assCatch_ = false;
    } else if ((HXIsGroundRecord(A) && isBike(B)) || (HXIsGroundRecord(B) && isBike(A))) {
        b2Body* own = isBike(A) ? bodyA : bodyB;
        if (own == wheelLeft_) leftWheelOnGround_ = false;
        else if (own == wheelRight_) rightWheelOnGround_ = false;
        else if (own == mainBody_) hitGround_ = false;
    }
}

// The sound is tried before the filter, so a contact that is about to be passed through may still
// be heard. The hit's volume grows from 0 at 25 m/s: 50 m/s gives 0.5 and 75 m/s gives 1.
void HXBike::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    if (!contact) return;
    const GameObjectData* A = HXBodyData(contact->GetFixtureA()->GetBody());
    const GameObjectData* B = HXBodyData(contact->GetFixtureB()->GetBody());
    const GameObjectData* other = HXBodyData(getCollidedBody(contact));
    if (other) {
        b2Vec2 p(0, 0);
        const float v = getApproachVelocityOldManifoldPointOut(contact, oldManifold, &p);
        if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) {
            if (HXIsGroundRecord(other) && v > 1)
                audio->playSingleSoundWithDelayAndVolumeAndPos("bike_drop.wav", 0.15f, HXImpactVolume(v), Point(p.x, p.y));
            else if (HXIsCharacterPartRecord(other) && v > 25)
                audio->playSingleSoundWithDelayAndVolumeAndPos("bike_hit.wav", 0.15f, (v - 25) / 50, Point(p.x, p.y));
        }
    }
    if (passesThrough(A, B)) {
        // Box2D disables a contact for the current step only, so this has to be repeated at each
        // pre-solve for as long as the two overlap.
        contact->SetEnabled(false);
        ++filtered_;
    }
}

// ---- removal -----------------------------------------------------------------------------------

void HXBike::sayGoodByeToJoint(b2Joint* joint) {
    if (joint == grumboBikeJoint_) {
        grumboBikeJoint_ = nullptr;
        catchGrumbo_ = needToDrop_ = false;
    }
    if (joint == bikeJoint_) bikeJoint_ = nullptr;
}

void HXBike::sayGoodByeToBody(b2Body* body) {
    for (b2Body** b : {&mainBody_, &seatBody_, &wheelLeft_, &wheelRight_, &pedalLeg_, &pedal_})
        if (*b == body) *b = nullptr;
}

// The joints go with their bodies, so their pointers are only forgotten here, not destroyed. This
// also holds in the destructor, which has stopped listening by then.
void HXBike::destroyBodies() {
    for (b2Body** b : {&mainBody_, &seatBody_, &wheelLeft_, &wheelRight_, &pedalLeg_, &pedal_}) destroyBodyByProxy(b);
    grumboBikeJoint_ = nullptr;
    bikeJoint_ = nullptr;
    catchGrumbo_ = false;
}

void HXBike::objectWillRemoveFromCache() {
    // Timers go first, so a push that was already scheduled can't arrive after the bodies have
    // gone.
    NSObjectScheduling::unscheduleAllSelectors(this);
    destroyBodies();
    stopLoopedSound(kRideSound);
}

nlohmann::json HXBike::dumpJson() const {
    nlohmann::json j;
    j["rider"] = catchGrumbo_;
    j["riderWeld"] = grumboBikeJoint_ != nullptr;
    j["trunkOnSaddle"] = assCatch_;
    j["dragged"] = bikeJoint_ != nullptr;
    j["rearWheelOnGround"] = leftWheelOnGround_;
    j["frontWheelOnGround"] = rightWheelOnGround_;
    j["frameOnGround"] = hitGround_;
    // Angles read 0 once their bodies have gone, while position, velocity and angle are left out
    // altogether without the frame.
    j["crankAngle"] = pedalLeg_ ? pedalLeg_->GetAngle() : 0.0f;
    j["rearWheelAngle"] = wheelLeft_ ? wheelLeft_->GetAngle() : 0.0f;
    j["actionTime"] = actionTime_;
    j["soundTime"] = soundTime_;
    j["catches"] = catches_;
    j["drops"] = drops_;
    j["pushes"] = pushes_;
    j["paidHits"] = paidHits_;
    j["whooshes"] = whooshes_;
    if (mainBody_) {
        j["position"] = jsonFromPoint(mainBody_->GetPosition());
        j["velocity"] = jsonFromPoint(mainBody_->GetLinearVelocity());
        j["angle"] = mainBody_->GetAngle();
    }
    return j;
}
