/*
 * Drives items that hop about, leap at a head or limb within reach, cling to it and then bite at
 * intervals for money and damage. update runs the timers and picks the move; the pre-solve handler
 * supplies what it and clingTo need, the floor touch and the angle of the last contact. The cling
 * callbacks flip isClung_, which decides between tugging and biting or hopping and searching, and
 * swap the jaw rhythm and the looped sound with it. The lower part of the code keeps the list of
 * dump writers, which each object joins at the end of a successful init and leaves in its
 * destructor.
 */
#include "items/creatures/HXBitingObject.h"

#include <algorithm>
#include <cmath>

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGlobalStatistic.h"
#include "economy/progression/HXProgressionHooks.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInterval.h"
#include "items/creatures/HXBiterDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXBitingObject, HXGameObject);

namespace {
// Holds plain pointers that own nothing. The constructor adds and the destructor removes, so an
// object whose init failed is listed too while it exists.
std::vector<HXBitingObject*>& allBiters() {
    static std::vector<HXBitingObject*> list;
    return list;
}

// A rotate-to swing between two angles, repeated for ever.
Ptr<QKAction> swingBetween(float first, float second, float duration) {
    // The duration is that of one stroke, so a full swing there and back takes twice as long.
    auto one = QKRotateTo::actionWithDurationAngle(duration, first);
    auto two = QKRotateTo::actionWithDurationAngle(duration, second);
    auto seq = QKSequence::actionOneTwo(one.get(), two.get());
    return QKRepeatForever::actionWithAction(seq.get());
}

// The order has to match the values of partIndex. Anything outside 0 to 5, such as the -1 from
// bittenPartIndex, gives an empty name.
const char* partName(int index) {
    static const char* const names[] = {"body", "head", "rightArm", "leftArm", "rightLeg", "leftLeg"};
    return index >= 0 && index < 6 ? names[index] : "";
}
}  // namespace

const std::vector<HXBitingObject*>& HXBitingObject::liveBiters() { return allBiters(); }

HXBitingObject::HXBitingObject() { allBiters().push_back(this); }

HXBitingObject::~HXBitingObject() {
    auto& list = allBiters();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The dump writer captures a bare this, so its entry must not outlive the object. If init
    // failed there is no entry and the call does nothing.
    HXBiterDump::remove(this);
}

// ---- shared helpers ------------------------------------------------------------------------

bool HXBitingObject::bodyHasNoObjectJointed(b2Body* body) {
    if (!body) return false;
    for (b2JointEdge* e = body->GetJointList(); e; e = e->next) {
        const GameObjectData* d = e->other ? HXBodyData(e->other) : nullptr;
        if (d && d->type == kGameObjectDataTypeObject) return false;
    }
    return true;
}

// Gives null for the torso, for anything that is not a doll part and for a part without its info.
// The type is tested before the cast, since userInfo is read as GrumboPartInfo only for character
// parts.
const GameObjectData* HXBitingObject::limbOrHeadData(b2Body* body) {
    const GameObjectData* d = body ? HXBodyData(body) : nullptr;
    if (!d || d->type != kGameObjectDataTypeCharacterPart || !d->userInfo) return nullptr;
    return static_cast<const GrumboPartInfo*>(d->userInfo)->partIndex != kGrumboPartBody ? d : nullptr;
}

// Unlike limbOrHeadData this accepts the torso as well; -1 means no doll part.
static int bittenPartIndex(b2Body* body) {
    const GameObjectData* d = body ? HXBodyData(body) : nullptr;
    if (!d || d->type != kGameObjectDataTypeCharacterPart || !d->userInfo) return -1;
    return static_cast<const GrumboPartInfo*>(d->userInfo)->partIndex;
}

// The angle is taken in the part's own frame, so it stays the same however the part is turned. For
// a part at (2, 3) turned by 90 degrees, the world point (2, 4) is (1, 0) locally and gives 0. The
// range is -pi to pi.
float HXBitingObject::contactAngleOnPart(b2Body* part, const b2Vec2& worldPoint) {
    const b2Vec2 local = b2MulT(part->GetTransform().q, worldPoint - part->GetPosition());
    return std::atan2(local.y, local.x);
}

bool HXBitingObject::startsRightOfTorso(float x) {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    return g && g->body() && x > g->body()->GetPosition().x;
}

