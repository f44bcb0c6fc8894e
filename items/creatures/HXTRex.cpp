/*
 * Runs the T-Rex scene: a tree of twenty sprites walks in, screams, lunges at the doll, tears it
 * apart and leaves, or runs away. setState is the hub: it undoes what the old state started and
 * then begins the new state's animation, sounds and joints. checkTRexLocation picks the next step
 * while the T-Rex is walking or running, and setStateWithString accepts state changes by name.
 * update handles the doll's side: walking it to its place, shaking it with fear and turning the
 * splutter with the head. Positions in the definition and the physics are metres, node positions
 * points.
 */
#include "items/creatures/HXTRex.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboAction.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionMove.h"
#include "character/HXGrumboFace.h"
#include "character/NewGrumbo.h"
#include "core/b2Additions.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXSnowEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKBindToNode.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXTRex, HXGameObject);

namespace {
// One row of the table that shapes the sprite tree. A parent has to stand before its children in
// the table, because buildPartTree looks it up among the sprites it has already made.
struct TRexPartPlace {
    int parent;  // index in partKeys, -1 for the T-Rex node
    int z;
    float rotation, scale;
};
// In the order of partKeys().
constexpr std::array<TRexPartPlace, 20> kTree{{
    {-1, 2, -10, 1},   // Body
    {0, -1, 0, 1},     // Tail
    {0, 1, 0, 1},      // Neck
    {-1, 3, 0, 1},     // Head
    {3, -1, 0, 1},     // Jaw
    {3, 1, 0, 1},      // Pupil
    {-1, 3, 30, 1},    // ThingLeft
    {6, -1, 25, 1},    // ShankLeft
    {7, -1, -30, 1},   // FootLeft
    {8, 1, -20, 1},    // FingersLeft
    {-1, 1, -10, 0.95f},  // ThingRight
    {10, -1, 15, 1},   // ShankRight
    {11, -1, -12, 1},  // FootRight
    {12, 1, 4, 1},     // FingersRight
    {0, 1, -1, 1},     // ShoulderLeft
    {14, 1, -31, 1},   // ForearmLeft
    {15, 1, 15, 1},    // HandLeft
    {0, -1, 1, 0.95f},  // ShoulderRight
    {17, 1, -29, 1},   // ForearmRight
    {18, 1, -14, 1},   // HandRight
}};

// Pointers to the living T-Rexes without ownership: the constructor adds and the destructor
// removes, so the newest stands at the back. A function-local static exists by its first use,
// whatever the order of static initialisation.
std::vector<HXTRex*>& trexList() {
    static std::vector<HXTRex*> list;
    return list;
}

// A missing key gives an empty list and entries that are not strings are skipped. The sound
// methods test for an empty list before they pick from it.
std::vector<std::string> soundNames(const Dictionary* info, const char* key) {
    std::vector<std::string> out;
    if (Array* a = info->arrayForKey(key))
        for (size_t i = 0; i < a->count(); ++i)
            if (a->at(i).isString()) out.push_back(a->at(i).str());
    return out;
}

const char* trexStateName(int s) {
    static constexpr const char* kNames[] = {"making", "approach", "walkIn", "firstScream", "secondScream",
                                             "walkOut", "lunge", "eating", "screamAfterEating", "runAway"};
    return s >= 0 && s <= 9 ? kNames[s] : "none";
}

void publishDump() {
    // The static makes the registration happen once, when the first T-Rex is constructed. The
    // section stays registered after that T-Rex is gone, so it captures nothing and looks in the
    // list at each call, giving null when the list is empty.
    static const bool published = [] {
        StateDump::addSection("trex", [] {
            const auto& all = trexList();
            if (all.empty()) return nlohmann::json(nullptr);
            const HXTRex* t = all.back();
            nlohmann::json j;
            j["alive"] = all.size();
            j["state"] = t->curState();
            j["stateName"] = trexStateName(t->curState());
            j["unseenFootfalls"] = t->fakeStepsCount();
            j["footfalls"] = t->footfalls();
            j["lastShake"] = t->lastShake();
            j["lastStepVolume"] = t->lastStepVolume();
            j["x"] = t->trex() ? t->trex()->position().x / HXPTMRatio : 0;
            j["visible"] = t->trex() && t->trex()->visible();
            j["z"] = t->trex() ? t->trex()->zOrder() : 0;
            j["direction"] = t->trexMovingDirection();
            j["destination"] = t->grumboPosition();
            j["walking"] = t->needMoveToDest();
            j["fear"] = t->grumboIsFear();
            j["legWeld"] = t->legsJoint() != nullptr;
            j["copies"] = {{"head", t->fakeHead() != nullptr},
                           {"rightArm", t->fakeRarm() != nullptr},
                           {"leftArm", t->fakeLarm() != nullptr},
                           {"trunk", t->fakeBody() != nullptr}};
            j["money"] = t->moneyEarned();
            if (QKSprite* jaw = t->part("Jaw")) j["jawRotation"] = jaw->rotation();
            if (QKSprite* head = t->part("Head")) j["headRotation"] = head->rotation();
            j["splutter"] = t->splutterSystem() && t->splutterSystem()->active();
            return j;
        });
        return true;
    }();
    (void)published;
}
}  // namespace

// The order is a contract: kTree, parts_ and the field table in buildPartTree are matched to these
// names by index. Adding or moving a key means changing them together.
const std::array<const char*, 20>& HXTRex::partKeys() {
    static const std::array<const char*, 20> keys{
        "Body",        "Tail",        "Neck",       "Head",         "Jaw",          "Pupil",        "ThingLeft",
        "ShankLeft",   "FootLeft",    "FingersLeft", "ThingRight",  "ShankRight",   "FootRight",    "FingersRight",
        "ShoulderLeft", "ForearmLeft", "HandLeft",  "ShoulderRight", "ForearmRight", "HandRight"};
    return keys;
}

const std::vector<HXTRex*>& HXTRex::liveTRexes() { return trexList(); }

HXTRex::HXTRex() {
    // Done at construction, so a T-Rex whose initialisation fails is listed too until it is
    // destroyed.
    trexList().push_back(this);
    publishDump();
}

HXTRex::~HXTRex() {
    auto& all = trexList();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    removeSpitSystem();
    removeDustSystems();
    removeSplutterSystem();
    stopAnimation();
    destroyJointLegs();
    // The animation object may outlive this one if something else still refers to it, so it must
    // not keep a delegate that no longer exists.
    if (animation_) animation_->setDelegate(nullptr);
}

QKSprite* HXTRex::part(const std::string& key) const {
    const auto& keys = partKeys();
    for (size_t i = 0; i < keys.size(); ++i)
        if (key == keys[i]) return parts_[i].get();
    return nullptr;
}

// ---- construction ------------------------------------------------------------------------------------

