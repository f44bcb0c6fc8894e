/*
 * Hangs a string of lights from above the top of the world and shocks the doll when its plug
 * touches a body part. A static end and a dynamic plug are tied by a length-limiting joint, and a
 * verlet cable between them is drawn with bulbs placed along it. A contact only records a request;
 * update welds the plug on, then checks that the weld still exists, measures the pull, and either
 * tears the plug off or deals damage and pays money. The weld, the shock effect and the fast
 * blinking are switched together by the attach and detach methods.
 */
#include "packs/holidays/HXElectricGarland.h"

#include <algorithm>
#include <cmath>

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "core/b2Additions.h"
#include "damage/HXElectroShockEffect.h"
#include "engine/HXWorldGlobals.h"
#include "items/weapons/HXObjectsDump.h"
#include "packs/holidays/HXXmasTree.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXElectricGarland, HXGameObject);

namespace {
// A small, heavy circle that collides with all categories. Returns null without a world.
b2Body* makeEnd(b2BodyType type, const b2Vec2& at) {
    if (!HXWorld) return nullptr;
    b2BodyDef def;
    def.type = type;
    def.position = at;
    def.allowSleep = true;
    def.awake = true;
    def.gravityScale = 1;
    b2Body* b = HXWorld->CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = HXElectricGarland::kBodyRadius;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.friction = 1.0f;
    fd.restitution = 0.01f;
    fd.density = 10.0f;
    fd.isSensor = false;
    fd.filter.categoryBits = 1;
    fd.filter.maskBits = 0xFFFF;
    fd.filter.groupIndex = 0;
    b->CreateFixture(&fd);
    return b;
}
}  // namespace

// The fixed end hangs 0.5 m above the top. With top 20, ground 0 and y 12 the length is |20.5 -
// 12| = 8.5; it never exceeds the 20.5 down to the ground unless kMinLength is larger.
float HXElectricGarland::cableLength(float top, float ground, float y) {
    const float anchor = top + 0.5f;
    const float e = std::fabs(anchor - y), f = anchor - ground;
    return std::max(kMinLength, std::min(e, f));
}
// One point for each 2 m, within 5 to 10: 8.5 m gives 5, 15 m gives 8, 30 m gives 10.
unsigned HXElectricGarland::cablePoints(float length) {
    return std::clamp(static_cast<unsigned>(std::ceil(length / 2)), 5u, 10u);
}
// Three segments for each started metre plus 2, so 8.5 m gives 29. The bulbs use every third index
// up to 27, so changing this means changing updateBulbs too.
unsigned HXElectricGarland::cableSegments(float length) { return 3 * static_cast<unsigned>(std::ceil(length)) + 2; }

HXElectricGarland::~HXElectricGarland() {
    // Comes first, while the plug and its weld still exist, so that the doll's shock is switched
    // off.
    deattachGarlandBody();
    // The cable node may be held elsewhere, and must not call back into a garland being destroyed.
    if (verletNode_) verletNode_->setUpdateCallback({});
    bulbs_.clear();
    destroyBodyByProxy(&secondBody_);  // its record and the rope joint go with it
}

