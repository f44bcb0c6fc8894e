/*
 * Builds the two bodies and the drawn lines of a finger-held line, welds the flung body into a
 * part of the doll, and keeps the fingers' mouse joints. A line type creates its bodies with
 * makeBody, links them with a rope joint and addLine, then catches a part by moveFlungOntoPart
 * followed by weldToPart. Box2D destroys a joint along with either of its bodies, so a stored
 * joint pointer counts only while its owner lives: weld_ is checked through weldIsLive, a finger's
 * joint through its weak line.
 */
#include "items/gadgets/HXFingerLine.h"

#include <cmath>

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "core/b2Additions.h"
#include "engine/HXWorldGlobals.h"
#include "platform/Clock.h"
#include "platform/Log.h"

// Breaks the weld while flung_ still exists, since weldIsLive walks that body's joint list.
// Destroying flung_ takes the rope joint with it; the holder body is not destroyed here.
HXFingerLine::~HXFingerLine() {
    breakWeld();
    // The lines follow the bodies: they go first.
    removeAllNodes();
    lines_.clear();
    line_ = nullptr;
    if (flung_ && isLiveBody(flung_)) destroyBody(flung_);
    flung_ = nullptr;
}

float HXFingerLine::aimAngle(float dx, float dy) {
    // atan(dy/dx) is undefined for a finger right on the trunk: aim straight down then.
    const float base = (dx == 0 && dy == 0) ? 0.0f : std::atan(dy / dx);
    // atan covers only half a turn, so the sign of dx picks the other half. (1, 0) gives 3π/2,
    // which turns +y to the right; (-1, 0) gives π/2, to the left; (0, 5) gives π/2 + 3π/2, a full
    // turn, so straight up.
    return base + (dx < 0 ? b2_pi / 2 : 3 * b2_pi / 2);
}

// Looks for the stored pointer among the flung body's present joints without dereferencing it,
// because a weld that went with the doll's part leaves weld_ dangling.
bool HXFingerLine::weldIsLive() const {
    if (!weld_ || !flung_) return false;
    for (const b2JointEdge* e = flung_->GetJointList(); e; e = e->next)
        if (e->joint == weld_) return true;
    return false;
}

b2Vec2 HXFingerLine::trunkOffsetFrom(Point t) {
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    NewGrumbo* g = registry ? registry->getClosestCharaterToLocation(b2Vec2(t.x / HXPTMRatio, t.y / HXPTMRatio)) : nullptr;
    if (!g || !g->body()) return b2Vec2(0, 0);
    return HXPTMRatio * g->body()->GetPosition() - b2Vec2(t.x, t.y);
}

// At inverse step 1 Box2D returns the last step's impulse, so at 60 steps a second the figure is a
// sixtieth of the force in newtons. Bands given to inBand must use the same measure.
float HXFingerLine::weldPull() const { return weldIsLive() ? weld_->GetReactionForce(1.0f).Length() : 0.0f; }

HXPhysicsWorld* HXFingerLine::physics() { return HXWorld ? HXPhysicsWorld::owning(HXWorld) : nullptr; }

void HXFingerLine::destroyJointNow(b2Joint* joint) {
    if (!joint) return;
    if (HXPhysicsWorld* w = physics()) w->destroyJoint(joint);
    else if (HXWorld) HXWorld->DestroyJoint(joint);
}

NewGrumbo* HXFingerLine::grumboOfPart(b2Body* part) {
    GameObjectData* d = part ? HXBodyData(part) : nullptr;
    if (!d || d->type != kGameObjectDataTypeCharacterPart) return nullptr;
    if (auto* g = dynamic_cast<NewGrumbo*>(d->handler)) return g;
    return NewGrumbo::grumboForPart(part);
}

bool HXFingerLine::isCharacterPart(b2Body* body) {
    GameObjectData* d = body ? HXBodyData(body) : nullptr;
    return d && d->type == kGameObjectDataTypeCharacterPart;
}

double HXFingerLine::clockNow() {
    double t = 0;
    return Clock::shared().now(t) ? t : 0;
}