bool HXTRex::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2&) {
    const Dictionary* info = dict ? dict->dictionaryForKey("TRexInfo") : nullptr;
    if (!info) {
        QKLogLine("HXTRex: the definition has no TRexInfo; no T-Rex");
        return false;
    }
    // Each part is checked before the base class is initialised and before a node is made, so a
    // bad definition fails without leaving half a T-Rex in the layer. It also lets buildPartTree
    // use the part dictionaries without a null test.
    for (const char* key : partKeys()) {
        const Dictionary* p = info->dictionaryForKey(key);
        const std::string frame = p ? p->stringValueForKeyDefaultValue("SpriteFrameName", "") : std::string();
        if (frame.empty() || !QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame)) {
            QKLogLine(std::string("HXTRex: the part ") + key + " has no sprite frame \"" + frame + "\"; no T-Rex");
            return false;
        }
    }
    if (!HXGameObject::init()) return false;
    itemID_ = dict->stringValueForKeyDefaultValue("itemID", "");
    curState_ = 0;
    needMoveToDest_ = grumboIsFear_ = false;
    fakeStepsCount_ = 0;
    lastMoveActionStarted_ = 0;
    animation_ = make<HXTRexAnimation>();
    animation_->setDelegate(this);
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    grumbo_ = registry && registry->getMainCharacter() ? registry->getMainCharacter() : NewGrumbo::mainCharacter();
    NewGrumbo* g = grumbo();
    // Computed once and stored. It contains a random share, so asking again would give another
    // place, while the start position, the walk and the scream distance all have to agree on one.
    grumboPosition_ = getNewPositionForGrumbo(g);
    if (g) {
        g->resetGrumboTouches();
        g->setIsTakeable(false);
    }
    // These two flags last until the T-Rex leaves: removeGrumboFlags takes them off on entering
    // state 5 or 9.
    flagsHandler()->addFlagForKey("Idle");
    flagsHandler()->addFlagForKey("DisableAccelerometr");
    growlSoundsRandomizer_ = NSBackRandomizer::randomizerWithStackSize(kGrowlMemory);
    stepSounds_ = soundNames(info, "stepSounds");
    growlSounds_ = soundNames(info, "growlSounds");
    eatingSound_ = info->stringValueForKeyDefaultValue("eatingSound", "");
    trex_ = QKNode::node();
    // Hidden during the unseen footfalls; initWalk shows it, or setState does when the T-Rex runs
    // away before having walked in.
    trex_->setVisible(false);
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(trex_.get(), kNodeZ);
    addNode(trex_.get());
    // Must come before locateTRexAtPosition, which binds the spit system to the head sprite.
    buildPartTree(info);
    // A doll that is already knocked out is not hunted: the T-Rex starts in state 9, at a random
    // distance outside the field, and just runs through. Otherwise it starts with the approach,
    // state 1.
    const bool out = g && g->isKnockedOut();
    const Point start = out ? getTRexLocationWithFakeStepsCount(0) : getTRexLocationWithGrumboPosition(grumboPosition_);
    locateTRexAtPosition(trex_.get(), start);
    NSObjectScheduling::scheduleUpdate(this);
    setState(out ? 9 : 1);
    return true;
}

bool HXTRex::buildPartTree(const Dictionary* info) {
    const auto& keys = partKeys();
    for (size_t i = 0; i < keys.size(); ++i) {
        const Dictionary* p = info->dictionaryForKey(keys[i]);
        Ptr<QKSprite> sprite = QKSprite::spriteWithSpriteFrameName(p->stringValueForKeyDefaultValue("SpriteFrameName", ""));
        if (!sprite) return false;
        // The definition gives positions in metres relative to the parent part, hence the
        // conversion to points.
        const Point at = p->cgPointValueForKeyDefaultValue("Position", Point());
        sprite->setPosition(Point(HXPointsFromMetres(at.x), HXPointsFromMetres(at.y)));
        sprite->setAnchorPoint(p->cgPointValueForKeyDefaultValue("AnchorPoint", Point()));
        sprite->setRotation(kTree[i].rotation);
        sprite->setScale(kTree[i].scale);
        QKNode* parent = kTree[i].parent < 0 ? trex_.get() : parts_[kTree[i].parent].get();
        parent->addChildZ(sprite.get(), kTree[i].z);
        parts_[i] = sprite;
    }
    // Raw shortcuts to the sprites that parts_ holds, listed in the order of partKeys. A swapped
    // pair here would animate the wrong limb without an error.
    QKSprite** fields[] = {&body_,    &tail_,   &neck_,     &head_,      &jaw_,       &pupil_,    &thingL_,
                           &shankL_,  &footL_,  &fingersL_, &thingR_,    &shankR_,    &footR_,    &fingersR_,
                           &shoulderL_, &forearmL_, &handL_, &shoulderR_, &forearmR_, &handR_};
    for (size_t i = 0; i < keys.size(); ++i) *fields[i] = parts_[i].get();
    return true;
}

void HXTRex::locateTRexAtPosition(QKNode* node, Point position) {
    // The side decides the direction: a start left of the field (x below 0) walks right with
    // direction 1 and a flipped node, and other starts walk left with -1.
    trexMovingDirection_ = position.x < 0 ? 1 : -1;
    if (node) {
        node->setVisible(false);
        node->setPosition(position);
        node->setFlipRelativeX(trexMovingDirection_ == 1);
        node->setAnchorPoint(Point());
    }
    // The effects are built again here, because the spit is bound to the head and their layer
    // nodes belong to this placement.
    initSpitSystem();
    initSplutterSystem();
    initDustSystems();
}

Point HXTRex::getTRexLocationWithGrumboPosition(float x) {
    const float w = HXWorldSize.x;
    // The T-Rex comes from the side away from the doll. Beginning 5 m from the doll, x moves out
    // in whole step lengths until it is at least one step outside the field, so whole steps bring
    // it back to that 5 m mark. For illustration, with steps of 8 m and the doll at 20, x goes 15,
    // 7, -1, -9.
    if (HXWorldCenter.x < x) {
        x -= 5;
        while (x > -kStepLength) x -= kStepLength;
    } else {
        x += 5;
        while (x < w + kStepLength) x += kStepLength;
    }
    return Point(HXPointsFromMetres(x), HXPointsFromMetres(kStartY));
}

Point HXTRex::getTRexLocationWithFakeStepsCount(unsigned n) {
    // Each unseen step counted brings the range 23 m nearer: for n = 0 the distance beyond the
    // edge starts at 92 m, for n = 2 at 46 m, with up to 23 m of random extra. The side is a coin
    // toss.
    const float d = 23 * Random::unit() + (4.0f - static_cast<float>(n)) * 23;
    const float x = (Random::next32() & 1) ? HXWorldSize.x + d : -d;
    return Point(HXPointsFromMetres(x), HXPointsFromMetres(kStartY));
}

// ---- motions -------------------------------------------------------------------------------------------

