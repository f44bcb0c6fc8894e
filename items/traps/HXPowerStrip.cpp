/*
 * Builds a three-body chain (strip, link and plug) joined by two hinges, and makes the strip
 * electric once it is broken and stuck. The player's pull acts on the plug while sticking is done
 * by the strip's own body. shouldClingTo() lets a broken strip stick, objectDidClungTo() then
 * turns the shock on, and letting go, losing the weld or removal turns it off through
 * setProducingElectroShock(). update() redraws the wire from the bodies' current positions and
 * checks that the weld still exists.
 */
#include "items/traps/HXPowerStrip.h"

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGameLayer.h"
#include "core/HXParticleSystemsCache.h"
#include "core/HXPhysicsWorld.h"
#include "damage/HXElectroShockEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "items/framework/HXStrokeNode.h"
#include "items/traps/HXElectricTraps.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXPowerStrip, HXSimpleObject);

namespace {
constexpr float kCable = 7.0f;
// A third of the 7 m cable, which puts the first hinge that far from the strip's centre.
constexpr float kLinkOffset = 2.3331f;
constexpr int kWireZ = 750;
}  // namespace

HXPowerStrip::~HXPowerStrip() {
    decling();
    // The character's shock must not outlast the strip that caused it. If it is already off, this
    // call does nothing.
    setProducingElectroShock(false);
    if (sparkler_) sparkler_->removeFromParentAndCleanup(true);
    sparkler_ = nullptr;
    // Box2D destroys the hinges along with the bodies they join, so they need no separate cleanup.
    destroyBodyByProxy(&touchBody_);
    destroyBodyByProxy(&connectBody_);
}

// Makes one small round weight of the cable, about 25 kg (pi x 0.4 squared x 50). Returns null
// without a physics world or when the body cannot be made; the sprite may be null, as it is for
// the link.
b2Body* HXPowerStrip::makeCableBody(const b2Vec2& at, QKNode* sprite) {
    HXPhysicsWorld* physics = HXElectricTraps::physics();
    if (!physics) return nullptr;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = at;
    def.linearDamping = 1.0f;
    def.angularDamping = 0;
    def.allowSleep = true;
    def.gravityScale = 1;
    b2Body* body = physics->createBody(def);
    if (!body) return nullptr;
    b2CircleShape circle;
    circle.m_radius = 0.4f;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = 50;
    fd.friction = 0.5f;
    fd.restitution = 0.2f;
    physics->createFixture(body, fd);
    auto* data = new GameObjectData(kGameObjectDataTypeObject, 0);
    data->sprite = sprite;
    data->setHandler(this);
    HXSetBodyData(body, data);
    return body;
}

bool HXPowerStrip::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    // The given position is where the plug goes; the strip starts a full cable length to its left.
    const b2Vec2 stripAt(position.x - kCable, position.y);
    if (!HXBreakableObject::initWithDictionaryPosition(dict, stripAt)) return false;
    if (!objBody_) return false;
    if (GameObjectData* data = HXBodyData(objBody_)) data->kind = kKind;
    setClingToGroundEnable(dict && dict->boolValueForKeyDefaultValue("ClingToGround", false));
    if (frames_.size() < 2)
        QKLog("HXPowerStrip: definition %s has no break frames; the strip never sticks", objectDefinitionName().c_str());

    if (HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache()) {
        plugSprite_ = batches->createSpriteWithFrame("GarlandEnd.png");
        if (plugSprite_) addNode(plugSprite_.get());
    }
    touchBody_ = makeCableBody(position, plugSprite_.get());
    // Two thirds of the way from strip to plug. For a position of (20, 10) the strip is at x 13,
    // the first hinge at 15.33, the link at 17.67 and the plug at 20.
    const b2Vec2 linkAt = 0.33333f * (2.0f * position + stripAt);
    connectBody_ = makeCableBody(linkAt, nullptr);
    HXPhysicsWorld* physics = HXElectricTraps::physics();
    // A body already made stays in its member, so the destructor still removes it after this
    // failure.
    if (!touchBody_ || !connectBody_ || !physics) return false;
    b2RevoluteJointDef a;
    a.Initialize(objBody_, connectBody_, objBody_->GetPosition() + b2Vec2(kLinkOffset, 0));
    // Each hinge turns at most 90 degrees either way from the straight starting pose, so the cable
    // cannot fold flat back on itself at a joint.
    a.enableLimit = true;
    a.lowerAngle = -b2_pi / 2;
    a.upperAngle = b2_pi / 2;
    physics->createJoint(a);
    b2RevoluteJointDef b;
    b.Initialize(connectBody_, touchBody_, connectBody_->GetPosition());
    b.enableLimit = true;
    b.lowerAngle = -b2_pi / 2;
    b.upperAngle = b2_pi / 2;
    physics->createJoint(b);
    // These are addresses of the members, not of the bodies, so they follow any later change of
    // the pointers. Dragging uses the plug, sticking uses the strip.
    touchProxy_ = &touchBody_;
    clingProxy_ = &objBody_;

    bezier_ = HXStrokeNode::strokeNodeWithTextureNameAndSegmentsCount("GarlandWireFragment.png", 20);
    if (bezier_) {
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(bezier_.get(), kWireZ);
        addNode(bezier_.get());
    }
    sparkler_ = HXParticleSystemsCache::systemWithFile("Sparkler_blue.plist");
    // With no steady emission, sparks appear only in the bursts that emitSparksAt() asks for.
    if (sparkler_) sparkler_->setEmissionRate(0);

    // The counter is shared by all strips, so each gets its own dump name: powerStrip1,
    // powerStrip2 and so on.
    static unsigned made = 0;
    dump_ = StateDumpEntry("traps", "powerStrip" + std::to_string(++made), [this] {
        nlohmann::json j;
        j["frame"] = currentFrame();
        j["frames"] = frames_.size();
        j["broken"] = isBroken();
        j["stuck"] = HXElectricTraps::isLiveJoint(clingJoint());
        j["stuckTo"] = nullptr;
        if (HXElectricTraps::isLiveJoint(clingJoint())) {
            // Body A of the weld is the thing the strip stuck to and body B is the strip's side,
            // which is why sparks are placed at anchor B.
            b2Body* other = clingJoint()->GetBodyA();
            GameObjectData* d = HXBodyData(other);
            NewGrumbo* g = NewGrumbo::grumboForPart(other);
            j["stuckTo"] = g ? nlohmann::json(g->getSymbolicNameForPart(other))
                             : nlohmann::json(d && d->type == kGameObjectDataTypeGround ? "ground" : "object");
        }
        j["shocking"] = producingElectroShock_;
        j["clings"] = clings_;
        j["sparks"] = sparks_;
        if (touchBody_) j["plug"] = {touchBody_->GetPosition().x, touchBody_->GetPosition().y};
        return j;
    });
    return true;
}