bool HXElectricGarland::initWithDictionaryPosition(const Dictionary*, const b2Vec2& p) {
    if (!init() || !HXWorld) return false;
    HXPublishLightsSection();
    HXAddRegisteredObjectsSection<HXElectricGarland>("garland", [](const HXElectricGarland& g) { return g.garlandState(); });
    const float H = HXWorldSize.y;
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    const float G = world ? world->groundHeight() : 0.0f;
    if (HXBatchNodeCache* cache = HXBatchNodeCache::sharedBatchNodeCache()) finish_ = cache->createSpriteWithFrame(kPlugFrame);
    if (finish_) {
        finish_->setAnchorPoint(Point(0.5f, 0.1f));
        addNode(finish_.get());
    }
    objBody_ = makeEnd(b2_staticBody, b2Vec2(p.x, H + 0.5f));
    secondBody_ = makeEnd(b2_dynamicBody, b2Vec2(p.x + 2 * Random::unit() - 1, H));
    auto* data = new GameObjectData(kGameObjectDataTypeObject, 0);
    data->setHandler(this);
    // The record names this garland as the plug's handler; the fixed end gets none here.
    HXSetBodyData(secondBody_, data);
    length_ = cableLength(H, G, p.y);
    b2RopeJointDef rope;
    rope.bodyA = objBody_;
    rope.bodyB = secondBody_;
    rope.localAnchorA.Set(0, 0);
    rope.localAnchorB.Set(0, 0);
    rope.maxLength = length_;
    rope.collideConnected = false;
    const b2DistanceJointDef d = b2DistanceJointDefFromRope(rope);
    ropeJoint_ = HXWorld->CreateJoint(&d);
    // A sideways push to a random side, so the garland starts out swinging.
    const float s = (3 + 2 * Random::unit()) * (Random::range(0, 1) ? 1.0f : -1.0f);
    if (secondBody_->GetType() == b2_dynamicBody) {
        secondBody_->SetAwake(true);
        secondBody_->ApplyLinearImpulseToCenter(b2Vec2(s, 0), true);
    }
    verletNode_ = HXVerletNode::verletNodeWithBodyAAndBodyBPointsCountSegmentsCountAndLengthFileName(
        objBody_, secondBody_, cablePoints(length_), cableSegments(length_), length_, kCableTexture);
    if (verletNode_) {
        // Captured weakly, so the callback neither keeps the garland alive nor reaches it once it
        // is gone.
        WeakPtr<HXElectricGarland> self(this);
        verletNode_->setUpdateCallback([self](HXVerletNode*) {
            if (HXElectricGarland* g = self.get()) g->updateBulbs();
        });
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(verletNode_.get(), kCableZ);
        addNode(verletNode_.get());
    } else {
        QKLog("HXElectricGarland: no cable \"%s\"; the lights hang on an unseen rope", kCableTexture);
    }
    HXRaiseLightGlowBatch();
    HXBatchNodeCache* cache = HXBatchNodeCache::sharedBatchNodeCache();
    QKSpriteBatchNode* glows = cache ? cache->getNodeForFrame(HXLightBulb::glowFrameName(2)) : nullptr;
    // One bulb for each started metre: 8.5 m gives 9.
    const unsigned n = static_cast<unsigned>(std::ceil(length_));
    for (unsigned i = 0; i < n; ++i) {
        Ptr<HXLightBulb> bulb = HXLightBulb::lightBulbWithRandomColorwithBatchNode(glows);
        // A bulb that can't be made leaves no gap, since updateBulbs places them by their index in
        // bulbs_.
        if (!bulb) continue;
        bulb->setIsOn(true);
        bulb->setSinMode(true);
        // The calm blinking, with the same values that setBulbsBlinking(false) restores after a
        // shock.
        bulb->setSinFrequency(0.2f);
        bulb->setSinMin(-1.0f);
        bulb->setSinMax(0.0f);
        bulbs_.push_back(bulb);
    }
    return true;
}

// Called by the cable node's update callback, so bulbs and plug picture follow the cable's shape.
void HXElectricGarland::updateBulbs() {
    if (!verletNode_) return;
    for (size_t i = 0; i < bulbs_.size(); ++i) {
        const unsigned k = 3 * static_cast<unsigned>(i + 1);
        bulbs_[i]->setPosition(verletNode_->pointAtIndex(k));
        // Neighbouring bulbs are turned to opposite sides of the cable.
        bulbs_[i]->setRotation(verletNode_->angleAtIndex(k) + (i % 2 == 0 ? 90.0f : -90.0f));
    }
    if (finish_) {
        finish_->setPosition(verletNode_->lastPoint());
        finish_->setRotation(verletNode_->lastAngle());
    }
}