namespace {
template <class F>
void forEachLeg(QKSprite* const (&legs)[2][4], F f) {
    // The four columns are thigh, shank, foot and toes, in that order; the callers' lambdas rely
    // on it.
    for (const auto& leg : legs) f(leg[0], leg[1], leg[2], leg[3]);
}
}  // namespace

// Starts one walking step on the root node and the body parts together. It does not repeat by
// itself: checkTRexLocation calls it again for the next step, after looking at where the T-Rex has
// got to.
void HXTRex::stepAnimation() {
    HXTRexAnimation* a = animation_.get();
    a->stepAnimationForTRexWithDirectionWithSpeed(trex_.get(), trexMovingDirection_, 1);
    a->stepAnimationForBodyWithSpeed(body_, 1);
    a->stepAnimationForNeckWithSpeed(neck_, 1);
    a->stepAnimationForTailWithSpeed(tail_, 1);
    a->stepAnimationForHeadWithNeckWithSpeed(head_, neck_, 1);
    a->stepAnimationForJawWithSpeed(jaw_, 1);
    a->stepAnimationForShoulderWithSpeed(shoulderL_, 1);
    a->stepAnimationForForearmWithSpeed(forearmL_, 1);
    a->stepAnimationForLeftHandWithSpeed(handL_, 1);
    a->stepAnimationForShoulderWithSpeed(shoulderR_, 1);
    a->stepAnimationForForearmWithSpeed(forearmR_, 1);
    a->stepAnimationForRightHandWithSpeed(handR_, 1);
    QKSprite* const legs[2][4] = {{thingL_, shankL_, footL_, fingersL_}, {thingR_, shankR_, footR_, fingersR_}};
    forEachLeg(legs, [a](QKSprite* thing, QKSprite* shank, QKSprite* foot, QKSprite* toes) {
        a->stepAnimationForThingWithFingersWithSpeed(thing, toes, 1);
        a->stepAnimationForShankWithSpeed(shank, 1);
        a->stepAnimationForFootWithSpeed(foot, 1);
        a->stepAnimationForFingersWithSpeed(toes, 1);
    });
}

void HXTRex::stepRunningAnimation() {
    // One factor for all parts keeps the limbs in time with the root node. The tail and arms reuse
    // the walking motions, and the jaw gets no motion of its own here.
    constexpr float s = 0.2f;
    HXTRexAnimation* a = animation_.get();
    a->stepRunningAnimationForTRexWithDirectionWithSpeed(trex_.get(), trexMovingDirection_, s);
    a->stepRunningAnimationForBodyWithSpeed(body_, s);
    a->stepRunningAnimationForNeckWithSpeed(neck_, s);
    a->stepAnimationForTailWithSpeed(tail_, s);
    a->stepRunningAnimationForHeadWithNeckWithSpeed(head_, neck_, s);
    a->stepAnimationForShoulderWithSpeed(shoulderL_, s);
    a->stepAnimationForForearmWithSpeed(forearmL_, s);
    a->stepAnimationForLeftHandWithSpeed(handL_, s);
    a->stepAnimationForShoulderWithSpeed(shoulderR_, s);
    a->stepAnimationForForearmWithSpeed(forearmR_, s);
    a->stepAnimationForRightHandWithSpeed(handR_, s);
    QKSprite* const legs[2][4] = {{thingL_, shankL_, footL_, fingersL_}, {thingR_, shankR_, footR_, fingersR_}};
    forEachLeg(legs, [a](QKSprite* thing, QKSprite* shank, QKSprite* foot, QKSprite* toes) {
        a->stepRunningAnimationForThingWithFingersWithSpeed(thing, toes, s);
        a->stepRunningAnimationForShankWithThingWithSpeed(shank, thing, s);
        a->stepRunningAnimationForFootWithThingWithSpeed(foot, thing, s);
        a->stepRunningAnimationForFingersWithThingWithSpeed(toes, thing, s);
    });
}

namespace {
// The arms' and legs' walk steps that go with a scream or the lunge (legs at s, arms when asked).
void limbSteps(HXTRexAnimation* a, QKSprite* const (&arms)[6], QKSprite* const (&legs)[2][4], float s, bool withArms) {
    // The arms array is read only inside this branch, which is why startAttackAnimation can pass
    // an array of null pointers together with false. The arms use factor 1 whatever s is.
    if (withArms) {
        a->stepAnimationForShoulderWithSpeed(arms[0], 1);
        a->stepAnimationForForearmWithSpeed(arms[1], 1);
        a->stepAnimationForLeftHandWithSpeed(arms[2], 1);
        a->stepAnimationForShoulderWithSpeed(arms[3], 1);
        a->stepAnimationForForearmWithSpeed(arms[4], 1);
        a->stepAnimationForRightHandWithSpeed(arms[5], 1);
    }
    for (const auto& leg : legs) {
        a->stepAnimationForThingWithFingersWithSpeed(leg[0], leg[3], s);
        a->stepAnimationForShankWithSpeed(leg[1], s);
        a->stepAnimationForFootWithSpeed(leg[2], s);
        a->stepAnimationForFingersWithSpeed(leg[3], s);
    }
}
}  // namespace

// Replaces the walking motions of body, neck, head and jaw by those of the scream, while the root
// node, tail, arms and legs get their normal step, so the scream is laid over a step.
void HXTRex::firstScreamAnimation() {
    HXTRexAnimation* a = animation_.get();
    a->stepAnimationForTRexWithDirectionWithSpeed(trex_.get(), trexMovingDirection_, 1);
    a->screamFirstAnimationForBodyWithSpeed(body_, 1);
    a->stepAnimationForTailWithSpeed(tail_, 1);
    a->screamFirstAnimationForNeckWithSpeed(neck_, 1);
    a->screamFirstAnimationForHeadWithNeckWithPupilWithSpeed(head_, neck_, pupil_, 1);
    a->screamFirstAnimationForJawWithSpeed(jaw_, 1);
    QKSprite* const arms[6] = {shoulderL_, forearmL_, handL_, shoulderR_, forearmR_, handR_};
    QKSprite* const legs[2][4] = {{thingL_, shankL_, footL_, fingersL_}, {thingR_, shankR_, footR_, fingersR_}};
    limbSteps(a, arms, legs, 1, true);
}

void HXTRex::secondScreamAnimation() {
    HXTRexAnimation* a = animation_.get();
    a->stepAnimationForTRexWithDirectionWithSpeed(trex_.get(), trexMovingDirection_, 1);
    a->screamSecondAnimationForBodyWithSpeed(body_, 1);
    // Unlike the first scream, this one has a motion of its own for the tail.
    a->screamSecondAnimationForTailWithSpeed(tail_, 1);
    a->screamSecondAnimationForNeckWithSpeed(neck_, 1);
    a->screamSecondAnimationForHeadWithNeckWithPupilWithSpeed(head_, neck_, pupil_, 1);
    a->screamSecondAnimationForJawWithSpeed(jaw_, 1);
    QKSprite* const arms[6] = {shoulderL_, forearmL_, handL_, shoulderR_, forearmR_, handR_};
    QKSprite* const legs[2][4] = {{thingL_, shankL_, footL_, fingersL_}, {thingR_, shankR_, footR_, fingersR_}};
    limbSteps(a, arms, legs, 1, true);
}