// The doll that owns the part takes the damage, or the main one if none is found. The money is
// added in either case, even with no doll at all, and then the result is null.
NewGrumbo* HXBitingObject::biteDoll(b2Body* part, float money, unsigned level, float damage, const std::string& category) {
    NewGrumbo* g = part ? NewGrumbo::grumboForPart(part) : nullptr;
    if (!g) g = NewGrumbo::mainCharacter();
    if (HXGlobalStatistic* s = HXGlobalStatistic::sharedStatistic()) s->addMoneyWithLevel(money, level);
    if (g) g->applyDamageFromElementCategory(damage, category);
    return g;
}

// ---- construction --------------------------------------------------------------------------

Ptr<QKSprite> HXBitingObject::makeJaw(const Dictionary* d, const char* frameKey, const char* anchorKey, const char* zKey) {
    const std::string frame = d->stringValueForKeyDefaultValue(frameKey, "");
    Ptr<QKSprite> jaw = frame.empty() ? nullptr : QKSprite::spriteWithSpriteFrameName(frame);
    if (!jaw) {
        if (!frame.empty()) QKLogLine("HXBitingObject: no jaw frame " + frame);
        // A blank sprite replaces a missing frame, so the jaw pointers are set and runAnimation
        // still works. Only a frame that was named but not found is logged.
        jaw = make<QKSprite>();
    }
    jaw->setAnchorPoint(d->cgPointValueForKeyDefaultValue(anchorKey, Point(0, 0)));
    if (sprite_) sprite_->addChildZ(jaw.get(), d->intValueForKeyDefaultValue(zKey, 0));
    addNode(jaw.get());
    return jaw;
}

bool HXBitingObject::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!dict) return false;
    // The definition is copied because FlipX depends on where this one object starts and must not
    // be written into the caller's dictionary. It has to be set before the base init reads the
    // copy; flipped_ is then read back from the finished sprite, so a flip asked for by the
    // definition itself counts too.
    Ptr<Dictionary> copy = Dictionary::create(dict->map());
    if (startsRightOfTorso(position.x)) copy->setObjectForKey(Value(true), "FlipX");
    if (!HXExplosiveObject::initWithDictionaryPosition(copy.get(), position)) return false;
    itemDictionary_ = copy;
    flipped_ = sprite_ && sprite_->flipRelativeX();
    bottomJawSprite_ = makeJaw(copy.get(), "BottomJawSprite", "BottomJawAnchor", "BottomJawZOrder");
    topJawSprite_ = makeJaw(copy.get(), "TopJawSprite", "TopJawAnchor", "TopJawZOrder");
    // The address of the member is stored, not the body, so a later change of objBody_ is seen
    // through the proxy.
    clingProxy_ = &objBody_;
    setClingStrength(kClingStrength);
    checkBiteTime_ = 0;
    clancSoundName_ = copy->stringValueForKeyDefaultValue("ClancSoundName", "");
    biteSoundName_ = copy->stringValueForKeyDefaultValue("BiteSoundName", "");
    clingOffsetForHead_ = b2Vec2(copy->cgPointValueForKeyDefaultValue("ClingOffsetForHead", Point(0, 0)).x,
                                 copy->cgPointValueForKeyDefaultValue("ClingOffsetForHead", Point(0, 0)).y);
    const Point parts = copy->cgPointValueForKeyDefaultValue("ClingOffsetForParts", Point(0, 0));
    clingOffsetForParts_ = b2Vec2(parts.x, parts.y);
    // A negative value, the default, leaves the explosion delay alone when the jaws cling; 0
    // already counts as a delay.
    explodeAfterBiteDelay_ = copy->floatValueForKeyDefaultValue("ExplodeAfterBiteDelay", -1);
    if (!clancSoundName_.empty()) playLoopedSound(clancSoundName_);
    runAnimation("BitingAnimationIdle");
    HXBiterDump::add(this, [this] {
        nlohmann::json e = HXBiterDump::common(this, isClung_, bittenBody(), actionTime_, checkBiteTime_, damageTimeout_,
                                               flipped_, onGround_, bites_, leaps_);
        e["class"] = "HXBitingObject";
        e["rhythm"] = currentRhythm_;
        e["explodeAfterBiteDelay"] = explodeAfterBiteDelay_;
        e["exploded"] = isExploded();
        e["bottomJawRotation"] = bottomJawSprite_ ? bottomJawSprite_->rotation() : 0;
        e["topJawRotation"] = topJawSprite_ ? topJawSprite_->rotation() : 0;
        addToDump(e);
        return e;
    });
    return true;
}