// With 4 frames the strip is broken from frame 3 on. A definition with a single frame would count
// as broken at once, so at least two are required.
bool HXPowerStrip::isBroken() const { return frames_.size() >= 2 && currentFrame() + 1 >= frames_.size(); }

void HXPowerStrip::emitSparksAt(const b2Vec2& m, unsigned count) {
    if (!sparkler_) return;
    sparkler_->setPosition(Point(m.x * HXPTMRatio, m.y * HXPTMRatio));
    sparkler_->emitParticles(count);
    sparks_ += count;
}

void HXPowerStrip::update(float dt) {
    Ptr<HXPowerStrip> keep(this);
    if (bezier_ && objBody_ && connectBody_ && touchBody_) {
        // Four control points in screen points: strip, first hinge, link, plug. The hinge offset
        // turns with the strip, so the wire leaves along the strip's own axis: turned 90 degrees
        // at (13, 10), its second point is (13, 12.33).
        cppArray<b2Vec2> points(4);
        const b2Vec2 start = objBody_->GetPosition();
        points.append(HXPTMRatio * start);
        points.append(HXPTMRatio * (start + b2Mul(b2Rot(objBody_->GetAngle()), b2Vec2(kLinkOffset, 0))));
        points.append(HXPTMRatio * connectBody_->GetPosition());
        points.append(HXPTMRatio * touchBody_->GetPosition());
        bezier_->updateVerticesBezier(points);
    }
    if (b2WeldJoint* weld = clingJoint()) {
        if (!HXElectricTraps::isLiveJoint(weld)) {
            // The body it stuck to has gone, and the weld with it.
            clingJoint_ = nullptr;
            setProducingElectroShock(false);
        } else if (Random::next32() % 100 < 2) {
            // A 2 in 100 chance per update of 1 to 5 sparks, which at 60 updates a second is a
            // little over one burst a second.
            emitSparksAt(weld->GetAnchorB(), Random::next32() % 5 + 1);
        }
    }
    HXBreakableObject::update(dt);
}

bool HXPowerStrip::shouldClingTo(b2Body*) { return isBroken(); }

void HXPowerStrip::objectDidClungTo(b2Body*) {
    ++clings_;
    setProducingElectroShock(true);
    if (b2WeldJoint* weld = clingJoint()) emitSparksAt(weld->GetAnchorB(), 20);
}

void HXPowerStrip::objectDidDeclungFrom(b2Body*) { setProducingElectroShock(false); }

void HXPowerStrip::setProducingElectroShock(bool on) {
    // Only a change reaches the character, so the several places that turn the shock off can all
    // call this without sending switchOff() twice.
    if (on == producingElectroShock_) return;
    producingElectroShock_ = on;
    NewGrumbo* g = HXElectricTraps::grumbo();
    HXElectroShockEffect* shock = g ? g->electroShock() : nullptr;
    if (!shock) return;
    if (on) shock->switchOn();
    else shock->switchOff();
}

void HXPowerStrip::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    b2Body* other = getCollidedBody(contact);
    // While the player holds the strip it passes through the ground, so it cannot snag; once let
    // go it rests on the ground again.
    if (GameObjectData* d = HXBodyData(other); d && d->type == kGameObjectDataTypeGround)
        contact->SetEnabled(!isObjectTaken());
    HXBreakableObject::handlePreSolveContactOldManifold(contact, oldManifold);
}

void HXPowerStrip::attachToPoint(const b2Vec2& point) {
    HXBreakableObject::attachToPoint(point);
    // The limit grows with the strip's mass and is set very high, so the heavy strip trailing
    // behind does not hold the plug back from the finger.
    if (mouseJoint_ && objBody_) mouseJoint_->SetMaxForce(3e12f * objBody_->GetMass());
}

void HXPowerStrip::waterWasCollideAtPos(Point p) {
    // The point is turned into metres because emitSparksAt() multiplies by the same ratio again.
    if (isBroken()) emitSparksAt(b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio), 1);
}

void HXPowerStrip::objectWillRemoveFromCache() {
    // Timers and the player's hold are ended first, so neither acts on a strip that has left the
    // game. The shock is turned off here too, since a remaining reference can delay the
    // destructor.
    NSObjectScheduling::unscheduleAllSelectors(this);
    deattach();
    setProducingElectroShock(false);
    HXBreakableObject::objectWillRemoveFromCache();
}