void HXTRex::interruptScreamAnimation() {
    animation_->interruptScreamAnimationForHeadWithNeckWithJawWithSpeed(head_, neck_, jaw_, 1);
    animation_->interruptScreamAnimationForBodyWithJawWithSpeed(body_, jaw_, 1);
    animation_->interruptScreamAnimationForJawWithSpeed(jaw_, 1);
}

// Moves only the upper body. No step is started for the root node or legs, so setState has to
// start one itself when the T-Rex leaves state 8.
void HXTRex::screamAnimationAfterAttack() {
    animation_->screamAnimationAfterAttackForBodyWithSpeed(body_, 1);
    animation_->screamAnimationAfterAttackForNeckWithSpeed(neck_, 1);
    animation_->screamAnimationAfterAttackForHeadWithNeckWithPupilWithSpeed(head_, neck_, pupil_, 1);
    animation_->screamAnimationAfterAttackForJawWithSpeed(jaw_, 1);
}

void HXTRex::startAttackAnimation() {
    constexpr float s = 0.75f;
    HXTRexAnimation* a = animation_.get();
    a->stepAnimationForTRexWithDirectionWithSpeed(trex_.get(), trexMovingDirection_, s);
    a->startAttackAnimationForBodyWithSpeed(body_, s);
    // The tail keeps factor 1 while the rest of the lunge uses 0.75.
    a->stepAnimationForTailWithSpeed(tail_, 1);
    a->startAttackAnimationForNeckWithSpeed(neck_, s);
    a->startAttackAnimationForHeadWithNeckWithSpeed(head_, neck_, s);
    a->startAttackAnimationForJawWithSpeed(jaw_, s);
    QKSprite* const arms[6] = {};
    QKSprite* const legs[2][4] = {{thingL_, shankL_, footL_, fingersL_}, {thingR_, shankR_, footR_, fingersR_}};
    limbSteps(a, arms, legs, s, false);
}

void HXTRex::interruptStartAttackAnimation() {
    // Has to match the factor in startAttackAnimation, whose motion is being broken off.
    constexpr float s = 0.75f;
    animation_->interruptStartAttackAnimationForHeadWithNeckWithBodyWithSpeed(head_, neck_, body_, s);
    animation_->interruptStartAttackAnimationForJawWithBodyWithSpeed(jaw_, body_, s);
    animation_->interruptStartAttackAnimationForBodyWithSpeed(body_, s);
}

// Gives the root node and the legs no motion, so the T-Rex stands while it eats. setState depends
// on this: leaving for the run from here needs a fresh running step.
void HXTRex::attackAnimation() {
    constexpr float s = 0.6f;
    HXTRexAnimation* a = animation_.get();
    a->attackAnimationForBodyWithNeckWithHeadWithSpeed(body_, neck_, head_, s);
    a->attackAnimationForTailWithSpeed(tail_, s);
    a->attackAnimationForJawWithSpeed(jaw_, s);
    a->attackAnimationForShoulderWithSpeed(shoulderL_, s);
    a->attackAnimationForForearmWithSpeed(forearmL_, s);
    a->attackAnimationForLeftHandWithSpeed(handL_, s);
    a->attackAnimationForShoulderWithSpeed(shoulderR_, s);
    a->attackAnimationForForearmWithSpeed(forearmR_, s);
    a->attackAnimationForRightHandWithSpeed(handR_, s);
}

void HXTRex::stopAnimation() {
    for (QKNode* n : {static_cast<QKNode*>(trex_.get()), static_cast<QKNode*>(body_), static_cast<QKNode*>(head_),
                      static_cast<QKNode*>(jaw_), static_cast<QKNode*>(neck_), static_cast<QKNode*>(tail_),
                      static_cast<QKNode*>(thingL_), static_cast<QKNode*>(shankL_), static_cast<QKNode*>(footL_),
                      static_cast<QKNode*>(fingersL_), static_cast<QKNode*>(thingR_), static_cast<QKNode*>(shankR_),
                      static_cast<QKNode*>(footR_), static_cast<QKNode*>(fingersR_)})
        if (n) n->stopAllActions();
}

// ---- effects --------------------------------------------------------------------------------------------

void HXTRex::initSpitSystem() {
    // Removing the old system first keeps a second call from leaving two in the layer. If the file
    // cannot be loaded the pointer stays null, and showSpitOnSnap tests for that.
    removeSpitSystem();
    spitSystem_ = QKParticleSystem::systemWithFile(kSpitFile);
    if (!spitSystem_) return;
    // Stopped straight after creation, so that nothing is emitted before showSpitOnSnap resets it.
    spitSystem_->stopSystem();
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(spitSystem_.get(), kSpitZ);
    if (head_) spitSystem_->bindToNodeRelativePosition(head_, Point(HXPointsFromMetres(5.77f), 0));
}

void HXTRex::initSplutterSystem() {
    removeSplutterSystem();
    splutterSystem_ = QKParticleSystem::systemWithFile(kSplutterFile);
    if (!splutterSystem_) return;
    // Not bound to the head yet: bindSplutter does that later, since the angle differs from scream
    // to scream.
    splutterSystem_->stopSystem();
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(splutterSystem_.get(), kSplutterZ);
}

void HXTRex::initDustSystems() {
    removeDustSystems();
    for (const char* file : {kDustRightFile, kDustLeftFile}) {
        Ptr<QKParticleSystem> dust = QKParticleSystem::systemWithFile(file);
        // A file that fails to load is left out, so the list may hold fewer than two systems;
        // showDustUnderLeg simply goes through what is there.
        if (!dust) continue;
        dust->stopSystem();
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(dust.get(), kDustZ);
        dustParticleSystems_.push_back(dust);
    }
}

namespace {
// Shared ending for the three kinds of effect: stop the emission, leave the rest to
// removeInactiveSystem, then drop the reference. An empty pointer is accepted, so the remove
// methods can be called repeatedly.
void letSystemGo(Ptr<QKParticleSystem>& system) {
    if (!system) return;
    system->stopSystem();
    system->removeInactiveSystem();
    system = nullptr;
}
}  // namespace

void HXTRex::removeSpitSystem() { letSystemGo(spitSystem_); }
void HXTRex::removeSplutterSystem() { letSystemGo(splutterSystem_); }
void HXTRex::removeDustSystems() {
    for (auto& d : dustParticleSystems_) letSystemGo(d);
    dustParticleSystems_.clear();
}

