/*
 * Runs a trap from its throw to its catch in two stages. Contact callbacks arrive in the middle of
 * a physics step, so handleBeginContact mostly records what happened in flags and in trappedBody_.
 * The next update acts on them in a fixed order: placement, going static, coming loose, tearing
 * off, welding the catch, closing the jaws. The weld pointer trapJoint_ is dropped through the
 * destruction listener when Box2D destroys the joint. Once isTrapSpring_ is set it stays set, so a
 * trap bites once.
 */
#include "items/gadgets/HXTrap.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "damage/HXFreezeEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"
#include "items/framework/HXExplosiveObject.h"
#include "items/framework/HXTrajectoryCache.h"
#include "items/traps/HXTrapJoints.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXTrap, HXGameObject);

namespace {
void publishBearTrapsSection() {
    // The constructor calls this for every trap, but a static local is initialised once, so the
    // section is added a single time. The inner lambda reads the registry afresh for each dump.
    static const bool published = [] {
        StateDump::addSection("bearTraps", [] {
            nlohmann::json traps = nlohmann::json::array();
            HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
            if (!registry) return traps;
            for (const Ptr<HXTrap>& t : registry->getObjectsKindOf<HXTrap>()) {
                nlohmann::json e;
                e["edge"] = HXTrap::edgeName(t->fixedTrapAngle());
                e["snapped"] = t->trapPositionChecked();
                e["state"] = t->trapJoint() ? "holding" : t->isTrapSpring() ? "sprung" : t->isArmed() ? "armed" : "flying";
                e["clips"] = t->clips();
                e["bites"] = t->bites();
                e["refusals"] = t->refusals();
                e["lastSound"] = t->lastSound();
                std::string holds;
                // trappedObject_ is already set at the bite, before the weld exists, so both are
                // required before a hold is reported.
                if (Object* o = t->trappedObject(); o && t->trapJoint()) {
                    if (auto* g = dynamic_cast<NewGrumbo*>(o))
                        holds = "character:" + g->getSymbolicNameForPart(t->trapJoint()->GetBodyB());
                    else
                        holds = o->className();
                }
                e["holds"] = holds;
                e["pull"] = t->jointPull();
                if (b2Body* b = t->objBody()) {
                    e["position"] = {b->GetPosition().x, b->GetPosition().y};
                    e["angle"] = b->GetAngle();
                    e["static"] = b->GetType() == b2_staticBody;
                }
                traps.push_back(e);
            }
            return traps;
        });
        return true;
    }();
    (void)published;
}
}  // namespace

bool HXTrap::isRefusedKind(int kind) {
    return std::find(kRefusedKinds.begin(), kRefusedKinds.end(), kind) != kRefusedKinds.end();
}

// The angles turn the up axis into the room: on the right wall pi/2 gives (-1, 0). An unknown code
// returns false and leaves out untouched.
bool HXTrap::snapForEdge(int edge, Snap& out) {
    const float W = HXWorldSize.x, H = HXWorldSize.y;
    switch (edge) {
        case kEdgeFloor: out = {false, kFloorY, 0}; return true;
        case kEdgeRight: out = {true, W - kEdgeInset, b2_pi / 2}; return true;
        case kEdgeLeft: out = {true, kEdgeInset, 3 * b2_pi / 2}; return true;
        case kEdgeCeiling: out = {false, H - kEdgeInset, b2_pi}; return true;
        default: return false;
    }
}

int HXTrap::edgeCodeForName(const char* name) {
    if (!name) return kEdgeNone;
    const std::string n = name;
    if (n == "bottomEdge") return kEdgeFloor;
    if (n == "rightEdge") return kEdgeRight;
    if (n == "topEdge") return kEdgeCeiling;
    if (n == "leftEdge") return kEdgeLeft;
    return kEdgeNone;
}

const char* HXTrap::edgeName(int edge) {
    switch (edge) {
        case kEdgeFloor: return "floor";
        case kEdgeRight: return "rightWall";
        case kEdgeCeiling: return "ceiling";
        case kEdgeLeft: return "leftWall";
        default: return "none";
    }
}

