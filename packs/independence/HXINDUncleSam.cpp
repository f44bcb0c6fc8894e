/*
 * Builds a jointed figure around its own torso body and keeps its pieces acting as one object.
 * Setup makes the pieces first, hinging each to the torso as it goes, and then the ropes, which
 * need both of their ends to exist. From then on update() settles which piece is held and hands
 * the resulting ground flag to the pieces, and the pre-solve handlers here and in the pieces read
 * that flag.
 */
#include "packs/independence/HXINDUncleSam.h"

#include <algorithm>
#include <cmath>

#include "core/GameObjectData.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/b2Additions.h"
#include "engine/HXWorldGlobals.h"
#include "packs/independence/HXINDUncleSamPART_HEAD.h"
#include "packs/holidays/HXStringsAndClothDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXINDUncleSam, HXSimpleObject);

namespace {
constexpr const char* kPartKeys[] = {"LeftArm", "LeftLeg", "RightArm", "RightLeg", "Head"};

struct Rope {
    const char* a;
    const char* b;
    b2Vec2 anchorA, anchorB;
    float length;
    bool collide;
};
// Anchors are in each piece's own coordinates, and a length is the greatest distance allowed
// between them. The hips entry thus keeps the origins of the two legs within 0.6 m of each other.
const Rope kRopes[] = {
    {"LeftLeg", "RightLeg", {-1, -3}, {1, -3}, 5.0f, false},  // the feet
    {"LeftLeg", "RightLeg", {0, 0}, {0, 0}, 0.6f, false},     // the hips
    {"Head", "RightArm", {2, 2}, {2, -3}, 7.7f, true},        // the right hand
    {"Head", "LeftArm", {-2, 2}, {-2, -3}, 7.7f, true},       // the left hand
};
}  // namespace

HXINDUncleSam::~HXINDUncleSam() {
    // The registry was given the pieces too, so clearing the array alone would not take them out
    // of it.
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
        for (const auto& part : partsArray_) registry->removeObjectAnimated(part.get(), true);
    partsArray_.clear();
}

bool HXINDUncleSam::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    publishStringsAndClothSections();
    // The hinges hang on the torso's body, so without one there is no figure.
    if (!HXSimpleObject::initWithDictionaryPosition(dict, position) || !objBody_) return false;
    shouldCollide_ = true;
    itemDictionary_ = Dictionary::create(dict->map());
    partsArray_.clear();
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    for (const char* key : kPartKeys) {
        const Dictionary* def = dict->dictionaryForKey(key);
        if (!def) {
            QKLogLine(std::string("HXINDUncleSam: the definition has no ") + key + "; the figure goes without it");
            continue;
        }
        Ptr<Dictionary> copy = Dictionary::create(def->map());
        // "x" and "y" are offsets from the torso: a torso at (10, 5) and a piece with -2 and 1 put
        // it at (8, 6).
        const b2Vec2 at = position + b2Vec2(copy->floatValueForKeyDefaultValue("x", 0), copy->floatValueForKeyDefaultValue("y", 0));
        Ptr<HXINDUncleSamPART> part = std::string(key) == "Head" ? Ptr<HXINDUncleSamPART>(make<HXINDUncleSamPART_HEAD>())
                                                                  : make<HXINDUncleSamPART>();
        if (!part->initWithDictionaryPosition(copy.get(), at) || !part->objBody()) {
            QKLogLine(std::string("HXINDUncleSam: the piece ") + key + " could not be made");
            continue;
        }
        part->setGradeLevel(gradeLevel_);
        // Stored before the hinge is looked at, so that a piece without JointInfo can still be
        // found for the ropes.
        partsArray_.push_back(part);
        if (registry) registry->addNewObject(part.get());
        const Dictionary* info = copy->dictionaryForKey("JointInfo");
        if (!info) {
            QKLogLine(std::string("HXINDUncleSam: the piece ") + key + " has no JointInfo; it hangs only by its ropes");
            continue;
        }
        const float ref = info->floatValueForKeyDefaultValue("refAngle", 0);
        const float diff = info->floatValueForKeyDefaultValue("angleDiff", 0);
        b2RevoluteJointDef hinge;
        hinge.bodyA = objBody_;
        hinge.bodyB = part->objBody();
        hinge.localAnchorA.Set(info->floatValueForKeyDefaultValue("bodyA_AchorX", 0),
                               info->floatValueForKeyDefaultValue("bodyA_AchorY", 0));
        hinge.localAnchorB.SetZero();
        // Taking the present angle difference as reference makes the joint angle start at 0, so
        // the limits count from the pose in which the figure is built.
        hinge.referenceAngle = part->objBody()->GetAngle() - objBody_->GetAngle();
        hinge.enableLimit = true;
        // A refAngle of 10 and an angleDiff of 30 allow -20 to 40 degrees. If both are missing,
        // the limits meet at 0 and the piece cannot turn against the torso.
        hinge.lowerAngle = (ref - diff) * kAngleDegToRad;
        hinge.upperAngle = (ref + diff) * kAngleDegToRad;
        hinge.collideConnected = false;
        HXWorld->CreateJoint(&hinge);
    }
    for (const Rope& r : kRopes) {
        b2Body* a = returnPartBodyForKey(r.a);
        b2Body* b = returnPartBodyForKey(r.b);
        // A rope with a missing end is left out; the others are still made.
        if (!a || !b) continue;
        b2RopeJointDef rope;
        rope.bodyA = a;
        rope.bodyB = b;
        rope.localAnchorA = r.anchorA;
        rope.localAnchorB = r.anchorB;
        rope.maxLength = r.length;
        rope.collideConnected = r.collide;
        const b2DistanceJointDef def = b2DistanceJointDefFromRope(rope);
        HXWorld->CreateJoint(&def);
    }
    return true;
}