void HXTRex::pupilAnimation() {
    if (pupil_) {
        // The threshold of 4.5 lies between the two resting heights, 4.55 and 4.4, so each call
        // moves the pupil to the other place.
        if (pupil_->position().y < HXPointsFromMetres(4.5f)) pupil_->setPosition(Point(HXPointsFromMetres(4.25f), HXPointsFromMetres(4.55f)));
        else pupil_->setPosition(Point(HXPointsFromMetres(4.3f), HXPointsFromMetres(4.4f)));
    }
    // Schedules itself again after a random pause of at least half a second, and so runs until
    // setState stops the selector on leaving state 2.
    runSelectorAfterDelay(this, callfunc_selector(HXTRex::pupilAnimation), 0.5f + Random::unit());
}

// Takes metres in the head's own space and gives points in world space, or the origin when there
// is no head.
Point HXTRex::headPointInWorld(Point metres) const {
    return head_ ? head_->convertToWorldSpace(Point(HXPointsFromMetres(metres.x), HXPointsFromMetres(metres.y))) : Point();
}

void HXTRex::showSpitOnSnap() {
    if (spitSystem_) spitSystem_->resetSystem();
}

void HXTRex::bindSplutter(float angle) {
    if (!splutterSystem_) return;
    // The angle is mirrored with the T-Rex: 130 is used as it stands when walking left and becomes
    // -130 when walking right. The binding is made before the reset, so emission starts with the
    // system already tied to the head.
    if (head_)
        splutterSystem_->runAction(QKBindToNode::actionWithSourceNodeRelativePositionRelativeAngle(
                                       head_, Point(HXPointsFromMetres(4.7f), HXPointsFromMetres(0.7f)), trexMovingDirection_ == 1 ? -angle : angle)
                                       .get());
    splutterSystem_->resetSystem();
}

void HXTRex::showSplutterOnFirstScream() { bindSplutter(130); }
void HXTRex::showSplutterOnSecondScream() { bindSplutter(145); }

namespace {
// A new splutter on the layer at the z, in place of the old one.
Ptr<QKParticleSystem> freshSplutter(int z) {
    Ptr<QKParticleSystem> system = QKParticleSystem::systemWithFile(HXTRex::kSplutterFile);
    if (system)
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(system.get(), z);
    return system;
}
}  // namespace

void HXTRex::showSplutterOnAttack() {
    // The z order is given when a system is added to the layer, so changing it is done by
    // replacing the system. showSplutterAfterAttack goes back to the usual z in the same way.
    removeSplutterSystem();
    splutterSystem_ = freshSplutter(kSplutterAttackZ);
    bindSplutter(130);
}

void HXTRex::showSplutterAfterAttack() {
    removeSplutterSystem();
    splutterSystem_ = freshSplutter(kSplutterZ);
    bindSplutter(145);
}

void HXTRex::hideSplutter() {
    // Only stops the emission. The system is kept, so a later bindSplutter can restart it.
    if (splutterSystem_) splutterSystem_->stopSystem();
}

void HXTRex::showDustUnderLeg(QKNode* node) {
    // A point near the sole, in the foot's own space. It goes through world space because the dust
    // lives under another parent and should stay where the foot came down.
    const Point at = node ? node->convertToWorldSpace(Point(HXPointsFromMetres(3), HXPointsFromMetres(0.2f))) : Point();
    for (auto& dust : dustParticleSystems_) {
        QKNode* parent = dust->parent();
        dust->setPosition(parent ? parent->convertToNodeSpace(at) : at);
        // A very short duration turns the emitter into a single puff per footfall.
        dust->setDuration(0.05f);
        dust->resetSystem();
    }
}

float HXTRex::footfallShake(float t, float rr) {
    const float w = HXWorldSize.x;
    // Full strength inside the field, fading by 0.07 per step length outside it: one step out
    // gives 0.33, five give 0.05 and six give 0. The random part of up to 0.05 either way is added
    // after the clamp, so the result can fall slightly below zero.
    float b = 0.4f;
    if (t < 0) b = std::max(0.0f, 0.4f - 0.07f * std::fabs(t) / kStepLength);
    else if (t > w) b = std::max(0.0f, 0.4f - 0.07f * (t - w) / kStepLength);
    return b + 0.05f * rr;
}

float HXTRex::footfallVolume(float t) {
    const float w = HXWorldSize.x;
    // Loses a fifth per step length outside the field: one step out gives 0.8, and from five steps
    // on it is silent.
    if (t < 0) return std::max(0.0f, 1 - 0.2f * std::fabs(t) / kStepLength);
    if (t > w) return std::max(0.0f, 1 - 0.2f * (t - w) / kStepLength);
    return 1;
}

void HXTRex::shakeScreen() {
    const float t = trex_ ? trex_->position().x / HXPTMRatio : 0;
    // The last shake and the footfall count are stored even without a layer to shake, because the
    // state dump reports them.
    lastShake_ = footfallShake(t, Random::minusOneToOne());
    ++footfalls_;
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addShakeWithAmplitudeAndDampTime(Point(0, HXPointsFromMetres(lastShake_)), 0);
}

void HXTRex::playStepSoundWithVolume(float v) {
    // Stored before the test for an empty list, so the state dump shows the volume even if no step
    // sound is defined.
    lastStepVolume_ = v;
    if (stepSounds_.empty()) return;
    const std::string& name = stepSounds_[Random::next32() % stepSounds_.size()];
    if (HXAudioPlayer* player = HXAudioPlayer::sharedPlayer()) player->playSingleSoundWithVolumeAndPitch(name, v, 1);
}

void HXTRex::playStepSound() { playStepSoundWithVolume(footfallVolume(trex_ ? trex_->position().x / HXPTMRatio : 0)); }

void HXTRex::playGrowlSoundWithVolume(float v) {
    if (growlSounds_.empty()) return;
    // Unlike the step sounds, which are drawn independently, growls go through a randomizer of
    // limited memory. It is kept in a member because its state has to last from one growl to the
    // next.
    const std::string& name = randomObjectWithRandomizer(growlSounds_, *growlSoundsRandomizer_);
    // The growl is placed where the T-Rex starts its approach. Nothing in that calculation is
    // random, so the stored doll position gives the same place again.
    const Point start = getTRexLocationWithGrumboPosition(grumboPosition_);
    if (HXAudioPlayer* player = HXAudioPlayer::sharedPlayer())
        player->playSingleSoundWithDelayAndVolumeAndPos(name, 0, v, Point(start.x / HXPTMRatio, start.y / HXPTMRatio));
}

void HXTRex::playGrowlSound() {
    if (growlSounds_.empty()) return;
    const std::string& name = randomObjectWithRandomizer(growlSounds_, *growlSoundsRandomizer_);
    if (HXAudioPlayer* player = HXAudioPlayer::sharedPlayer()) player->playSingleSound(name);
}

// ---- state ---------------------------------------------------------------------------------------------