void HXFingerLine::dumpInto(nlohmann::json& j) const {
    j["class"] = className();
    j["item"] = getItemID();
    b2Body* part = weldedPart();
    NewGrumbo* g = grumboOfPart(part);
    j["part"] = g ? nlohmann::json(g->getSymbolicNameForPart(part)) : nlohmann::json(nullptr);
    j["weld"] = part != nullptr;
    j["label"] = label_.name;
    j["pull"] = weldPull();
    if (objBody_) j["holder"] = {objBody_->GetPosition().x, objBody_->GetPosition().y};
    if (flung_) {
        j["flung"] = {flung_->GetPosition().x, flung_->GetPosition().y};
        j["flungSpeed"] = flung_->GetLinearVelocity().Length();
    }
}

void HXFingerLine::removeFromRegistry(bool animated) {
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    if (registry && registry->isRegistered(this)) registry->removeObjectAnimated(this, animated);
}

b2Fixture* HXFingerLine::addBox(b2Body* body, b2Vec2 half, b2Vec2 centre, float density, uint16_t mask,
                                int16_t group) {
    b2PolygonShape box;
    box.SetAsBox(half.x, half.y, centre, 0);
    box.m_radius = 0.01f;
    b2FixtureDef fd;
    fd.shape = &box;
    fd.density = density;
    fd.friction = 10;
    fd.restitution = 0;
    fd.filter.categoryBits = 1;
    fd.filter.maskBits = mask;
    fd.filter.groupIndex = group;
    return body->CreateFixture(&fd);
}

// Call it outside the physics step, as Box2D creates no bodies while the world is locked.
b2Body* HXFingerLine::makeBody(const BodyRecipe& s) {
    if (!HXWorld) return nullptr;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = s.at;
    def.angle = s.angle;
    def.linearDamping = s.linearDamping;
    def.angularDamping = s.angularDamping;
    def.allowSleep = s.allowSleep;
    b2Body* b = HXWorld->CreateBody(&def);
    b2Fixture* f = addBox(b, s.half, s.centre, s.density, s.mask, s.group);
    f->SetFriction(s.friction);
    auto* data = new GameObjectData(kGameObjectDataTypeObject, s.kind);
    data->sprite = s.sprite;
    if (s.handler) data->setHandler(this);
    HXSetBodyData(b, data);
    return b;
}

// Measures the rope from where the bodies are now, so both must be in place before the call.
void HXFingerLine::tieRope(b2Vec2 anchorB) {
    if (!objBody_ || !flung_ || !HXWorld) return;
    b2RopeJointDef rope;
    rope.bodyA = objBody_;
    rope.bodyB = flung_;
    rope.localAnchorA.Set(0, 0);
    rope.localAnchorB = anchorB;
    rope.collideConnected = false;
    rope.maxLength = (objBody_->GetPosition() - flung_->GetWorldPoint(anchorB)).Length();
    const b2DistanceJointDef d = b2DistanceJointDefFromRope(rope);
    HXWorld->CreateJoint(&d);
}

// Leaves line_ alone: a caller that wants this as its main line assigns the result, as the fishing
// rod does. Without a game layer the line is still kept in lines_.
Ptr<HXVerletNode> HXFingerLine::addLine(unsigned points, unsigned segments, float length, const std::string& texture,
                                        int z) {
    Ptr<HXVerletNode> node = HXVerletNode::verletNodeWithBodyAAndBodyBPointsCountSegmentsCountAndLengthFileName(
        objBody_, flung_, points, segments, length, texture);
    if (!node) {
        QKLog("%s: no line \"%s\"", className().c_str(), texture.c_str());
        return nullptr;
    }
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(node.get(), z);
    addNode(node.get());
    lines_.push_back(node);
    return node;
}

void HXFingerLine::moveFlungOntoPart(b2Body* part) {
    if (!flung_ || !part) return;
    flung_->SetTransform(part->GetWorldCenter(), flung_->GetAngle());
}

// Joins the bodies as they stand and fixes their relative angle, so moveFlungOntoPart comes first.
// It overwrites weld_ without destroying an earlier weld, so call it only when weld_ is null.
b2WeldJoint* HXFingerLine::weldToPart(b2Body* part) {
    if (!flung_ || !part || !HXWorld || HXWorld->IsLocked()) return nullptr;
    b2WeldJointDef def;
    def.Initialize(flung_, part, flung_->GetWorldCenter());
    b2SetFrequencyAndDampingRatio(def, 0, 0);
    def.collideConnected = false;
    // The joint points into this object and must not outlive it; the destructor breaks the weld
    // first.
    b2SetUserData(def, &label_);
    weld_ = static_cast<b2WeldJoint*>(HXWorld->CreateJoint(&def));
    return weld_;
}