// ---- jaw rhythm ----------------------------------------------------------------------------

void HXBitingObject::runAnimation(const std::string& rhythm) {
    if (!bottomJawSprite_ || !topJawSprite_) return;
    currentRhythm_ = rhythm;
    // Stopping by tag ends the old swing but leaves other actions on the jaws running.
    bottomJawSprite_->stopActionByTag(kBottomJawTag);
    topJawSprite_->stopActionByTag(kTopJawTag);
    const Dictionary* r = itemDictionary_ ? itemDictionary_->dictionaryForKey(rhythm) : nullptr;
    // A rhythm missing from the dictionary reads as all zeros, which brings both jaws to angle 0.
    auto num = [r](const char* key) { return r ? r->floatValueForKeyDefaultValue(key, 0) : 0.0f; };
    // The random part is drawn once per call, not per stroke: a duration of 0.3 with a variation
    // of 0.1 gives a fixed stroke between 0.2 and 0.4 s. A variation larger than the duration
    // could go below zero, hence the clamp further down.
    const float db = num("BottomAnimationDuration") + num("BottomAnimationDurationVar") * Random::minusOneToOne();
    const float dt = num("TopAnimationDuration") + num("TopAnimationDurationVar") * Random::minusOneToOne();
    Ptr<QKAction> bottom = swingBetween(num("BottomJawLowAngle"), num("BottomJawHighAngle"), std::max(0.0f, db));
    bottom->setTag(kBottomJawTag);
    bottomJawSprite_->runAction(bottom.get());
    // The top jaw starts with its high angle while the bottom one starts with its low angle.
    Ptr<QKAction> top = swingBetween(num("TopJawHighAngle"), num("TopJawLowAngle"), std::max(0.0f, dt));
    top->setTag(kTopJawTag);
    topJawSprite_->runAction(top.get());
}

// ---- clinging ------------------------------------------------------------------------------

bool HXBitingObject::checkBodyAvailability(b2Body* body) { return bodyHasNoObjectJointed(body); }

bool HXBitingObject::shouldClingTo(b2Body* body) { return limbOrHeadData(body) && checkBodyAvailability(body); }

void HXBitingObject::clingTo(b2Body* body) {
    if (!body) return;
    // The anchors and the angle are filled in before the base call, so that it finds the values
    // for this body and not those of an earlier cling.
    clingOtherBodyAnchor_ = body->GetLocalCenter();
    b2Vec2 mine = bittenPartIndex(body) == kGrumboPartHead ? clingOffsetForHead_ : clingOffsetForParts_;
    if (flipped_) mine.x = -mine.x;
    clingMyBodyAnchor_ = mine;
    // The angle comes from the last pre-solve contact with a head or limb. Unflipped jaws face
    // their own +x, so they need half a turn to look back at the part: touched on its +x side
    // (angle 0) they are held at pi. Flipped jaws face -x and already look the right way.
    clingRefAngle_ = normalAngle_ + (flipped_ ? 0 : b2_pi);
    HXExplosiveObject::clingTo(body);
}

void HXBitingObject::objectDidClungTo(b2Body* body) {
    HXExplosiveObject::objectDidClungTo(body);
    // The action and damage timers are not reset here. Both have been running while the jaws were
    // free, so the first tug and the first bite can come in the very next update.
    isClung_ = true;
    const int part = bittenPartIndex(body);
    if (part >= 0) runAnimation(part == kGrumboPartHead ? "BitingAnimationHead" : "BitingAnimationParts");
    if (explodeAfterBiteDelay_ >= 0) changeExpolosionDelayTo(explodeAfterBiteDelay_);
    if (!clancSoundName_.empty()) stopLoopedSound(clancSoundName_);
    if (!biteSoundName_.empty()) playLoopedSound(biteSoundName_);
    if (HXGlobalStatistic* s = HXGlobalStatistic::sharedStatistic())
        s->missionsManager().postMessageWithInfo(itemID_ + "_Cling", HXMissionInfoWithValue(1).get());
}