void HXTRex::setStateWithString(const std::string& s) {
    // Names that match none of these are ignored. States 1, 3 and 9 have no name here; 1 and 9 are
    // chosen at initialisation and 3 by checkTRexLocation.
    if (s == "Walk") setState(2);
    else if (s == "SecondScream") setState(4);
    else if (s == "StartAttack") setState(6);
    else if (s == "WalkAway") setState(5);
    else if (s == "Attack") setState(7);
    else if (s == "ScreamAfterAttack") setState(8);
}

void HXTRex::removeGrumboFlags() {
    flagsHandler()->removeFlagForKey("Idle");
    flagsHandler()->removeFlagForKey("DisableAccelerometr");
}

void HXTRex::setState(int n) {
    const int o = curState_;
    // Entering the current state again does nothing, so its sounds, weld and timers are not
    // started twice.
    if (n == o) return;
    // The calls below run much other code, so a reference is held until the change is complete.
    Ptr<HXTRex> keep(this);
    NewGrumbo* g = grumbo();
    // Leaving o.
    if (o == 1) stopSelector(this, callfunc_selector(HXTRex::initFakeStep));
    // pupilAnimation schedules itself again each time, so it ends only by being stopped.
    if (o == 2) stopSelector(this, callfunc_selector(HXTRex::pupilAnimation));
    // Undoes what state 7 started: the pupil turns back, the chewing actions stop and the sound
    // loop ends. The loop is stopped under the same condition as it was started, so the two calls
    // stay paired.
    if (o == 7) {
        if (pupil_) pupil_->runAction(QKRotateTo::actionWithDurationAngle(1.5f, 0).get());
        for (QKNode* p : {static_cast<QKNode*>(body_), static_cast<QKNode*>(head_), static_cast<QKNode*>(jaw_)})
            if (p) p->stopAllActions();
        if (!eatingSound_.empty()) stopLoopedSound(eatingSound_);
    }
    if (n == 9 && (o == 3 || o == 4)) {
        // Asked before the interruption, because that acts on the jaw too. If a step is still
        // under way, the running step is left to checkTRexLocation; otherwise it has to be started
        // here, or the T-Rex would stand still.
        const bool moving = animation_->trexIsMovingForJawWithSpeed(jaw_, 1);
        interruptScreamAnimation();
        if (!moving) stepRunningAnimation();
    }
    if (n == 9 && o == 6) interruptStartAttackAnimation();
    // Entering n.
    switch (n) {
        case 1:
            if (g && g->face()) g->face()->setMood(HXGrumboFace::kMoodSad);
            // Counts from 1, because initFakeStep uses the number itself to scale its shake and
            // volume.
            fakeStepsCount_ = 1;
            playGrowlSoundWithVolume(0.5f);
            runSelectorAfterDelay(this, callfunc_selector(HXTRex::initFakeStep), kFakeStepDelay);
            break;
        case 2: initWalk(); break;
        case 3: firstScreamAnimation(); break;
        case 4: secondScreamAnimation(); break;
        case 6: startAttackAnimation(); break;
        case 7:
            // The fear ends here, so update stops shaking a doll whose legs are about to be welded
            // together.
            grumboIsFear_ = false;
            jointLegsWithGrumbo(g);
            if (!eatingSound_.empty()) playLoopedSound(eatingSound_);
            attackAnimation();
            break;
        case 8: screamAnimationAfterAttack(); break;
        case 5:
            // Both ways out, this and state 9, remove the copies, the flags and the weld, so
            // nothing of the attack stays on the doll after the T-Rex has gone.
            removeFakeParts();
            removeGrumboFlags();
            destroyJointLegs();
            // The scream after eating moves neither root nor legs, so the walk must be restarted
            // by hand.
            if (o == 8) stepAnimation();
            break;
        case 9:
            if (HXGameLayer* layer = HXGameLayer::sharedLayer(); layer && trex_ && trex_->parent() == layer)
                layer->reorderChildZ(trex_.get(), kRunZ);
            if (pupil_) pupil_->setPosition(Point(HXPointsFromMetres(4.25f), HXPointsFromMetres(4.55f)));
            removeSplutterSystem();
            removeFakeParts();
            removeGrumboFlags();
            destroyJointLegs();
            // Neither eating nor the scream after it moves the root node, so the run needs its
            // first step here.
            if (o == 7 || o == 8) stepRunningAnimation();
            // From these states the T-Rex has not been shown or moved yet, so it gets both its
            // visibility and its first running step.
            if (o == 0 || o == 1) {
                if (trex_) trex_->setVisible(true);
                stepRunningAnimation();
            }
            break;
        default: break;
    }
    // Assigned last: code called while leaving or entering still sees the old state in curState_.
    curState_ = n;
}

void HXTRex::initFakeStep() {
    const unsigned n = fakeStepsCount_;
    // The doll starts for its place at the first footfall, before the T-Rex is visible.
    if (n == 1) needMoveToDest_ = true;
    // Grows as the T-Rex comes nearer: 0.19 for the first step and 0.26 for the second, with
    // volumes 0.33 and 0.66. That continues the fading of 0.07 per step length in footfallShake.
    const float a = (3.0f - static_cast<float>(n)) * -0.07f + 0.33f;
    lastShake_ = a;
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addShakeWithAmplitudeAndDampTime(Point(0, HXPointsFromMetres(a)), 0);
    playStepSoundWithVolume(0.33f * static_cast<float>(n));
    fakeStepsCount_ = n + 1;
    // Two unseen steps in all: after the first the count is 2 and another is scheduled, after the
    // second it is 3 and the visible walk begins.
    if (fakeStepsCount_ <= 2) runSelectorAfterDelay(this, callfunc_selector(HXTRex::initFakeStep), kFakeStepDelay);
    else if (fakeStepsCount_ == 3) setState(2);
}

void HXTRex::initWalk() {
    if (trex_) trex_->setVisible(true);
    stepAnimation();
    pupilAnimation();
}

bool HXTRex::trexIsCanScreamWithPosition(float x) {
    const float t = trex_ ? trex_->position().x / HXPTMRatio : 0;
    const float d = std::fabs(t - x);
    // Both limits are exclusive. Being too near rules out the scream as much as being too far, and
    // then checkTRexLocation goes on with another step.
    return d > kScreamNear && d < kScreamFar;
}

bool HXTRex::trexIsOutOfScreen() {
    const float t = trex_ ? trex_->position().x / HXPTMRatio : 0;
    // Only the edge ahead counts. A T-Rex that has just started is outside the edge behind it and
    // must not be taken for one that has left.
    return trexMovingDirection_ == 1 ? t > HXWorldSize.x + kOutOfScreen : t < -kOutOfScreen;
}

void HXTRex::checkTRexLocation() {
    // Decides what follows a finished step: leave, scream or take another. The other states are
    // not step loops, so they are left to setState.
    switch (curState_) {
        case 9:
            if (trexIsOutOfScreen()) removeTRex();
            else stepRunningAnimation();
            break;
        case 5:
            if (trexIsOutOfScreen()) removeTRex();
            else stepAnimation();
            break;
        case 2:
            if (trexIsCanScreamWithPosition(grumboPosition_)) setState(3);
            else stepAnimation();
            break;
        default: break;
    }
}