// Solves (-sin a, cos a) = n for a. For n = (1, 0) this is atan2(-1, 0) = -pi/2, whose up axis is
// (1, 0) again.
float HXTrap::angleForUpAxis(const b2Vec2& n) { return std::atan2(-n.x, n.y); }

HXTrap::HXTrap() { publishBearTrapsSection(); }

HXTrap::~HXTrap() {
    // Unregistering comes first: destroying the body below also destroys its joints, and the world
    // would otherwise report them to a trap that is being destroyed.
    if (HXPhysicsWorld* world = listenedWorld_.get()) world->removeDestructionListener(this);
    // A held object of the registry is free to be taken again.
    if (trapJoint_ && HXTrapJoints::isLive(trapJoint_))
        if (auto* held = dynamic_cast<HXGameObject*>(trappedObject_.get())) held->setDirectIsObjectTaken(false);
    stopAiming();
    if (trapSprite_) {
        trapSprite_->removeParts();
        trapSprite_->removeFromParentWithCleanup();
    }
    destroyObjBody();
}

bool HXTrap::init() {
    if (!HXGameObject::init()) return false;
    if (HXTrajectoryCache* cache = HXTrajectoryCache::sharedCache()) trajectoryDrawer_ = cache->getTrajectoryDrawer();
    trapMass_ = qkContentScaleFactor() == 1.0f ? 1.0f : 0.55f;
    setObjectDefinitionName(kItemID);
    return true;
}

void HXTrap::stopAiming() {
    if (trajectoryDrawer_) trajectoryDrawer_->stopDrawing();
    trajectoryDrawer_ = nullptr;
}

bool HXTrap::initWithTrapBodyPosition(Point p) {
    // Fails without a world, and on a second call, so a trap never gets two bodies.
    if (!HXWorld || objBody_) return false;
    const float r = HXPTMRatio;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(p.x / r, p.y / r);
    def.angle = 0;
    def.linearVelocity.Set(0, 1);
    def.linearDamping = 0;
    def.angularDamping = 0;
    def.allowSleep = false;
    def.awake = true;
    def.gravityScale = 1;
    objBody_ = HXWorld->CreateBody(&def);
    addJawsFixture(kOpenHalfWidth, kOpenHalfHeight, b2Vec2(0, 0), kOpenFriction);

    trapSprite_ = make<HXTrapSprite>();
    trapSprite_->initWithPos(Point(objBody_->GetPosition().x * r, objBody_->GetPosition().y * r));
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(trapSprite_.get(), kSpriteZ);
    addNode(trapSprite_.get());

    auto* data = new GameObjectData(kGameObjectDataTypeObject, kKind);
    // Contacts of other objects reach this trap through the handler in its body data, just as
    // handleBeginContact does with theirs.
    data->sprite = trapSprite_.get();
    data->setHandler(this);
    HXSetBodyData(objBody_, data);
    if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) {
        // Listening is what clears trapJoint_ when the held body is destroyed. The world is
        // remembered so that the destructor can unregister from the same one.
        world->addDestructionListener(this);
        listenedWorld_ = world;
    }
    return true;
}

bool HXTrap::isArmed() const { return objBody_ && objBody_->GetType() == b2_staticBody && !isTrapSpring_; }

float HXTrap::jointPull() const {
    // With a factor of 1 Box2D returns the weld's impulse of the last step unscaled. kTearForce is
    // compared with that number, so passing the real inverse step would change when traps tear
    // off.
    return trapJoint_ ? trapJoint_->GetReactionForce(1.0f).Length() : 0.0f;
}

void HXTrap::playSound(const char* name, float window) {
    lastSound_ = name;
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) {
        if (window > 0) audio->playSingleSoundWithDelay(name, window);
        else audio->playSingleSound(name);
    }
}