// Compares with the name a piece read from its own "key" entry, not with the key it was listed
// under, so the two must agree for the ropes to be tied.
b2Body* HXINDUncleSam::returnPartBodyForKey(const std::string& key) const {
    for (const auto& part : partsArray_)
        if (part->partName() == key) return part->objBody();
    return nullptr;
}

void HXINDUncleSam::setObjectDefinitionName(const std::string& name) {
    HXSimpleObject::setObjectDefinitionName(name);
    for (const auto& part : partsArray_) part->setObjectDefinitionName(name);
}

// The newcomer wins. With the head held last and the left arm now held too, the head is taken off
// the list, the arm is kept and the head is let go. Of several newcomers one is picked at random.
void HXINDUncleSam::holdOnePiece() {
    std::vector<HXSimpleObject*> held;
    for (const auto& part : partsArray_)
        if (part->isObjectTaken()) held.push_back(part.get());
    if (isObjectTaken()) held.push_back(this);
    shouldCollide_ = held.empty();
    for (const auto& part : partsArray_) part->setShouldCollide(shouldCollide_);
    HXSimpleObject* last = lastTouchedPart_.get();
    // With no earlier piece and two held at once, one is drawn as the last and the other then
    // replaces it, so one remains.
    if (!last && !held.empty()) last = held[Random::next32() % held.size()];
    held.erase(std::remove(held.begin(), held.end(), last), held.end());
    if (!held.empty()) {
        HXSimpleObject* keep = held[Random::next32() % held.size()];
        if (last) last->deattach();
        for (HXSimpleObject* o : held)
            if (o != keep) o->deattach();
        last = keep;
    }
    lastTouchedPart_ = last;
}

void HXINDUncleSam::update(float dt) {
    // Comes before the base update, so that the extra pieces have been told to let go by then.
    holdOnePiece();
    HXSimpleObject::update(dt);
}

void HXINDUncleSam::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    const GameObjectData* other = HXBodyData(getCollidedBody(contact));
    // Box2D enables a contact again at each step, so it has to be disabled here every time for as
    // long as the figure is held.
    if (other && other->type == kGameObjectDataTypeGround && !shouldCollide_) contact->SetEnabled(false);
    HXSimpleObject::handlePreSolveContactOldManifold(contact, oldManifold);
}