bool HXFingerLine::breakWeld() {
    if (!weld_) return false;
    // A part that went (cut off, removed) took the weld with it.
    const bool live = weldIsLive();
    b2Joint* j = weld_;
    weld_ = nullptr;
    if (live) destroyJointNow(j);
    return true;
}

// ---- the fingers' records -------------------------------------------------------------

HXFingerLineHolds::~HXFingerLineHolds() = default;

// Adds a record even when no joint can be made, so the finger still counts and can be released.
// The pointer returned lies inside holds_: a later hold, release or clear may invalidate it. An
// earlier record of the same touch is not looked for, and find returns the first.
HXFingerLineHolds::Hold* HXFingerLineHolds::hold(QKTouch* touch, HXFingerLine* line, const b2Vec2& target,
                                                 float maxForce) {
    Hold h;
    h.touch = touch;
    h.line = line;
    if (line && line->holderBody() && HXGroundBody && HXWorld) {
        b2MouseJointDef def;
        def.bodyA = HXGroundBody;
        def.bodyB = line->holderBody();
        def.target = target;
        def.maxForce = maxForce;
        def.collideConnected = false;
        b2SetFrequencyAndDampingRatio(def, 30.0f, 0.7f);
        h.joint = static_cast<b2MouseJoint*>(HXWorld->CreateJoint(&def));
    }
    holds_.push_back(std::move(h));
    return &holds_.back();
}

HXFingerLineHolds::Hold* HXFingerLineHolds::find(QKTouch* touch) {
    for (Hold& h : holds_)
        if (h.touch.get() == touch) return &h;
    return nullptr;
}

void HXFingerLineHolds::moveTo(const QKTouchSet& touches) {
    for (const auto& t : touches) {
        Hold* h = t ? find(t.get()) : nullptr;
        if (!h || !h->joint || !h->line) continue;
        const Point at = HXGameLayer::touchLocation(t.get());
        h->joint->SetTarget(b2Vec2(at.x / HXPTMRatio, at.y / HXPTMRatio));
    }
}

// Keeps the line alive through the release and erases the record before calling `then`, so count()
// no longer includes this finger there and `then` may change the records.
bool HXFingerLineHolds::release(QKTouch* touch, const std::function<void(HXFingerLine*)>& then) {
    for (auto it = holds_.begin(); it != holds_.end(); ++it) {
        if (it->touch.get() != touch) continue;
        Ptr<HXFingerLine> line = it->line.get();
        // A gone line took its holder, and the joint with it.
        if (line && it->joint) {
            b2Joint* j = it->joint;
            it->joint = nullptr;
            if (HXPhysicsWorld* w = HXWorld ? HXPhysicsWorld::owning(HXWorld) : nullptr) w->destroyJoint(j);
            else if (HXWorld) HXWorld->DestroyJoint(j);
        }
        const bool hadJoint = line != nullptr;
        holds_.erase(it);
        if (then) then(hadJoint ? line.get() : nullptr);
        return true;
    }
    return false;
}

void HXFingerLineHolds::forgetJoints() {
    for (Hold& h : holds_) h.joint = nullptr;
}

void HXHeldMarkCount::cling() {
    ++count;
    if (count != 1) return;
    if (HXGlobalStatistic* s = HXGlobalStatistic::sharedStatistic())
        if (NewGrumbo* g = s->grumbo()) g->setIsTakenByUser(true);
}

// The count is unsigned, so a decling at 0 is ignored rather than wrapping round. With two lines
// clinging, the first decling gives 1 and keeps the mark; the second gives 0 and clears it.
void HXHeldMarkCount::decling() {
    if (count == 0) return;
    --count;
    if (count != 0) return;
    if (HXGlobalStatistic* s = HXGlobalStatistic::sharedStatistic())
        if (NewGrumbo* g = s->grumbo()) g->setIsTakenByUser(false);
}
