/*
 * Simulates a soft body as a core with a ring of balls, and captures the doll when his trunk gets
 * deep enough inside. Contact callbacks only set the wish to capture in isNeedCreateJoint_; the
 * next update acts on it, making or breaking welds and moving the shared state. Each update first
 * redraws the skin and finds the ring's centre, then tunes the springs and ends overstretched
 * drags, then handles the doll, since both later steps read that centre. Joint pointers are raw,
 * so sayGoodByeToJoint has to clear them when a joint dies elsewhere.
 */
#include "items/gadgets/HXJelly.h"

#include <algorithm>
#include <cmath>

#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXPhysicsWorld.h"
#include "core/b2Additions.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/gadgets/HXStickyDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXJelly, HXGameObject);

namespace {
// Shared by all jellies and outliving them, which is why init sets it back to free.
int gJellyState = HXJelly::kFree;
constexpr int kNoSleepAction = 7;
// The rest places of the other five parts around the trunk, with their weld slots.
struct JellyPartPlace {
    unsigned slot;
    b2Vec2 offset;
};
// Offsets are in the trunk's own frame, and the slots must agree with partOfSlot. Slot 0, the
// trunk, is not listed because the others are placed around it.
const JellyPartPlace kPlaces[] = {{4, {-1.8125f, 1.8125f}},   {5, {1.8125f, 1.8125f}},  {2, {-1.99375f, -1.99375f}},
                                 {3, {1.99375f, -1.99375f}}, {1, {0.0f, 3.9875f}}};
b2Body* partOfSlot(NewGrumbo* g, unsigned slot) {
    switch (slot) {
        case 0: return g->body();
        case 1: return g->head();
        case 2: return g->leftLeg();
        case 3: return g->rightLeg();
        case 4: return g->leftArm();
        default: return g->rightArm();
    }
}
b2Body* makeJellyBody(HXPhysicsWorld* world, const b2Vec2& at, float linearDamping, float angularDamping) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = at;
    def.linearDamping = linearDamping;
    def.angularDamping = angularDamping;
    // The bodies may not sleep, so the ring keeps answering to the forces and spring changes
    // applied on each update.
    def.allowSleep = false;
    def.awake = true;
    def.gravityScale = 1;
    return world->createBody(def);
}
}  // namespace

int HXJelly::jellyState() { return gJellyState; }
// Sets the bare value, without the contact, fire and timer effects that setCurrentState brings.
void HXJelly::setJellyStateDirect(int s) { gJellyState = s; }

// Switching to one of these item controllers leaves the jelly in place; controllerWillChangeTo
// removes it for any other name.
const std::vector<std::string>& HXJelly::interactionControllers() {
    static const std::vector<std::string> list = {"HXBarrettController",   "HXPistolController", "HXJellyController",
                                                  "HXExplosionController", "HXTNTController",    "HXFirecrackerController",
                                                  "HXSemtexController",    "HXTomahawkController"};
    return list;
}

HXJelly::~HXJelly() {
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    // The listener goes first, so the joints that die during the teardown are not reported to a
    // half-destroyed object. The welds are cut while the core still exists.
    if (listening_ && world) world->removeDestructionListener(this);
    for (const Ptr<HXJellyBorder>& b : boarders_) b->objectWillRemoveFromCache();
    destroyWelds();
    deattach();
    joints_.clear();
    revolute_.clear();
    bodies_.clear();
    boarders_.clear();  // the borders go with their bodies, and the springs and hinges with them
    // Lifts the ban that init placed on this action; without it the ban would outlive the jelly.
    if (NewGrumbo* g = NewGrumbo::mainCharacter())
        if (g->actionManager()) g->actionManager()->disbanRandonAction(kNoSleepAction);
}

bool HXJelly::init() {
    if (!HXGameObject::init()) return false;
    HXPublishStickySection();
    setIsObjectTakeable(true);
    isNeedCreateJoint_ = false;
    gJellyState = kFree;
    // A negative delay means that no release countdown is running.
    delayToContact_ = -1;
    if (NewGrumbo* g = NewGrumbo::mainCharacter()) {
        g->resetGrumbo();
        g->resetInactivity();
        if (g->actionManager()) g->actionManager()->banRandomAction(kNoSleepAction);
    }
    if (HXGasolineHelper* gas = HXGasolineHelper::sharedHelper()) gas->removeGasoline();
    return true;
}