// Box2D calls this in the middle of a step, when the world is locked and no joint can be made, so
// the touched part is only noted for the next update. With several contacts in a step the last one
// wins.
void HXElectricGarland::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    HXGameObject::handlePreSolveContactOldManifold(contact, oldManifold);
    if (!contact || !secondBody_) return;
    b2Body* a = contact->GetFixtureA()->GetBody();
    b2Body* b = contact->GetFixtureB()->GetBody();
    if (a != secondBody_ && b != secondBody_) return;
    b2Body* other = a == secondBody_ ? b : a;
    const GameObjectData* d = HXBodyData(other);
    if (!d || d->type != kGameObjectDataTypeCharacterPart) return;
    attachRequest_ = true;
    requestedGrumboBody_ = other;
    contact->SetEnabled(true);
}

// Box2D destroys a joint along with either of its bodies, which would leave weldJoint_ dangling.
// The search compares pointers through the plug's own joint list and never reads the weld itself,
// so it must come before any use of weldJoint_.
bool HXElectricGarland::weldIsLive() const {
    if (!weldJoint_ || !secondBody_) return false;
    for (const b2JointEdge* e = secondBody_->GetJointList(); e; e = e->next)
        if (e->joint == weldJoint_) return true;
    return false;
}

// Adds the sizes of the two forces, not their vectors: 30 on the rope and 20 on the weld make 50
// even if they pull opposite ways. Without a positive dt there is no rate to divide by and the
// result is 0.
float HXElectricGarland::tearForce(float dt) const {
    if (dt <= 0) return 0;
    const float inv = 1.0f / dt;
    float f = ropeJoint_ ? ropeJoint_->GetReactionForce(inv).Length() : 0.0f;
    if (weldIsLive()) f += weldJoint_->GetReactionForce(inv).Length();
    return f;
}

void HXElectricGarland::update(float dt) {
    // Holds the garland until the update ends, even if something called from here lets go of it.
    Ptr<HXElectricGarland> keep(this);
    if (secondBody_) {
        // A sleeping plug would stop swinging.
        secondBody_->SetAwake(true);
        secondBody_->SetEnabled(true);
    }
    if (attachRequest_) {
        b2Body* part = requestedGrumboBody_;
        // Cleared before use, so one contact leads to one attempt.
        attachRequest_ = false;
        requestedGrumboBody_ = nullptr;
        // The part may have gone since the contact (cut off, the doll removed).
        const GameObjectData* d = part ? HXBodyData(part) : nullptr;
        if (d && d->type == kGameObjectDataTypeCharacterPart) attachGarlandBodyToGrumboBody(secondBody_, part);
    }
    if (secondBodyAttached_ && !weldIsLive()) {
        // The part went and took the weld with it.
        weldJoint_ = nullptr;
        deattachGarlandBody();
    }
    if (secondBodyAttached_) {
        // Measured before any damage, so a garland that tears off this frame neither hurts nor
        // pays.
        lastTearForce_ = tearForce(dt);
        if (lastTearForce_ > kTearForce) {
            ++tears_;
            deattachGarlandBody();
        }
    }
    // Asked again because the tear above may have just detached the plug. Damage and money are
    // scaled by dt, so their total doesn't depend on the frame rate.
    if (secondBodyAttached_) {
        if (NewGrumbo* g = NewGrumbo::mainCharacter()) g->applyDamageFromElementCategory(kShockDamage * dt, "");
        HXGlobalStatistic::sharedStatistic()->addMoneyWithLevel(dt, gradeLevel_);
    }
    for (const auto& b : bulbs_) b->update(dt);
    HXGameObject::update(dt);
}

// A shock makes the blinking 15 times faster and raises its upper limit from 0 to 1.
void HXElectricGarland::setBulbsBlinking(bool shocking) {
    for (const auto& b : bulbs_) {
        b->setSinFrequency(shocking ? 3.0f : 0.2f);
        b->setSinMin(-1.0f);
        b->setSinMax(shocking ? 1.0f : 0.0f);
    }
}

