/*
 * Runs a fishing rod: a heavy handle, a hook hanging from it on a rope, and the weld between hook
 * and doll. Contacts only leave notes, and update acts on them afterwards: it plants the handle,
 * tears or makes the weld, then decides whether the rod goes. A catch also sets the doll's held
 * mark and a stretch source; destroyJoint takes these back, so end a weld through it and not
 * through breakWeld alone.
 */
#include "items/gadgets/HXFishingRod.h"

#include "character/HXGrumboTouchHandler.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "damage/HXAlcoholEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"
#include "platform/DelayedPerform.h"

GRUMBO_REGISTER_CLASS(HXFishingRod, HXGameObject);

// Must come before the base destructor, which would break the weld but leave the doll's held mark
// and stretch source.
HXFishingRod::~HXFishingRod() {
    destroyJoint();
    delegateOwner_ = nullptr;
    mouseJoint_ = nullptr;  // goes with the handle
}

bool HXFishingRod::initWithPos(const b2Vec2& p) {
    if (!HXGameObject::init() || !HXWorld) return false;
    BodyRecipe handle;
    handle.at = p;
    handle.half = {0.5f, 0.5f};
    handle.density = 300;
    handle.kind = kKind;
    objBody_ = makeBody(handle);
    hookSprite_ = QKSprite::spriteWithSpriteFrameName("FishingRod.png");
    BodyRecipe hook;
    hook.at = p - b2Vec2(0, kHookDrop);
    hook.half = {0.1f, 0.9f};
    // Puts the body's origin at the top edge of the box, which reaches from y = -1.8 to 0, so the
    // hook hangs down from it.
    hook.centre = {0.05f, -0.9f};
    hook.linearDamping = 0.3f;
    hook.angularDamping = 0.8f;
    hook.allowSleep = false;
    hook.kind = kKind;
    hook.sprite = hookSprite_.get();
    flung_ = makeBody(hook);
    if (hookSprite_) {
        hookSprite_->setAnchorPoint(Point(0.5f, 0.8f));
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(hookSprite_.get(), kSpriteZ);
        addNode(hookSprite_.get());
    }
    {
        // The rope runs from the handle's origin to (0, −0.2) on the hook, as long as the
        // bodies are apart (6 m).
        b2RopeJointDef rope;
        rope.bodyA = objBody_;
        rope.bodyB = flung_;
        rope.localAnchorA.Set(0, 0);
        rope.localAnchorB.Set(0, -0.2f);
        // Measured between the origins; tieRope would measure to the hook's anchor and add its 0.2
        // m.
        rope.maxLength = (objBody_->GetPosition() - flung_->GetPosition()).Length();
        const b2DistanceJointDef d = b2DistanceJointDefFromRope(rope);
        HXWorld->CreateJoint(&d);
    }
    line_ = addLine(4, 20, 6.0f, "ropeFragment.png", kLineZ);
    return true;
}

bool HXFishingRod::isNearEdge(const b2Vec2& p) {
    return p.x < 1 || p.x > HXWorldSize.x - 1 || p.y < 3 || p.y > HXWorldSize.y - 1;
}

// Called inside the physics step, when the world is locked, so changes to bodies and joints are
// left to update. A hook slower than kHookSpeed catches nothing, and of several hits in one step
// the last counts.
void HXFishingRod::handleBeginContact(b2Contact* contact) {
    b2Body* a = contact->GetFixtureA()->GetBody();
    b2Body* b = contact->GetFixtureB()->GetBody();
    if ((a == objBody_ || b == objBody_) && !isPlanted()) {
        b2Body* other = a == objBody_ ? b : a;
        if (other->GetType() == b2_staticBody) needToSetRodStatic_ = true;
    }
    if ((a == flung_ || b == flung_) && flung_->GetLinearVelocity().Length() >= kHookSpeed) {
        b2Body* other = a == flung_ ? b : a;
        if (isCharacterPart(other)) collidedGrumboPart_ = other;
    }
}