bool HXJelly::initPhysicWithPosition(Point p) {
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    if (!world) return false;
    jellySprite_ = HXJellySprite::spriteWithSpriteFrameName("Jelly.png");
    if (!jellySprite_) {
        QKLogLine("HXJelly: the picture \"Jelly.png\" is missing");
        return false;
    }
    const float s = qkContentScaleFactor(), P = HXPTMRatio;
    objBody_ = makeJellyBody(world, b2Vec2(p.x / P, p.y / P), 0, 0.2f);
    if (!objBody_) return false;
    auto* data = new GameObjectData(kGameObjectDataTypeObject, kKind);
    data->setHandler(this);
    data->sprite = jellySprite_.get();
    HXSetBodyData(objBody_, data);
    jellySprite_->setPosition(p);
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(jellySprite_.get(), 750);
    addNode(jellySprite_.get());

    b2PolygonShape core;
    // A trapezoid standing on its wide side: 9.6 across the bottom, 7.6 across the top and 6 high.
    const b2Vec2 corners[4] = {{-4.8f, -2.8f}, {4.8f, -2.8f}, {3.8f, 3.2f}, {-3.8f, 3.2f}};
    core.Set(corners, 4);
    core.m_radius = 0.01f;
    b2FixtureDef fd;
    fd.shape = &core;
    fd.friction = 0.7f;
    fd.restitution = 0;
    fd.density = 25 * s;
    fd.filter.categoryBits = 1;
    fd.filter.maskBits = 0xFFFF;
    fd.filter.groupIndex = 0;
    world->createFixture(objBody_, fd);

    const Size size = jellySprite_->contentSize();
    for (unsigned i = 0; i < kBorders; ++i) {
        const Point t = HXJellySprite::outline()[i];
        auto border = make<HXJellyBorder>();
        border->init();
        // Outline points are picture coordinates that fit a content scale of 2; at scale 1 they
        // are halved. Half the picture's size is taken off to measure from its centre, so at scale
        // 2 a point in the middle of the picture lands exactly on p.
        const b2Vec2 at((p.x + t.x * s / 2 - size.width / 2) / P, (p.y + t.y * s / 2 - size.height / 2) / P);
        b2Body* b = makeJellyBody(world, at, 0.5f, 0.5f);
        if (!b) return false;
        auto* bd = new GameObjectData(kGameObjectDataTypeObject, kKind);
        bd->setHandler(border.get());
        HXSetBodyData(b, bd);
        b2CircleShape circle;
        circle.m_radius = i == 15 ? 1.5f : (i == 14 || i == 16) ? 1.3f : 1.2f;
        // Copying the core's definition gives the balls the same friction and filter; only the
        // shape and the density, ten times the core's, differ.
        b2FixtureDef cf = fd;
        cf.shape = &circle;
        cf.density = 250 * s;
        world->createFixture(b, cf);
        bodies_.push_back(b);
        border->setObjBody(b);
        boarders_.push_back(border);
        b2DistanceJointDef dj;
        // Both anchors are the ball's starting centre, so the spring is at rest while the ball
        // keeps its first place relative to the core. The distance between the anchors then
        // measures how far the ring is deformed there.
        dj.Initialize(objBody_, b, b->GetWorldCenter(), b->GetWorldCenter());
        dj.collideConnected = false;
        b2SetFrequencyAndDampingRatio(dj, kSpringHz, 0);
        joints_.push_back(static_cast<b2DistanceJoint*>(world->createJoint(dj)));
    }
    // The hinges need a second pass because each one joins a ball to the next. The remainder
    // closes the ring by joining ball 17 to ball 0.
    for (unsigned i = 0; i < kBorders; ++i) {
        b2Body* a = bodies_[i];
        b2Body* b = bodies_[(i + 1) % kBorders];
        b2RevoluteJointDef rj;
        rj.Initialize(a, b, a->GetWorldCenter());
        rj.enableLimit = true;
        // The balls are all created at angle 0, so the reference angle is 0 and the limits come
        // out as plain -5 and +5 degrees, in radians.
        rj.lowerAngle = rj.referenceAngle - 0.0872665f;
        rj.upperAngle = rj.referenceAngle + 0.0872665f;
        rj.enableMotor = false;
        rj.collideConnected = false;
        revolute_.push_back(static_cast<b2RevoluteJoint*>(world->createJoint(rj)));
    }
    world->addDestructionListener(this);
    listening_ = true;
    // Places the skin's vertices and works out center_ at once, so neither is unset before the
    // first frame.
    update(0);
    return true;
}