void HXBitingObject::objectDidDeclungFrom(b2Body* body) {
    HXExplosiveObject::objectDidDeclungFrom(body);
    isClung_ = false;
    // Restarts the search wait, so the jaws do not leap back in the same moment they came off.
    checkBiteTime_ = 0;
    runAnimation("BitingAnimationIdle");
    if (!biteSoundName_.empty()) stopLoopedSound(biteSoundName_);
    if (!clancSoundName_.empty()) playLoopedSound(clancSoundName_);
}

void HXBitingObject::explode() {
    // The state is compared before and after the base call, so the mission message goes out once,
    // on the call that really explodes the object, and not on repeats.
    const bool first = !isExploded();
    HXExplosiveObject::explode();
    if (first && isExploded())
        if (HXGlobalStatistic* s = HXGlobalStatistic::sharedStatistic())
            s->missionsManager().postMessageWithInfo(itemID_ + "_ClingExplosion", HXMissionInfoWithValue(1).get());
}

// ---- moves ---------------------------------------------------------------------------------

void HXBitingObject::jump() {
    if (objBody_ && objBody_->GetType() == b2_dynamicBody) {
        // The sideways part is random but never larger than the upward one, so the hop goes at
        // most 45 degrees to either side. The spin direction alternates from hop to hop.
        objBody_->ApplyLinearImpulse(b2Vec2(Random::minusOneToOne() * kHopImpulse, kHopImpulse), objBody_->GetWorldCenter(),
                                     true);
        objBody_->ApplyTorque(torqueClockwise_ ? kHopTorque : -kHopTorque, true);
    }
    torqueClockwise_ = !torqueClockwise_;
    actionTime_ = 0;
    // The next hop needs a new floor contact, reported by the pre-solve handler.
    onGround_ = false;
}

void HXBitingObject::pull() {
    if (objBody_ && objBody_->GetType() == b2_dynamicBody) {
        // One random number serves both axes, so the tug runs along the diagonal, up and right or
        // down and left: -0.5 gives half of kTugImpulse on each axis, down and left.
        const float k = Random::minusOneToOne() * kTugImpulse;
        objBody_->ApplyLinearImpulse(b2Vec2(k, k), objBody_->GetWorldCenter(), true);
    }
    actionTime_ = 0;
}

void HXBitingObject::checkDistanceToGrumboAndBite() {
    if (!objBody_ || !HXWorld) return;
    const b2Vec2 own = objBody_->GetPosition();
    b2Body* target = nullptr;
    // Takes the first match in the world's body list, which need not be the nearest. The joint
    // walk comes last, so it runs only for parts within reach.
    for (b2Body* b = HXWorld->GetBodyList(); b && !target; b = b->GetNext())
        if (limbOrHeadData(b) && (b->GetPosition() - own).Length() < kReach && checkBodyAvailability(b)) target = b;
    if (!target) return;
    // Reached only with a target, so after a fruitless search the timer stays above kSearchWait
    // and the search is repeated on each update.
    checkBiteTime_ = 0;
    ++leaps_;
    lastLeapTarget_ = target;
    b2Vec2 u = target->GetPosition() - own;
    const float L = u.Length();
    if (L >= b2_epsilon) u *= 1.0f / L;
    const b2Vec2 f = b2Mul(objBody_->GetTransform().q, b2Vec2(flipped_ ? -1.0f : 1.0f, 0));
    // The signed angle from the facing direction to the target, counterclockwise positive: facing
    // (1, 0) with the target straight up gives pi / 2.
    float a = std::atan2(b2Cross(f, u), b2Dot(f, u));
    if (std::fabs(a) < b2_epsilon) a = 0;
    lastLeapAngularImpulse_ = 0;
    if (objBody_->GetType() != b2_dynamicBody) return;
    objBody_->ApplyLinearImpulse(kLeapImpulse * u, objBody_->GetWorldCenter(), true);
    const float m = objBody_->GetMass();
    // Impulse over mass is the speed gained, so t is the flight time, reckoned from rest and
    // without gravity. At 10 m/s over 2 m it is 0.2 s; a turn of pi / 2 then needs about 7.85
    // rad/s, which times the inertia is the angular impulse. The jaws so arrive facing the target.
    const float t = m > 0 ? L / (kLeapImpulse / m) : 0;
    if (t <= 0) return;  // a target at the jaws' own position: no flight, no turn
    lastLeapAngularImpulse_ = a / t * objBody_->GetInertia();
    objBody_->ApplyAngularImpulse(lastLeapAngularImpulse_, true);
}