// The Box2D world is locked here: body types, transforms, fixtures and joints must not be changed.
// Such work is left to update through the flags; only damage, pay, sounds and the ray cast happen
// at once.
void HXTrap::handleBeginContact(b2Contact* contact) {
    if (!contact || !objBody_) return;
    b2Fixture* otherFixture = getCollidedFixture(contact);
    if (!otherFixture) return;
    b2Body* other = otherFixture->GetBody();
    const GameObjectData* u = HXBodyData(other);
    if (!u) return;
    // 1. A world edge: the trap will lie flat against it.
    if (!u->handler && u->type == kGameObjectDataTypeGround) {
        // Ground without a known edge name still makes the trap static, but where it is and at its
        // present angle. When several edges are touched before the next update, the last named one
        // decides the snap.
        needToSetStatic_ = true;
        if (const EdgeFixtureData* edge = HXEdgeData(otherFixture)) {
            const int code = edgeCodeForName(edge->name);
            if (code != kEdgeNone) fixedTrapAngle_ = code;
        }
    }
    // 2. A sprung trap only listens for a hard hit that knocks it off its wall.
    if (isTrapSpring_) {
        if (objBody_->GetType() == b2_staticBody && other->GetLinearVelocity().Length() > kKnockLooseSpeed)
            needToSetDynamic_ = true;
        return;
    }
    // 3. The spring.
    if (u->type != kGameObjectDataTypeObject && u->type != kGameObjectDataTypeCharacterPart) return;
    // Traps do not spring each other, and the check comes before any sound or damage, so such a
    // touch has no effect.
    if (u->kind == kUmbrellaKind || u->kind == kKind) return;
    if (u->type == kGameObjectDataTypeCharacterPart) {
        if (HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic())
            statistic->addMoneyWithLevelAtPosition(kBiteMoney, 0, other->GetWorldCenter());
        if (auto* g = dynamic_cast<NewGrumbo*>(u->handler)) g->applyDamageFromElementCategory(kBiteDamage, kHXDamageCategoryColdWeapons);
        ++bites_;
        playSound(kBiteSound);
    } else {
        playSound(kEmptySound);
    }
    // Which way it faces what it bit: a ray along its flight and a tenth of the gravity.
    const b2Vec2 c = objBody_->GetWorldCenter();
    const b2Vec2 g = objBody_->GetWorld()->GetGravity();
    // The ray reaches one second of flight ahead: velocity (10, 0) and gravity (0, -10) give an
    // end point of c + (10, -1).
    const b2Vec2 to = c + objBody_->GetLinearVelocity() + 0.1f * g;
    // Box2D asserts on a ray of zero length, which a trap at rest in a world without gravity would
    // produce.
    if ((to - c).LengthSquared() > 0) {
        TrapQueryCallback query;
        objBody_->GetWorld()->RayCast(&query, c, to);
        if (query.m_fixture) {
            isNeedRotate_ = true;
            normale_ = query.m_normal;
        }
    }
    // Set inside the callback, so further contacts in the same step take the early return above
    // and cannot bite again.
    isTrapSpring_ = true;
    needToCloseTrap_ = true;
    if (auto* bomb = dynamic_cast<HXExplosiveObject*>(u->handler)) {
        if (bomb->shouldExplodeFromItem(kItemID)) bomb->explodeRequest();
        // An explosive never reaches the lines below, so trappedBody_ stays null and the jaws
        // close on nothing, even when the bomb declines to explode.
        return;
    }
    // A plain pointer, meant to last only until the next update, where the catch uses and clears
    // it. The handler is held weakly and stays for as long as the weld does.
    trappedBody_ = other;
    trappedObject_ = u->handler;
}

void HXTrap::rotateTrap() {
    isNeedRotate_ = false;
    // The hit normal points from the bitten surface back towards the trap, so its opposite points
    // into the catch. Flying right into a wall-like side gives (-1, 0), turned to (1, 0), and the
    // body angle becomes -pi/2.
    normale_ = -normale_;
    if (!objBody_ || normale_.LengthSquared() == 0) return;
    const b2Vec2 n = normale_;
    objBody_->SetTransform(objBody_->GetPosition(), angleForUpAxis(n));
}