void HXJelly::update(float dt) {
    if (!objBody_ || bodies_.size() != kBorders || !jellySprite_) return;
    const b2Vec2 C = objBody_->GetWorldCenter();
    const float P = HXPTMRatio;
    b2Vec2 mean(0, 0);
    for (unsigned i = 0; i < kBorders; ++i) {
        const b2Vec2 d = bodies_[i]->GetWorldCenter() - C;
        mean += d;
        b2Vec2 n = d;
        // A ball sitting on the core's centre has no direction, so its outward push is dropped.
        if (n.Normalize() < b2_epsilon) n.SetZero();
        // The skin runs 1.4 beyond each ball's centre, roughly the ball's radius: a ball 5 to the
        // right of the core puts its vertex at 6.4 times the pixel ratio.
        const b2Vec2 v = P * (d + 1.4f * n);
        jellySprite_->setVertIndex(v.x, v.y, i + 1);
        // The first rim vertex is repeated as the last one to close the fan.
        if (i == 0) jellySprite_->setVertIndex(v.x, v.y, HXJellySprite::kVertices - 1);
    }
    mean *= 1.0f / kBorders;
    jellySprite_->setVertIndex(mean.x * P, mean.y * P, 0);
    // C plus the mean offset is the average position of the balls, so it follows the deformed ring
    // and can differ from the core's centre.
    center_ = C + mean;
    for (const Ptr<HXJellyBorder>& b : boarders_) b->setCenter(center_);
    jellySprite_->applyAnchorPoint();
    jellySprite_->setRotation(0);
    updateJoints();
    updatePhisics(dt);
    // With a dt of 0.03, a delay of 0.2 drops below zero on the seventh update, counting the one
    // that started it.
    if (delayToContact_ > 0) {
        delayToContact_ -= dt;
        if (delayToContact_ < 0) setCurrentState(kFree);
    }
}

void HXJelly::updateJoints() {
    if (!objBody_ || joints_.size() != kBorders) return;
    const float speed = objBody_->GetLinearVelocity().Length();
    const bool fast = speed > (qkContentScaleFactor() == 1 ? 40.0f : 70.0f);
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    maxStretch_ = 0;
    for (unsigned i = 0; i < kBorders; ++i) {
        b2DistanceJoint* spring = joints_[i];
        if (!spring) continue;
        const float stretch = (spring->GetAnchorA() - spring->GetAnchorB()).Length();
        maxStretch_ = std::max(maxStretch_, stretch);
        HXJellyBorder* border = boarders_[i].get();
        if (b2MouseJoint* m = border->mj()) {
            const b2Vec2 T = m->GetTarget();
            // The finger must be out of reach of both the ring's centre and the ball: a target 6
            // from the centre but 4 from the ball keeps the drag. A spring stretched beyond 3 ends
            // it regardless.
            const bool tooFar = (T - center_).Length() > kDragReach && (T - bodies_[i]->GetPosition()).Length() > kDragReach;
            if ((tooFar || stretch > kBorderStretch) && layer) layer->holdingDragItemWillDestroy(border);
        }
        // The springs are stiffened while the core moves fast or the trunk is welded, and go back
        // to the softer value as soon as neither holds.
        b2SetFrequencyAndDampingRatio(spring, fast || weldJoints_[0] ? kStiffSpringHz : kSpringHz, 0);
    }
    if (maxStretch_ > kAnyStretch && layer) {
        for (const Ptr<HXJellyBorder>& b : boarders_)
            if (b->mj()) layer->holdingDragItemWillDestroy(b.get());
        // The core's own drag survives a large stretch while the core is still moving at 20 or
        // more.
        if (mj_ && speed < kSlowCore) layer->holdingDragItemWillDestroy(this);
    }
    // Runs after the loop, so a stiffness changed there counts in this same update.
    applyStiffSprings();
}

void HXJelly::applyStiffSprings() {
    for (b2DistanceJoint* spring : joints_) {
        if (!spring) continue;
        // The extra pull is 4 * 0.4 = 1.6 times stiffness times error: a stiffness of 100 and an
        // error of 0.5 give 80. Ball and core get equal and opposite forces, so the pair gains no
        // net push.
        const b2Vec2 error = spring->GetAnchorB() - spring->GetAnchorA();
        const b2Vec2 pull = (kStiffFactor * spring->GetStiffness() * kStiffShare) * error;
        spring->GetBodyB()->ApplyForce(-pull, spring->GetAnchorB(), true);
        spring->GetBodyA()->ApplyForce(pull, spring->GetAnchorA(), true);
    }
}