// ---- per frame and contacts ----------------------------------------------------------------

void HXBitingObject::update(float dt) {
    Ptr<HXBitingObject> keep(this);
    checkBiteTime_ += dt;
    // While the object is held only checkBiteTime_ runs on, so jaws let go after a long hold can
    // leap at once. The other timers stand still.
    if (!isObjectTaken()) {
        actionTime_ += dt;
        damageTimeout_ -= dt;
        if (isClung_) {
            if (actionTime_ > kTugInterval) pull();
            if (damageTimeout_ <= 0) {
                biteDoll(bittenBody(), money_, gradeLevel_, damage_, damageCategory_);
                ++bites_;
                damageTimeout_ = kBiteInterval;
            }
        } else {
            if (actionTime_ > kHopInterval && onGround_) jump();
            if (checkBiteTime_ > kSearchWait) checkDistanceToGrumboAndBite();
        }
    }
    HXExplosiveObject::update(dt);
}

void HXBitingObject::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    if (contact) {
        b2Fixture* other = getCollidedFixture(contact);
        // onGround_ is cleared by jump() alone, so it tells of a floor touch since the last hop,
        // not of standing on the floor now.
        if (const EdgeFixtureData* edge = other ? HXEdgeData(other) : nullptr)
            if (edge->side == kEdgeSideBottom) onGround_ = true;
        if (other && limbOrHeadData(other->GetBody())) {
            b2Vec2 q(0, 0);
            getApproachVelocityOldManifoldPointOut(contact, oldManifold, &q);
            // Recorded before the base handler runs, so that a cling following from this contact
            // uses its angle. A touch on the torso leaves the old value.
            normalAngle_ = contactAngleOnPart(other->GetBody(), q);
        }
    }
    HXExplosiveObject::handlePreSolveContactOldManifold(contact, oldManifold);
}

// ---- the dump ------------------------------------------------------------------------------

namespace {
struct BiterEntry {
    const Object* owner;
    std::function<nlohmann::json()> writer;
};
std::vector<BiterEntry>& biterEntries() {
    static std::vector<BiterEntry> list;
    return list;
}
}  // namespace

void HXBiterDump::add(const Object* owner, std::function<nlohmann::json()> writer) {
    // The static makes the section register once, with the first biter; after the last one has
    // gone it stays and yields an empty array. The writers are called while the list is being
    // walked, so they must not add or remove entries.
    static const bool registered = [] {
        StateDump::addSection("biters", [] {
            nlohmann::json list = nlohmann::json::array();
            for (const BiterEntry& e : biterEntries()) list.push_back(e.writer());
            return list;
        });
        return true;
    }();
    (void)registered;
    biterEntries().push_back({owner, std::move(writer)});
}

void HXBiterDump::remove(const Object* owner) {
    auto& list = biterEntries();
    // Drops all entries of the owner and keeps the others in the order they were made; an unknown
    // owner changes nothing.
    list.erase(std::remove_if(list.begin(), list.end(), [owner](const BiterEntry& e) { return e.owner == owner; }),
               list.end());
}

nlohmann::json HXBiterDump::common(const HXSimpleObject* o, bool clung, b2Body* bitten, float actionTime,
                                   float checkBiteTime, float damageTimeout, bool flipped, bool onGround, unsigned bites,
                                   unsigned leaps) {
    nlohmann::json e;
    e["itemID"] = o->getItemID();
    e["clung"] = clung;
    e["bittenPart"] = bitten ? partName(bittenPartIndex(bitten)) : "";
    e["actionTime"] = actionTime;
    e["checkBiteTime"] = checkBiteTime;
    e["damageTimeout"] = damageTimeout;
    e["flipped"] = flipped;
    e["onGround"] = onGround;
    e["held"] = o->isObjectTaken();
    e["bites"] = bites;
    e["leaps"] = leaps;
    // Position is in pixels and the angle in radians. Without a body both keys are absent, so a
    // reader of the dump must not count on them.
    if (b2Body* b = o->objBody()) {
        e["position"] = {b->GetPosition().x * HXPTMRatio, b->GetPosition().y * HXPTMRatio};
        e["angle"] = b->GetAngle();
    }
    return e;
}