void HXTRex::update(float dt) {
    NewGrumbo* g = grumbo();
    if (g) {
        HXGrumboActionManager* actions = g->actionManager();
        // Arrival is tested before the retry below, so a doll that is already in place gets no new
        // move action.
        if (needMoveToDest_ && checkCurrentPositionForGrumboWithDestination(g, grumboPosition_)) {
            needMoveToDest_ = false;
            if (actions) actions->stopCurrentAction();
        }
        lastMoveActionStarted_ += dt;
        // A new walk is tried only when enough time has passed, the doll is not already walking,
        // and it is conscious and on the ground. This brings it back on its way after something
        // else has interrupted the walk.
        if (needMoveToDest_ && lastMoveActionStarted_ > kMoveRetry && actions &&
            !dynamic_cast<HXGrumboActionMove*>(actions->currentAction()) && !g->isKnockedOut() && g->isGrumboOnGround()) {
            auto move = make<HXGrumboActionMove>();
            const b2Body* trunk = g->getPartBodyForType(kGrumboPartBody);
            // The action wants a distance relative to the trunk, positive to the right: a goal of
            // 7 with the trunk at 10 gives -3.
            const float offset = grumboPosition_ - (trunk ? trunk->GetPosition().x : 0);
            if (move->initWithGrumboOffsetStepLengthSpeed(g, offset, 1.0f, 1)) actions->replaceCurrentAction(move.get());
            // Reset even if the action could not be made, so a failed attempt also waits for the
            // full interval.
            lastMoveActionStarted_ = 0;
        }
        HXFreezeEffect* freeze = g->existingFreezeEffect();
        // A fleeing T-Rex no longer frightens, and a doll with frozen parts cannot tremble.
        if (grumboIsFear_ && curState_ != 9 && !(freeze && freeze->isGrumboHasEffectedParts())) updateGrumboFear(dt);
        if (needMoveToDest_ && curState_ == 9) {
            needMoveToDest_ = false;
            if (actions) actions->stopCurrentAction();
        }
    }
    if (splutterSystem_ && head_) {
        // The splutter is turned by hand while eating and screaming afterwards, mirrored for a
        // T-Rex facing left. With the head at 30 in state 8, facing right gives -15 and facing
        // left 195.
        const float h = head_->rotation();
        if (curState_ == 7) splutterSystem_->setRotation(trexMovingDirection_ == 1 ? h : 180 - h);
        else if (curState_ == 8) splutterSystem_->setRotation(trexMovingDirection_ == 1 ? h - 45 : 180 - (h - 45));
    }
}

void HXTRex::removeTRex() { postSuicideNotification(); }

// ---- the doll ---------------------------------------------------------------------------------------------

float HXTRex::getNewPositionForGrumbo(NewGrumbo* g) {
    const b2Body* trunk = g ? g->getPartBodyForType(kGrumboPartBody) : nullptr;
    // Without a trunk the centre of the world stands in, which then counts as the left half below.
    const float x = trunk ? trunk->GetWorldCenter().x : HXWorldCenter.x;
    if (HXFreezeEffect* f = g ? g->existingFreezeEffect() : nullptr;
        f && (f->isPartFrozen(kGrumboPartLeftLeg) || f->isPartFrozen(kGrumboPartRightLeg)))
        return x;
    return x > HXWorldCenter.x ? HXWorldSize.x - 7 - 0.5f * Random::minusOneToOne() : 7 + 0.5f * Random::minusOneToOne();
}

void HXTRex::setGrumboIsFear() {
    if (NewGrumbo* g = grumbo(); g && g->face()) g->face()->setMood(HXGrumboFace::kMoodVerySad);
    grumboIsFear_ = true;
}

void HXTRex::updateGrumboFear(float dt) {
    NewGrumbo* g = grumbo();
    // Two countdowns work together: the slower choice of a new random direction, and the impulses,
    // which reverse the vector each time. Successive pushes therefore cancel out and the doll
    // trembles instead of drifting.
    shakingRandomizeTime_ -= dt;
    if (shakingRandomizeTime_ < 0) {
        // Adding the interval keeps the overshoot, so the redirections do not slip later with the
        // frame time.
        shakingRandomizeTime_ += kShakeRedirect;
        const float x = Random::minusOneToOne(), y = Random::minusOneToOne();
        curShakeVector_.Set(kShakeImpulse * x, kShakeImpulse * y);
    }
    shakingTime_ -= dt;
    if (shakingTime_ < 0) {
        shakingTime_ = kShakeInterval;
        curShakeVector_ = -curShakeVector_;
        if (!g) return;
        if (b2Body* trunk = g->getPartBodyForType(kGrumboPartBody); trunk && trunk->GetType() == b2_dynamicBody)
            trunk->ApplyLinearImpulse(curShakeVector_, trunk->GetWorldCenter(), true);
        // The head gets half the impulse of the trunk.
        if (b2Body* head = g->getPartBodyForType(kGrumboPartHead); head && head->GetType() == b2_dynamicBody)
            head->ApplyLinearImpulse(0.5f * curShakeVector_, head->GetWorldCenter(), true);
    }
}

void HXTRex::jointLegsWithGrumbo(NewGrumbo* g) {
    if (!g || !HXWorld) return;
    if (HXFreezeEffect* f = g->existingFreezeEffect();
        f && (f->isPartFrozen(kGrumboPartLeftLeg) || f->isPartFrozen(kGrumboPartRightLeg)))
        return;
    // Both legs must exist before anything is changed, so a doll that lacks one is left as it is.
    b2Body* left = g->getPartForSymbolicName("GrumboLLeg");
    b2Body* right = g->getPartForSymbolicName("GrumboRLeg");
    if (!left || !right) return;
    // legsJoint_ can remember one weld only, so an earlier one goes first.
    destroyJointLegs();
    // Both legs are turned to angle 0 before the weld is made, so that they agree with its
    // reference angle of 0 and are not twisted by it.
    left->SetTransform(left->GetWorldCenter(), 0);
    right->SetTransform(right->GetWorldCenter(), 0);
    b2WeldJointDef def;
    def.bodyA = right;
    def.bodyB = left;
    def.collideConnected = false;
    def.localAnchorA = left->GetPosition();
    def.localAnchorB = right->GetPosition();
    def.referenceAngle = 0;
    b2SetFrequencyAndDampingRatio(def, 0, 0);
    legsJoint_ = HXWorld->CreateJoint(&def);
}

void HXTRex::destroyJointLegs() {
    if (!legsJoint_) return;
    b2Joint* joint = legsJoint_;
    // Cleared before the search, so the pointer is gone on every way out, including the one
    // without a world.
    legsJoint_ = nullptr;
    if (!HXWorld) return;
    // Box2D destroys a joint together with either of its bodies, which may have happened already.
    // The stored address is therefore only compared with the joints still in the world, and is
    // used only if it is found there.
    for (b2Joint* j = HXWorld->GetJointList(); j; j = j->GetNext())
        if (j == joint) {
            if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) world->destroyJoint(joint);
            else HXWorld->DestroyJoint(joint);
            // The loop must end here, because j points to the joint that was just destroyed.
            return;
        }
}