b2Joint* HXJelly::weldToCore(b2Body* part) {
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    if (!world || !part || !objBody_) return nullptr;
    const b2Vec2 at = objBody_->GetWorldCenter();
    b2WeldJointDef def;
    def.bodyA = objBody_;
    def.bodyB = part;
    def.localAnchorA = objBody_->GetLocalPoint(at);
    // Both anchors are the same world point and the reference angle is the present difference, so
    // the weld holds the part just where it is, without a jerk. Zero frequency makes it rigid.
    def.localAnchorB = part->GetLocalPoint(at);
    def.referenceAngle = part->GetAngle() - objBody_->GetAngle();
    b2SetFrequencyAndDampingRatio(def, 0, 0);
    return world->createJoint(def);
}

void HXJelly::destroyWelds() {
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    for (b2Joint*& w : weldJoints_) {
        b2Joint* j = w;
        // The slot is emptied before the joint is destroyed, so nothing that runs during the
        // destruction can reach a dead weld through it.
        w = nullptr;
        if (j && world) world->destroyJoint(j);
    }
}

unsigned HXJelly::weldCount() const {
    return static_cast<unsigned>(std::count_if(weldJoints_.begin(), weldJoints_.end(), [](b2Joint* j) { return j != nullptr; }));
}

void HXJelly::updatePhisics(float dt) {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g || !g->body() || !objBody_) return;
    // An inverse time step of 1 makes Box2D return the last step's impulse, so 60000 is an
    // impulse, not a force: at 60 steps a second it matches a force of 3.6 million. Clearing the
    // flag sends this same call into the release branch below.
    if (weldJoints_[0] && weldJoints_[0]->GetReactionForce(1.0f).Length() > kTearForce && !g->isTakenByUser())
        isNeedCreateJoint_ = false;
    if (isNeedCreateJoint_) {
        // Contact alone does not capture: the trunk must also come within 1.5 of the ring's
        // centre, and until then the wish stays set.
        if (!weldJoints_[0] && (center_ - g->body()->GetPosition()).Length() < kCaptureReach) {
            weldJoints_[0] = weldToCore(g->body());
            if (weldJoints_[0]) setCurrentState(kCapturing);
        }
    } else {
        destroyWelds();
        setCurrentState(kReleasing);
    }
    if (b2Joint* torso = weldJoints_[0]) {
        (void)torso;
        const b2Body* t = g->body();
        const b2Rot r(t->GetAngle());
        for (const JellyPartPlace& place : kPlaces) {
            if (weldJoints_[place.slot]) continue;
            b2Body* part = partOfSlot(g, place.slot);
            if (!part) continue;
            const b2Vec2 rest = t->GetPosition() + b2Mul(r, place.offset);
            b2Vec2 way = rest - part->GetPosition();
            const float distance = way.Length();
            // A part is welded where it is once it is within 0.5 of its place, not snapped onto
            // it.
            if (distance < kPlaceReach) {
                weldJoints_[place.slot] = weldToCore(part);
            } else {
                // At most 50 * dt is covered per update and never more than what is left: with a
                // dt of 0.02, a part 3 away from a still trunk needs three moves and is welded on
                // the fourth update. The distance is at least 0.5 here, so the division is sound.
                way *= std::min(kPullSpeed * dt, distance) / distance;
                part->SetTransform(part->GetPosition() + way, t->GetAngle());
            }
        }
        setCurrentState(weldCount() == kWelds ? kCaptured : kCapturing);
    }
    if (gJellyState == kCapturing || gJellyState == kCaptured) {
        enableContacts(false);
        // Leaves the strong damping set by the contact handler on the parts until the capture is
        // complete; in the other states the line below clears it on each update.
        if (gJellyState == kCapturing) return;
    }
    setGrumboDamping(0);
}

void HXJelly::enableContacts(bool on) {
    for (const Ptr<HXJellyBorder>& b : boarders_) b->setIsContactWithGrumbo(on);
}

void HXJelly::setGrumboDamping(float v) {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g) return;
    // All parts are reset first, then the four limbs get v; the trunk and head only get the reset.
    g->resetLinearDamping();
    for (b2Body* limb : {g->leftArm(), g->leftLeg(), g->rightArm(), g->rightLeg()})
        if (limb) limb->SetLinearDamping(v);
}

void HXJelly::setCurrentState(int s) {
    // updatePhisics asks for the same state on update after update, and this return keeps the
    // release countdown from being restarted each time.
    if (s == gJellyState) return;
    switch (s) {
        case kFree: enableContacts(true); break;
        case kCapturing:
            delayToContact_ = -1;
            enableContacts(false);
            break;
        case kCaptured:
            if (HXGasolineHelper* gas = HXGasolineHelper::sharedHelper()) gas->setGrumboOnFire(false);
            if (NewGrumbo* g = NewGrumbo::mainCharacter())
                if (g->particleEffect()) g->particleEffect()->stopAllSystems();
            enableContacts(false);
            delayToContact_ = -1;
            break;
        // The borders' contact setting is left as it was, so a doll just let go is not hit by the
        // ring until the delay ends and the free state turns contact on again.
        case kReleasing: delayToContact_ = kReleaseDelay; break;
        default: break;
    }
    gJellyState = s;
}