void HXFishingRod::update(float) {
    if (!objBody_ || !flung_) return;
    if (needToSetRodStatic_) {
        objBody_->SetType(b2_staticBody);
        needToSetRodStatic_ = false;
    }
    // Only a pull strictly inside the band tears the weld; one of kPullHigh or more leaves it. An
    // unplanted rod stays after the tear and can catch again.
    if (weld_) {
        if (!weldIsLive()) destroyJoint();
        else if (inBand(weldPull(), kPullLow, kPullHigh)) {
            destroyJoint();
            if (isPlanted()) {
                removeFromRegistry(true);
                return;
            }
        }
    } else if (collidedGrumboPart_) {
        b2Body* part = collidedGrumboPart_;
        collidedGrumboPart_ = nullptr;
        NewGrumbo* g = grumboOfPart(part);
        if (g && g->isGrumboPart(part)) {
            // A second line on the part takes it over: the first rod goes.
            for (b2JointEdge* e = part->GetJointList(); e; e = e->next) {
                auto* rec = reinterpret_cast<const HXJointLabelRecord*>(e->joint->GetUserData().pointer);
                // The type is tested before the name, so only a weld's user data is read as a
                // label.
                if (!rec || e->joint->GetType() != e_weldJoint || !rec->name ||
                    std::string(rec->name) != "FishingRodJoint")
                    continue;
                GameObjectData* od = HXBodyData(e->other);
                auto* other = od ? dynamic_cast<HXFishingRod*>(od->handler) : nullptr;
                if (other && other != this && other->className() == "HXFishingRod") {
                    Ptr<HXFishingRod> keep(other);
                    other->removeFromRegistry(true);
                }
                // Removing the other rod may destroy the joint that e belongs to, so the walk must
                // stop here.
                break;
            }
            moveFlungOntoPart(part);
            if (weldToPart(part)) {
                hooked_ = g;
                stretched_ = part;
                if (g->touchHandler()) g->touchHandler()->addStretchSourceForPart(part);
                g->setIsTakenByUser(true);
                g->resetInactivity();
            }
        }
    }
    HXGlobalStatistic* s = HXGlobalStatistic::sharedStatistic();
    // Comes after the catch, so an alcohol amount of 1 or more clears the main doll's mark even
    // when this same update has just set it.
    if (NewGrumbo* main = s ? s->grumbo() : nullptr)
        if (main->alcoholEffect() && main->alcoholEffect()->alcoholAmount() >= 1) main->setIsTakenByUser(false);
    if (flung_->GetWorldCenter().y < kLowestHook || (isPlanted() && !weld_)) {
        removeFromRegistry(true);
    }
}

// Also tidies up after a weld that vanished with its part. A second call finds weld_ null and
// changes nothing on the doll.
void HXFishingRod::destroyJoint() {
    const bool had = weld_ != nullptr;
    b2Body* part = stretched_;
    stretched_ = nullptr;
    breakWeld();
    if (!had) return;
    NewGrumbo* g = hooked_.get();
    if (!g) return;
    if (part && g->touchHandler()) g->touchHandler()->removeStretchSourceForPart(part);
    // The last line on the doll lets it go: no held mark stays behind.
    if (HXGlobalGameObjectsCache* r = HXGlobalGameObjectsCache::sharedCache())
        for (const auto& rod : r->getObjectsKindOf<HXFishingRod>())
            if (rod.get() != this && rod->weldIsLive() && rod->hooked_.get() == g) return;
    g->setIsTakenByUser(false);
}

// A planted rod is not removed here; it stays until update finds it without a weld.
void HXFishingRod::checkRodRemoving() {
    setIsObjectTaken(false);
    if (!isPlanted()) removeFromRegistry(false);
}

void HXFishingRod::objectWillRemoveFromCache() {
    DelayedPerform::cancelPreviousPerformRequestsWithTarget(this);
    if (delegateOwner_ && delegate_) {
        // The strong reference keeps the owner alive during the callback; delegate_ is used only
        // while that owner exists.
        Ptr<Object> owner = delegateOwner_.get();
        delegate_->destroyCurrentRod(this);
    }
}

void HXFishingRod::dumpInto(nlohmann::json& j) const {
    HXFingerLine::dumpInto(j);
    j["planted"] = isPlanted();
    j["dragged"] = mouseJoint_ != nullptr;
}