void HXTrap::update(float) {
    if (!objBody_) return;
    // Removal from the registry may drop the last other reference while this method is still
    // running.
    Ptr<HXTrap> keep(this);
    // 1. Placement.
    if (fixedTrapAngle_ == kEdgeNone) {
        // Only a trap that has met no named edge turns towards its catch; otherwise the edge's
        // angle wins.
        if (isNeedRotate_) rotateTrap();
    } else if (!trapPositionChecked_) {
        // The snap happens once. A trap knocked loose later is not pulled back to its edge.
        trapPositionChecked_ = true;
        Snap s;
        if (snapForEdge(fixedTrapAngle_, s)) {
            b2Vec2 p = objBody_->GetPosition();
            (s.setsX ? p.x : p.y) = s.coordinate;
            objBody_->SetTransform(p, s.angle);
        }
    }
    // 2. Armed against the edge, unless something sprang it first.
    if (needToSetStatic_ && !isTrapSpring_) {
        playSound(kClipSound, kClipSoundWindow);
        ++clips_;
        // If the trap was sprung before this step the flag stays set, but it no longer matters
        // because isTrapSpring_ never returns to false.
        needToSetStatic_ = false;
        objBody_->SetType(b2_staticBody);
    }
    // 3. Knocked loose.
    if (needToSetDynamic_) {
        objBody_->SetType(b2_dynamicBody);
        objBody_->SetAwake(true);
        needToSetDynamic_ = false;
    }
    // 4. Torn off its wall by what it holds.
    if (isTrapSpring_ && trapJoint_ && objBody_->GetType() == b2_staticBody && jointPull() > kTearForce) {
        if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) {
            registry->removeObjectAnimated(this, false);
            // Nothing after the removal may touch the trap's body or start a new catch.
            return;
        }
    }
    // 5. The catch.
    if (trappedBody_) catchTrappedBody();
    // 6. The jaws close.
    if (needToCloseTrap_) closeTrap();
}

// Must run before closeTrap: the placement and the weld's anchor use the trap's centre of mass,
// which closing moves 1.4 m along the up axis.
void HXTrap::catchTrappedBody() {
    b2Body* body = trappedBody_;
    const GameObjectData* u = HXBodyData(body);
    const bool isPart = u && u->type == kGameObjectDataTypeCharacterPart;
    // Refused are a body without data, a listed kind, and kind 0 unless it is a part of the doll.
    // The trap comes off its wall, and its jaws still close afterwards in the same update.
    if (!u || isRefusedKind(u->kind) || (u->kind == 0 && !isPart)) {
        objBody_->SetType(b2_dynamicBody);
        objBody_->SetAwake(true);
        trappedBody_ = nullptr;
        trappedObject_ = nullptr;
        ++refusals_;
        return;
    }
    if (auto* g = dynamic_cast<NewGrumbo*>(u->handler)) {
        // A doll's part is cleared of its particles and thawed at once, before it is moved or
        // welded.
        g->cleanGrumboPartFromParticlesAnimated(body, true);
        if (HXFreezeEffect* freeze = g->existingFreezeEffect(); freeze && freeze->isPartFrozen(g->getPartTypeForBodyPart(body)))
            freeze->removeEffectFromPartWithDuration(body, 0);
    }
    // One trap holds a body at a time: the one holding it goes.
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
        for (const Ptr<HXTrap>& other : registry->getObjectsKindOf<HXTrap>())
            if (other.get() != this && other->trapJoint_ && HXTrapJoints::isLive(other->trapJoint_) &&
                other->trapJoint_->GetBodyB() == body)
                registry->removeObjectAnimated(other.get(), false);
    // Marks the object as held; the destructor clears the mark if the weld is still live then.
    if (auto* object = dynamic_cast<HXGameObject*>(u->handler)) object->setDirectIsObjectTaken(true);
    // Into the jaws: a loose body goes to the trap, a fixed one or a part of the doll takes the trap.
    float D = 0;
    if (const b2Fixture* f = body->GetFixtureList()) {
        const b2AABB box = f->GetAABB(0);
        // D is the diagonal of the box around one fixture: a 3 by 4 m box gives 5, so the centres
        // end up 2.5 m apart. A body without fixtures leaves D at 0 and the centres coincide.
        D = (box.upperBound - box.lowerBound).Length();
    }
    const float a = objBody_->GetAngle();
    const b2Vec2 up(-std::sin(a), std::cos(a));
    if (body->GetType() != b2_staticBody && !isPart) {
        body->SetTransform(objBody_->GetWorldCenter() + 0.5f * D * up, body->GetAngle());
    } else {
        // SetTransform places the body's origin, not its centre of mass. Subtracting this offset
        // makes the trap's centre of mass land half of D below the catch along the up axis.
        const b2Vec2 centre = objBody_->GetWorldCenter() - objBody_->GetPosition();
        objBody_->SetTransform(body->GetWorldCenter() - 0.5f * D * up - centre, a);
    }
    placeSpriteOnBody();
    b2WeldJointDef weld;
    // Initialize takes the anchors and the relative angle from the current transforms, so both
    // bodies must already be in their final places.
    weld.Initialize(objBody_, body, objBody_->GetWorldCenter());
    // A frequency of 0 makes the weld rigid instead of springy.
    b2SetFrequencyAndDampingRatio(weld, 0, 0);
    // The catch may overlap the jaws, so contact between the two is switched off; otherwise they
    // would be pushed apart against the weld.
    weld.collideConnected = false;
    // The joint keeps a pointer to a member of this trap, so the label is valid only while the
    // trap exists.
    b2SetUserData(weld, &jointLabel_);
    trapJoint_ = static_cast<b2WeldJoint*>(HXTrapJoints::create(weld));
    // Clearing the body keeps the next update from catching again; trappedObject_ stays for the
    // dump and the destructor.
    trappedBody_ = nullptr;
}