void HXJelly::handleBeginContact(b2Contact*) {
    if (objBody_) HXJellyHitSound(objBody_->GetLinearVelocity().Length());
}

void HXJelly::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold*) {
    b2Body* other = getCollidedBody(contact);
    const GameObjectData* d = HXBodyData(other);
    if (d && d->type == kGameObjectDataTypeCharacterPart && objBody_) {
        // Damping of 4000 all but stops the part: at 60 steps a second Box2D divides its speed by
        // about 68 in each step.
        if (gJellyState == kFree || gJellyState == kCapturing) other->SetLinearDamping(4000);
        auto* g = dynamic_cast<NewGrumbo*>(d->handler);
        if (g && other == g->body()) {
            const float relative = (objBody_->GetLinearVelocity() - other->GetLinearVelocity()).Length();
            // A free jelly refuses a trunk that arrives too fast and takes four fifths of its
            // speed instead: 150 becomes 30. A later step of the same contact can then measure
            // less than 120 and allow the capture.
            if (gJellyState == kFree && relative > kTooFastHit) {
                other->SetAwake(true);
                other->SetLinearVelocity(0.2f * other->GetLinearVelocity());
                isNeedCreateJoint_ = false;
            } else {
                isNeedCreateJoint_ = true;
            }
        }
    }
    // Box2D switches a contact back on at every step, so this has to be repeated in each pre-solve
    // call.
    contact->SetEnabled(false);  // the core only feels; it never pushes
}

bool HXJelly::queryTouchPoint(const b2Vec2& point) {
    if (!objBody_) return false;
    bool inside = false;
    for (b2Fixture* f = objBody_->GetFixtureList(); f && !inside; f = f->GetNext()) inside = f->TestPoint(point);
    if (!inside) return false;
    // The first finger on the core takes the core itself. While that is held, a further finger is
    // given the nearest ball that is not being dragged, and false is returned because the touch
    // has already been dealt with.
    if (!mj_) return true;
    HXJellyBorder* nearest = nullptr;
    float best = 0;
    for (const Ptr<HXJellyBorder>& b : boarders_) {
        if (b->mj() || !b->objBody()) continue;
        const float d = (b->objBody()->GetPosition() - point).Length();
        if (!nearest || d < best) {
            nearest = b.get();
            best = d;
        }
    }
    if (nearest)
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->attachObjectToTouch(nearest, nullptr);
    return false;
}

void HXJelly::attachToPoint(const b2Vec2& point) {
    if (mj_) return;
    mj_ = HXJellyDragJoint(objBody_, point);
    if (mj_) setDirectIsObjectTaken(true);
}

void HXJelly::moveAttachPointTo(const b2Vec2& point) {
    if (mj_) mj_->SetTarget(point);
}

void HXJelly::deattach() {
    HXJellyDropDragJoint(mj_);
    setDirectIsObjectTaken(false);
}

void HXJelly::controllerWillChangeTo(const std::string* name) {
    const auto& list = interactionControllers();
    // A null name is not in the list, so it removes the jelly too.
    if (name && std::find(list.begin(), list.end(), *name) != list.end()) return;
    // Removal can drop the cache's reference, so this one keeps the object alive until the call
    // returns.
    Ptr<HXJelly> self(this);
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
        if (registry->isRegistered(this)) registry->removeObjectAnimated(this, true);
}

// Stops the doll from keeping the contact handler's heavy damping after the jelly has gone.
void HXJelly::objectWillRemoveFromCache() { setGrumboDamping(0); }

void HXJelly::sayGoodByeToJoint(b2Joint* joint) {
    if (!joint) return;
    for (b2Joint*& w : weldJoints_)
        if (w == joint) w = nullptr;
    if (joint == mj_) mj_ = nullptr;
    // Dead joints are set to null instead of erased, so spring i still belongs to border i and the
    // size check in updateJoints still passes; the loops there skip the empty slots.
    for (b2DistanceJoint*& s : joints_)
        if (s == joint) s = nullptr;
    for (b2RevoluteJoint*& h : revolute_)
        if (h == joint) h = nullptr;
    for (const Ptr<HXJellyBorder>& b : boarders_) b->forgetJoint(joint);
}