bool HXTRex::checkCurrentPositionForGrumboWithDestination(NewGrumbo* g, float x) {
    const b2Body* trunk = g ? g->getPartBodyForType(kGrumboPartBody) : nullptr;
    if (!trunk) return false;
    const float at = trunk->GetPosition().x;
    // Half a metre either way counts as arrived: for a goal of 7, anything between 6.5 and 7.5.
    return at > x - 0.5f && at < x + 0.5f;
}

void HXTRex::removeSnowFromGrumboPart(b2Body* part) {
    const GameObjectData* d = part ? HXBodyData(part) : nullptr;
    // userInfo is cast below to a character part's record, so the type has to be checked first.
    if (!d || d->type != kGameObjectDataTypeCharacterPart || !d->userInfo) return;
    if (HXSnowEffect* snow = static_cast<GrumboPartInfo*>(d->userInfo)->snow) snow->removeAllParticlesAnimated(true);
}

Ptr<HXNodeDrawer> HXTRex::tearOffGrumboPartWithDurationWithDelayAtPosition(const std::string& name, float d, float t, Point p) {
    NewGrumbo* g = grumbo();
    if (!g) return nullptr;
    b2Body* partBody = g->getPartForSymbolicName(name);
    // Snow and ice are cleared before the part is hidden and its sprite copied.
    removeSnowFromGrumboPart(partBody);
    HXFreezeEffect* freeze = g->existingFreezeEffect();
    if (name == "GrumboHead") {
        if (freeze && freeze->isPartFrozen(kGrumboPartHead)) freeze->breakGlaze();
        // headPaid_ makes the head pay once per T-Rex, however often it is torn off.
        if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic(); stats && !headPaid_) {
            headPaid_ = true;
            moneyEarned_ += stats->addMoneyWithLevel(kHeadMoney, stats->itemGradeManager().levelForItemID(itemID_));
        }
        g->knockOut(kKnockOut);
    } else if (name == "GrumboBody") {
        if (freeze && freeze->isGrumboHasEffectedParts()) freeze->breakGlaze();
        // The legs have no flying copy of their own, but they come loose with the trunk, so their
        // snow is removed here too.
        removeSnowFromGrumboPart(g->getPartForSymbolicName("GrumboLLeg"));
        removeSnowFromGrumboPart(g->getPartForSymbolicName("GrumboRLeg"));
        g->destroyLegJoints();
        g->setShadowVisible(false);
    }
    if (partBody) g->destroyAllJointsForPartAndHidePart(partBody);
    // Without a sprite there is no copy, but the effects above, such as the knockout and the cut
    // joints, have already happened.
    QKSprite* sprite = g->getSpriteForPartName(name);
    if (!sprite) return nullptr;
    Ptr<HXNodeDrawer> copy = HXNodeDrawer::drawerWithNodeApplySelfTransform(sprite, true);
    if (!copy) return nullptr;
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    // p is in points, whereas headPointInWorld expects metres.
    const Point world = headPointInWorld(Point(p.x / HXPTMRatio, p.y / HXPTMRatio));
    copy->setPosition(layer ? layer->convertToNodeSpace(world) : world);
    if (layer) layer->addChildZ(copy.get(), kCopyZ);
    // The copy's action can outlast the head, so it must not keep a plain pointer to it.
    WeakPtr<QKSprite> head(head_);
    // Shared by the two lambdas below: the start action writes the distance and the update action
    // reads it.
    auto dist = std::make_shared<Point>();
    Ptr<QKFiniteTimeAction> fly = QKBlockAction::actionWithDurationUpdateActionStartAction(
        t + d,
        [head, dist](Object* target, float f) {
            QKNode* node = qkActionTargetNode(target);
            if (!node) return;
            const Point local(HXPointsFromMetres(3.2f) + f * dist->x, HXPointsFromMetres(0.47f) + f * dist->y);
            // Worked out anew at each update, because the head moves while the copy flies. With p
            // at (3.2, 0.47) metres the distance is (2.57, 2.7), so the copy ends at (5.77, 3.17)
            // in the head's space.
            const Point w = head ? head->convertToWorldSpace(local) : Point();
            QKNode* parent = node->parent();
            node->setPosition(parent ? parent->convertToNodeSpace(w) : w);
        },
        [dist, p](Object*, float&) { *dist = Point(HXPointsFromMetres(5.77f) - p.x, HXPointsFromMetres(3.17f) - p.y); });
    // The flight lasts t + d and the shrinking waits t and then takes d, so both finish together.
    Ptr<QKFiniteTimeAction> shrink = QKSequence::actionOneTwo(QKDelayTime::actionWithDuration(t).get(),
                                                             QKScaleTo::actionWithDurationScale(d, 0).get());
    copy->runAction(QKSpawn::actionOneTwo(shrink.get(), fly.get()).get());
    return copy;
}

// Only a weak reference is kept, as with the other copies: the layer holds the node, and the copy
// may be gone before removeFakeParts asks for it.
void HXTRex::tearOffGrumboHeadWithSpeed(float s) {
    fakeHead_ = tearOffGrumboPartWithDurationWithDelayAtPosition("GrumboHead", 2.4f * s, 0, Point(HXPointsFromMetres(3), 0)).get();
}

void HXTRex::tearOffGrumboBodyWithSpeed(float s) {
    const Point p(HXPointsFromMetres(3.2f), HXPointsFromMetres(0.47f));
    // The pieces follow each other: for s = 1 the right arm shrinks from 0 to 0.6 s, the left arm
    // from 0.6 to 1.2 and the trunk from 1.2 to 3.0. The doll loses all three at once, though,
    // because the joints are cut in the call itself.
    fakeRarm_ = tearOffGrumboPartWithDurationWithDelayAtPosition("GrumboRArm", 0.6f * s, 0, p).get();
    fakeLarm_ = tearOffGrumboPartWithDurationWithDelayAtPosition("GrumboLArm", 0.6f * s, 0.6f * s, p).get();
    fakeBody_ = tearOffGrumboPartWithDurationWithDelayAtPosition("GrumboBody", 1.8f * s, 1.2f * s, p).get();
}

void HXTRex::removeFakeParts() {
    // Clearing the references makes a second call harmless. Only the copies are removed; the
    // hidden parts of the doll are not brought back here.
    for (WeakPtr<HXNodeDrawer>* copy : {&fakeHead_, &fakeBody_, &fakeLarm_, &fakeRarm_}) {
        if (HXNodeDrawer* c = copy->get()) c->removeFromParentAndCleanup(true);
        *copy = nullptr;
    }
}