void HXTrap::placeSpriteOnBody() {
    if (!trapSprite_ || !objBody_) return;
    const float r = HXPTMRatio;
    trapSprite_->setPosition(Point(objBody_->GetPosition().x * r, objBody_->GetPosition().y * r));
    // Body angles are radians and the sprite takes degrees turning the other way: pi/2 becomes
    // -90.
    trapSprite_->setRotation(-objBody_->GetAngle() * 180.0f / b2_pi);
    trapSprite_->update(0);
}

void HXTrap::closeTrap() {
    needToCloseTrap_ = false;
    if (trapSprite_) trapSprite_->closeTrapForObjectSize(3);
    // The trap has one fixture at a time, so the head of the list is the open box. Its replacement
    // is lifted by its own half height and stands from 0 to 2.8 m along the up axis, with its foot
    // at the body's origin.
    if (b2Fixture* open = objBody_->GetFixtureList()) objBody_->DestroyFixture(open);
    addJawsFixture(kClosedHalfWidth, kClosedHalfHeight, b2Vec2(0, kClosedHalfHeight), kClosedFriction);
}

void HXTrap::addJawsFixture(float halfWidth, float halfHeight, const b2Vec2& centre, float friction) {
    // The shape can live on the stack because Box2D clones it. The body's mass follows from area
    // and density: open jaws weigh 2.6 × 0.5 × 10.5 = 13.65 kg, closed ones 0.6 × 2.8 × 10.5 =
    // 17.64 kg.
    b2PolygonShape box;
    box.SetAsBox(halfWidth, halfHeight, centre, 0);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.density = kDensity;
    fd.friction = friction;
    fd.restitution = 0;
    fd.filter.categoryBits = 1;
    fd.filter.maskBits = 0xFFFF;
    fd.filter.groupIndex = 0;
    objBody_->CreateFixture(&fd);
}

void HXTrap::sayGoodByeToJoint(b2Joint* joint) {
    // The listener hears of other joints in the world too. Box2D is already destroying this one,
    // so the pointer is only compared and forgotten, never destroyed here.
    if (joint != trapJoint_) return;
    // The held body went (its object was removed): the weld is gone with it.
    trapJoint_ = nullptr;
    trappedObject_ = nullptr;
}

void HXTrap::objectWillRemoveFromCache() {
    // Other references may keep the trap alive after it leaves the registry; stopping the sprite's
    // updates and the trap's own selectors keeps both from running on.
    if (trapSprite_) trapSprite_->unscheduleUpdate();
    NSObjectScheduling::unscheduleAllSelectors(this);
}