void HXElectricGarland::attachGarlandBodyToGrumboBody(b2Body* plug, b2Body* part) {
    // One weld at a time, and none while the world is locked.
    if (secondBodyAttached_ || !plug || !part || !HXWorld || HXWorld->IsLocked()) return;
    const GameObjectData* d = HXBodyData(part);
    NewGrumbo* grumbo = d ? dynamic_cast<NewGrumbo*>(d->handler) : nullptr;
    b2WeldJointDef def;
    def.bodyA = part;
    def.bodyB = plug;
    // Both anchors are the plug's centre, and the reference angle is the present difference of
    // angles, so the weld holds the two as they touch, without a jerk.
    def.localAnchorA = part->GetLocalPoint(plug->GetWorldCenter());
    def.localAnchorB = plug->GetLocalPoint(plug->GetWorldCenter());
    def.referenceAngle = plug->GetAngle() - part->GetAngle();
    // Zero frequency and damping ask for a rigid weld instead of a springy one.
    b2SetFrequencyAndDampingRatio(def, 0, 0);
    def.collideConnected = false;
    weldJoint_ = HXWorld->CreateJoint(&def);
    secondBodyAttached_ = true;
    attachedGrumbo_ = grumbo;
    if (grumbo)
        if (HXElectroShockEffect* shock = grumbo->electroShock()) {
            // Each increase is paired with the decrease in deattachGarlandBody; the attached flag
            // keeps them balanced.
            shock->increaseRetainCountForChangeColorBone();
            shock->switchOn();
        }
    setBulbsBlinking(true);
}

// Does nothing when not attached, so the destructor and update may both call it.
void HXElectricGarland::deattachGarlandBody() {
    if (!secondBodyAttached_) return;
    // A weld that went with its part must not be destroyed twice.
    if (weldIsLive() && HXWorld) HXWorld->DestroyJoint(weldJoint_);
    weldJoint_ = nullptr;
    secondBodyAttached_ = false;
    // The doll may have been removed meanwhile; then there is no shock left to switch off.
    if (NewGrumbo* grumbo = attachedGrumbo_.get())
        if (HXElectroShockEffect* shock = grumbo->electroShock()) {
            shock->switchOff();
            shock->decreaseRetainCountForChangeColorBone();
        }
    attachedGrumbo_ = nullptr;
    setBulbsBlinking(false);
}

void HXElectricGarland::objectWillRemoveFromCache() {
    if (verletNode_) verletNode_->setUpdateCallback({});
    HXGameObject::objectWillRemoveFromCache();
}

nlohmann::json HXElectricGarland::garlandState() const {
    const b2Vec2 plug = secondBody_ ? secondBody_->GetPosition() : b2Vec2(0, 0);
    // Body A of the weld is the doll's part, as set when the weld was made. It is read only while
    // the weld is live; otherwise the index is reported as -1.
    const GameObjectData* part = secondBodyAttached_ && weldIsLive() ? HXBodyData(weldJoint_->GetBodyA()) : nullptr;
    NewGrumbo* g = attachedGrumbo_.get();
    const int partIndex = part && g ? g->getPartTypeForBodyPart(weldJoint_->GetBodyA()) : -1;
    return {{"length", length_},
            {"bulbs", bulbs_.size()},
            {"points", verletNode_ ? verletNode_->pointCount() : 0u},
            {"plug", {plug.x, plug.y}},
            {"attached", secondBodyAttached_},
            {"part", partIndex},
            {"tearForce", lastTearForce_},
            {"tearLimit", kTearForce},
            {"tears", tears_}};
}

nlohmann::json HXElectricGarland::lightsState() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& b : bulbs_) list.push_back(HXLightBulbState(*b));
    // Counts the bulbs switched on, whatever their blinking shows at the moment.
    size_t lit = 0;
    for (const auto& b : bulbs_) lit += b->isOn() ? 1 : 0;
    return {{"owner", "HXElectricGarland"}, {"itemID", getItemID()}, {"lit", lit}, {"bulbs", list}};
}
