/*
 * Runs a rabbit that flies at the character, welds itself to a body part, hurts the character and
 * earns money while it clings, and bears another rabbit. A contact merely sets needToBite_; the
 * next update makes the joint, and destroyBiteJoint undoes the bite and tells the delegate.
 * Landing on the bottom edge starts idle life instead: the body is parked far off stage and the
 * picture hops and grooms itself by node actions. queryTouchPoint brings body and picture together
 * again for a drag. The flags for biting, ground, idling and detached body steer these changes and
 * must be kept in step.
 */
#include "items/creatures/HXMutantRabbit.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboActionJoints.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameItemController.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXObjectFactory.h"
#include "core/HXPhysicsWorld.h"
#include "core/TzoShapeCache.h"
#include "core/b2Additions.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKAnimationFileCache.h"
#include "engine/QKBlendingCustomeAnimate.h"
#include "engine/QKCustomAnimate.h"
#include "engine/QKDirector.h"
#include "items/creatures/HXCreaturesCharacter.h"
#include "items/creatures/HXMutantRabbitController.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXMutantRabbit, HXGameObject);

namespace {
constexpr int kIdleTag = 0x7AB1;
const char* const kFarLimbs[] = {"Rabbit_ARM_back", "Rabbit_ARM_forearm_back", "Rabbit_ARM_hand_back",
                                 "Rabbit_LEG_shin_back", "Rabbit_LEG_foot_back"};

// Parts of the current character go by their symbolic names; others get a name made from their
// index, such as "part3", so the delegate can still tell them apart.
std::string partNameOf(const b2Body* part) {
    NewGrumbo* g = HXCreaturesMainCharacter();
    if (g && g->isGrumboPart(part)) return g->getSymbolicNameForPart(part);
    return "part" + std::to_string(HXCreaturesPartIndex(part));
}

// Box2D frees a joint along with either of its bodies, which can leave the stored pointer stale.
// The joint is therefore looked up on its owner first and touched only if found there. An owning
// HXPhysicsWorld has to do the destroying itself when there is one.
void destroyJointSafely(b2Body* owner, b2Joint* joint) {
    if (!HXWorld || !HXBodyHoldsJoint(owner, joint)) return;
    if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) world->destroyJoint(joint);
    else HXWorld->DestroyJoint(joint);
}
}  // namespace

const std::vector<std::string>& HXMutantRabbit::animationFiles() {
    static const std::vector<std::string> files{kFly,
                                                kClinging,
                                                "Rabbit_Idle_scratch",
                                                "Rabbit_Idle_wash",
                                                kJump,
                                                "Rabbit_Idle_stamp",
                                                kStay};
    return files;
}

HXMutantRabbit::HXMutantRabbit() = default;

HXMutantRabbit::~HXMutantRabbit() {
    // Cleared first so that nothing during the teardown reports to the delegate.
    delegate_ = nullptr;
    // Both joints go before the body, since destroying the body would free them and leave these
    // pointers stale.
    if (mouseJoint_) deattach();
    if (biteJoint_) {
        destroyJointSafely(objBody_, biteJoint_);
        biteJoint_ = nullptr;
    }
    if (bodyNode_) {
        // The node may be held elsewhere for longer than the rabbit lives, so it must lose its
        // pointer back to it.
        bodyNode_->setDelegate(nullptr);
        bodyNode_->removeFromParentWithCleanup();
    }
    destroyObjBody();
}

float HXMutantRabbit::contentScale() const {
    QKDirector* director = QKDirector::sharedDirector();
    return director ? director->contentScaleFactor() : 1.0f;
}

bool HXMutantRabbit::initWithDictionaryPositionUserData(const Dictionary* dict, const b2Vec2& position, Object*) {
    // Both values must be set before the common init, which reads initWithScale_ to choose the
    // small starting size and the launch impulse. The bite delay keeps a newborn from biting at
    // once. The user data itself is ignored.
    initWithScale_ = true;
    biteDelay_ = kNewbornBiteDelay;
    return initWithDictionaryPosition(dict, position);
}

bool HXMutantRabbit::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!init() || !dict) return false;
    if (!HXWorld) {
        QKLogLine("HXMutantRabbit: no world, no rabbit");
        return false;
    }
    NewGrumbo* g = HXCreaturesMainCharacter();
    // A rabbit is unflipped only when it starts to the right of the character; at the same x, to
    // the left or without a character it is flipped. With the rabbit at x = 3 and the character at
    // x = 5, isFlip_ is true and the factor l below is -1.
    isFlip_ = !(g && g->body() && position.x > g->body()->GetPosition().x);
    itemID_ = dict->stringValueForKeyDefaultValue("itemID", "");
    soundJawsTime_ = 0;
    // Graphics come before the body, because the body's data needs the node as its sprite.
    if (!loadGraphics()) return false;
    bodyNode_->setPosition(Point(position.x * HXPTMRatio, position.y * HXPTMRatio));

    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = position;
    bd.angularDamping = 3.0f;
    bd.allowSleep = false;
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    objBody_ = world ? world->createBody(bd) : HXWorld->CreateBody(&bd);
    if (!objBody_) return false;
    auto* data = new GameObjectData(kGameObjectDataTypeObject, kKind);
    data->sprite = bodyNode_.get();
    // The handler is how contacts of this body find their way to handleBeginContact.
    data->setHandler(this);
    HXSetBodyData(objBody_, data);
    TzoShapeCache* shapes = TzoShapeCache::sharedShapeCache();
    if (shapes && shapes->shapeNamed(kShapeName)) {
        shapes->addFixturesToBodyForShapeNameWithScaleVectorWithShiftVectorAndFixtureData(objBody_, kShapeName,
                                                                                         b2Vec2(1, 1), b2Vec2(0, 0),
                                                                                         nullptr);
    } else {
        QKLog("HXMutantRabbit: no shape \"%s\"; the rabbit gets a round body", kShapeName);
        b2CircleShape c;
        c.m_radius = 1.0f;
        objBody_->CreateFixture(&c, 1.0f);
    }
    // Spin and launch share this sign. A rabbit left of the character gets -1 and so turns
    // clockwise; a newborn there is also thrown to the left, away from the character, and upward.
    const float l = isFlip_ ? -1.0f : 1.0f;
    objBody_->ApplyTorque(100000 * l, true);
    objBody_->ApplyAngularImpulse(10000 * l, true);
    HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer();
    if (initWithScale_) {
        // loadGraphics has set a newborn's node to 0.2 of its size; this grows it to full size.
        bodyNode_->runAction(QKScaleTo::actionWithDurationScale(0.3f, 1.0f).get());
        objBody_->ApplyLinearImpulse(b2Vec2(1000 * HXWorldSize.x * l, 1000 * HXWorldSize.y), objBody_->GetWorldCenter(),
                                     true);
        if (audio) {
            audio->playSingleSound("pie_drop.wav");
            audio->playSingleSound("Baguette_drop.wav");
        }
    } else if (audio) {
        audio->playSingleSound("spider_fly.wav");
    }
    return true;
}

bool HXMutantRabbit::loadGraphics() {
    currentAnimation_ = kFly;
    // Each file is checked before the node is built, so a missing idle animation refuses the
    // rabbit here and not in the middle of its life on the floor.
    for (const std::string& name : animationFiles()) {
        QKAnimationFile* file = QKAnimationFileCache::fileWithNameShared(name);
        if (!file || !file->rootNode() || file->rootNode()->children().empty()) {
            QKLog("HXMutantRabbit: the animation file %s is missing or empty; no rabbit", name.c_str());
            return false;
        }
    }
    bodyNode_ = QKAnimatedNode::nodeWithAnimationFileNames(animationFiles());
    if (!bodyNode_ || !bodyNode_->animationByName(kFly)) {
        QKLogLine("HXMutantRabbit: the rabbit's animation files are missing; no rabbit");
        bodyNode_ = nullptr;
        return false;
    }
    bodyNode_->setDelegate(this);
    bodyNode_->setFlipRelativeX(isFlip_);
    bodyNode_->setConvertLinearTransform(isFlip_);
    // The node joins the layer only after the checks, so a refused rabbit leaves nothing on the
    // stage.
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(bodyNode_.get(), kNodeZ);
    addNode(bodyNode_.get());
    // The weights start with the flying animation at 1 and the rest at 0, which matches
    // currentAnimation_. setAnimation relies on that match, as it clears no weight but the current
    // one's.
    for (const std::string& name : animationFiles()) bodyNode_->setWeightByAnimationName(name == kFly ? 1.0f : 0.0f, name);
    for (const char* limb : kFarLimbs)
        if (QKSprite* s = bodyNode_->childByName(limb)) s->setColor(qkColor3B{210, 190, 180});
    if (initWithScale_) bodyNode_->setScale(0.2f);
    return true;
}

void HXMutantRabbit::setAnimation(const std::string& name) {
    if (!bodyNode_) return;
    // The old weight is cleared before the new one is set, so asking for the animation that is
    // already current leaves it at 1 and not at 0.
    bodyNode_->setWeightByAnimationName(0, currentAnimation_);
    bodyNode_->setWeightByAnimationName(1, name);
    currentAnimation_ = name;
}

void HXMutantRabbit::cancelPending() {
    // Concerns actions scheduled on the rabbit itself; those running on the picture are ended by
    // bodyNode_->cleanup() in stopAllSpriteAnimations.
    NSObjectScheduling::stopAllActions(this);
}

void HXMutantRabbit::stopAllSpriteAnimations() {
    // Cleaning up the node also drops cross-fades under way, so their closing blocks cannot switch
    // the animation later. Weights and currentAnimation_ stay as they were.
    if (bodyNode_) bodyNode_->cleanup();
    cancelPending();
    stopAllLoopedSounds();
}

bool HXMutantRabbit::isBirthPending() { return isSelectorRun(this, callfunc_selector(HXMutantRabbit::bornNewRabbit)); }

// ---- per frame -------------------------------------------------------------------------------

void HXMutantRabbit::update(float dt) {
    // The bite and its end call out to the delegate and the character; this reference keeps the
    // rabbit alive until the function returns.
    Ptr<HXMutantRabbit> keep(this);
    // The delay keeps falling below zero, and a value below zero is what permits a bite in
    // handleBeginContact.
    biteDelay_ -= dt;
    if (needToBite_) {
        // Cleared before the attempt, so one contact gives one try; if the player has taken the
        // rabbit meanwhile, the bite is dropped.
        needToBite_ = false;
        if (!isObjectTaken()) {
            createBiteJoint();
            if (biteJoint_) {
                runFuckAnimation();
                // The birth comes 2 to 4 s into the bite (a unit value of 0.25 gives 2.5 s) and is
                // called off if the bite ends sooner.
                runSelectorAfterDelay(this, callfunc_selector(HXMutantRabbit::bornNewRabbit), 2 + 2 * Random::unit());
                playLoopedSound("jaws_eat.wav");
            }
        }
    }
    if (!biteJoint_) return;
    // This check has to come before the joint or the part is used, since either may have been
    // freed by the physics world since the last frame.
    if (!HXBodyHoldsJoint(objBody_, biteJoint_) || (bodyToBite_ && !isLiveBody(bodyToBite_))) {
        // The part let go of its joints (cut, melted, reset): the bite is over.
        biteJoint_ = nullptr;
        // With the pointer already null this destroys no joint; the remembered part name still
        // lets it through its guard to tell the delegate and stop the sound.
        destroyBiteJoint();
        return;
    }
    // A fast pull by the player or a violent swing of the part tears the rabbit off.
    if (objBody_ && objBody_->GetLinearVelocity().Length() > kTearSpeed) {
        destroyBiteJoint();
        return;
    }
    soundJawsTime_ += dt;
    if (soundJawsTime_ > kBiteTick) {
        // Set to zero instead of reduced by the tick length, so a long frame yields one tick and
        // its surplus time is lost.
        soundJawsTime_ = 0;
        ++ticks_;
        if (HXGlobalStatistic* s = HXGlobalStatistic::sharedStatistic()) s->addMoneyWithLevel(kTickMoney, definitionGradeLevel());
        if (NewGrumbo* g = HXCreaturesMainCharacter()) g->applyDamageFromElementCategory(kTickDamage, "");
    }
}

void HXMutantRabbit::handleBeginContact(b2Contact* contact) {
    if (!contact) return;
    b2Fixture* otherFixture = getCollidedFixture(contact);
    b2Body* other = otherFixture ? otherFixture->GetBody() : nullptr;
    if (!other) return;
    // onGround_ lets one landing count once however many fixtures touch, and a rabbit that bites
    // or is about to bite does not land.
    if (!onGround_ && other == HXGroundBody && !biteJoint_ && !needToBite_) {
        const EdgeFixtureData* edge = HXEdgeData(otherFixture);
        // Side walls and the ceiling belong to the same ground body, so the edge's own data must
        // tell which side was hit.
        if (edge && edge->side == kEdgeSideBottom) {
            stopSelector(this, callfunc_selector(HXMutantRabbit::bornNewRabbit));
            // Must precede the scheduling of startIdleAnim: when there is a bite to clear up, it
            // cancels pending actions and would take the new one with it.
            destroyBiteJoint();
            stopSelector(this, callfunc_selector(HXMutantRabbit::startIdleAnim));
            runSelectorAfterDelay(this, callfunc_selector(HXMutantRabbit::startIdleAnim), kIdleStart);
            onGround_ = true;
            if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("Baguette_drop.wav");
        }
        return;
    }
    if (biteJoint_ || isIdleAnimation_ || needToBite_) return;
    const GameObjectData* data = HXBodyData(other);
    // Written so that a delay of exactly 0 still forbids the bite; it has to have run below zero.
    if (!data || data->type != kGameObjectDataTypeCharacterPart || !(biteDelay_ < 0)) return;
    HXMutantRabbitDelegate* d = delegate();
    // The delegate can refuse a part, for instance one it counts as bitten; without a delegate no
    // part is refused.
    if (d && !d->canBiteGrumboPart(partNameOf(other))) return;
    stopSelector(this, callfunc_selector(HXMutantRabbit::startIdleAnim));
    cancelPending();
    // Box2D allows no joints to be made inside a contact callback because the world is locked
    // during its step, so update does it later.
    needToBite_ = true;
    onGround_ = false;
    bodyToBite_ = other;
}

// ---- the bite ----------------------------------------------------------------------------------

HXMutantRabbit::Seat HXMutantRabbit::seatFor(int index, float p, bool flip, bool rightOfPart, bool straight) {
    // Gives the rabbit's angle and the point of its body that is welded to the part. For a part
    // angle of 0, the body seats an unflipped rabbit at -90°, the left arm at +45° and the right
    // arm at -45°. The function has no state and draws no random numbers; the caller passes those
    // choices in.
    const b2Vec2 centreAnchor(0, -1.5f);
    if (index == kGrumboPartBody) return Seat{flip ? p + kAnglePi / 2 : p - kAnglePi / 2, centreAnchor};
    if (index == kGrumboPartHead) {
        if (straight) return Seat{p, centreAnchor};
        // On the head the rabbit sits at 60° to one side, with the anchor moved 1 m sideways. With
        // p = 0, a flipped rabbit to the right of the head gets -60° and the anchor (-1, -1.5); to
        // the left it gets 60° and (1, -1.5).
        const float a = flip ? p + kAnglePi / 3 : p - kAnglePi / 3;
        if (flip) return rightOfPart ? Seat{-a, b2Vec2(-1, -1.5f)} : Seat{a, b2Vec2(1, -1.5f)};
        return !rightOfPart ? Seat{-a, b2Vec2(1, -1.5f)} : Seat{a, b2Vec2(-1, -1.5f)};
    }
    const float a = flip ? p + kAnglePi / 4 : p - kAnglePi / 4;
    const bool right = index == kGrumboPartRightArm || index == kGrumboPartRightLeg;
    // Anything that is not a right arm or right leg takes the left branch, including an index that
    // is no limb at all.
    const bool mirrored = flip ? right : !right;
    return Seat{mirrored ? -a : a, centreAnchor};
}

void HXMutantRabbit::createBiteJoint() {
    b2Body* part = bodyToBite_;
    // The part may have been destroyed between the contact and this frame, so it is checked again
    // before it is read.
    if (!objBody_ || !part || biteJoint_ || !isLiveBody(part)) return;
    const int index = HXCreaturesPartIndex(part);
    // The coin is tossed for the head alone; for other parts the random generator is not advanced
    // here.
    const bool straight = index == kGrumboPartHead && Random::next32() % 2 == 0;
    // "Right of the part": for a flipped rabbit, x greater than the head's; else x not less.
    const float x = objBody_->GetPosition().x, px = part->GetPosition().x;
    const bool right = isFlip_ ? x > px : !(x < px);
    const Seat seat = seatFor(index, part->GetAngle(), isFlip_, right, straight);
    // The rabbit is put in its seat before the weld is defined, because the reference angle below
    // is read from the two bodies as they now stand. In the other order the weld would hold the
    // angle of the moment of contact.
    objBody_->SetTransform(part->GetPosition(), seat.angle);
    b2WeldJointDef wd;
    wd.bodyA = part;
    wd.bodyB = objBody_;
    wd.localAnchorA = b2Vec2(0, 0);
    wd.localAnchorB = seat.anchor;
    wd.referenceAngle = objBody_->GetAngle() - part->GetAngle();
    wd.collideConnected = false;
    // A frequency of 0 makes the weld rigid instead of springy.
    b2SetFrequencyAndDampingRatio(wd, 0, 0);
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    biteJoint_ = static_cast<b2WeldJoint*>(world ? world->createJoint(wd) : HXWorld->CreateJoint(&wd));
    if (!biteJoint_) return;
    // The name is stored now because the part may be gone when the bite ends, and the delegate
    // must then be given the same name as here.
    bitedPartName_ = partNameOf(part);
    if (HXMutantRabbitDelegate* d = delegate()) d->biteGrumboPart(bitedPartName_);
}

void HXMutantRabbit::runFuckAnimation() {
    if (!bodyNode_) return;
    const std::string from = currentAnimation_;
    WeakPtr<HXMutantRabbit> weak(this);
    // Two actions run side by side on the node: a 0.2 s blend whose closing block settles the
    // weights, and an endless loop that advances the clinging animation. The block holds a weak
    // reference, so it does nothing if the rabbit has died.
    bodyNode_->runAction(QKSequence::actions({QKBlendingCustomeAnimate::actionWithDurationCurAnimationNextAnimation(
                                                  0.2f, from, kClinging)
                                                  .get(),
                                              QKCallBlock::actionWithBlock([weak] {
                                                  if (HXMutantRabbit* r = weak.get()) r->setAnimation(kClinging);
                                              }).get()})
                             .get());
    bodyNode_->runAction(QKCustomAnimateForever::actionWithAction(
                             QKCustomAnimate::actionWithDurationAnimationName(1.2f, kClinging).get())
                             .get());
}

void HXMutantRabbit::destroyBiteJoint() {
    // A second call finds neither joint nor name and returns, so the contact, update and removal
    // paths can all call this freely.
    if (!biteJoint_ && bitedPartName_.empty()) return;
    Ptr<HXMutantRabbit> keep(this);
    // Stopping the scheduled birth here ties it to the bite: a rabbit that lets go early bears
    // none.
    stopSelector(this, callfunc_selector(HXMutantRabbit::bornNewRabbit));
    stopLoopedSound("jaws_eat.wav");
    if (biteJoint_) destroyJointSafely(objBody_, biteJoint_);
    biteJoint_ = nullptr;
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (layer && layer->selectedItemController()) {
        // The delegate is told before the name is cleared, so that the part can be bitten again.
        if (HXMutantRabbitDelegate* d = delegate(); d && !bitedPartName_.empty()) d->removeRabbitFromPart(bitedPartName_);
    } else {
        delegate_ = nullptr;  // the controller is being replaced
    }
    bitedPartName_.clear();
    bodyToBite_ = nullptr;
    stopAllSpriteAnimations();
    // Starts a pause before the next bite; without it the rabbit, still touching the part, could
    // bite again at the next contact.
    biteDelay_ = kLetGoBiteDelay;
}

void HXMutantRabbit::bornNewRabbit() {
    if (!objBody_) return;
    HXObjectFactory* factory = HXObjectFactory::sharedFactory();
    // The baby is made from this rabbit's own item id, so an id without a definition means no
    // offspring.
    if (!factory || !factory->isDefinitionExistsWithName(itemID_)) {
        QKLog("HXMutantRabbit: no definition named \"%s\" (the item id); no baby rabbit", itemID_.c_str());
        return;
    }
    // The point is 1 m ahead of and 1 m above the parent's origin in the parent's own frame, so it
    // turns with the body; "ahead" is -x for a flipped rabbit.
    const b2Vec2 at = objBody_->GetWorldPoint(b2Vec2(isFlip_ ? -1.0f : 1.0f, 1));
    Ptr<HXGameObject> baby = factory->createNewObjectInPositionWithUserData(itemID_, at, nullptr);
    auto* rabbit = dynamic_cast<HXMutantRabbit*>(baby.get());
    if (!rabbit) return;
    // The baby shares its parent's delegate, so both ask the same one which parts may be bitten.
    rabbit->delegate_ = delegate_;
    ++births_;
}

// ---- idle life -----------------------------------------------------------------------------------

void HXMutantRabbit::startIdleAnim() {
    // While this flag is set handleBeginContact takes no bites and checkPosition watches the stage
    // edges.
    isIdleAnimation_ = true;
    stopAllSpriteAnimations();
    runIdleAnimation();
}

HXMutantRabbit::Roll HXMutantRabbit::rollFor(float rho, float v, float scale) {
    // Works out how far to turn so that the picture ends upright, and how far it rolls meanwhile.
    // At 90° and moving left it turns back by -90° and shifts a quarter of c to the left; at 90°
    // and moving right it goes on by 270° and shifts three quarters of c to the right.
    float a, s;
    if (rho > 0) {
        // fmod keeps the sign and drops whole turns, so 450° counts as 90°.
        a = std::fmod(rho, 360.0f);
        s = 1;
    } else {
        a = std::fmod(rho, -360.0f);
        s = -1;
    }
    const float c = kRimLength * scale / 2;
    if ((v > 0 && a < 0) || (v < 0 && a > 0)) return Roll{-a, -a / 360 * c};
    float d = (360 - std::fabs(a)) / 360 * c;
    if (v < 0) d = -d;
    return Roll{s * (360 - std::fabs(a)), d};
}

void HXMutantRabbit::crossFadeTo(const std::string& name, float seconds) {
    if (!bodyNode_) return;
    // The closing block runs later, when the rabbit may be gone, hence the weak reference and the
    // copy of the name. currentAnimation_ changes only when the blend is done.
    WeakPtr<HXMutantRabbit> weak(this);
    const std::string next = name;
    bodyNode_->runAction(QKSequence::actions({QKBlendingCustomeAnimate::actionWithDurationCurAnimationNextAnimation(
                                                  seconds, currentAnimation_, next)
                                                  .get(),
                                              QKCallBlock::actionWithBlock([weak, next] {
                                                  if (HXMutantRabbit* r = weak.get()) r->setAnimation(next);
                                              }).get()})
                             .get());
}

void HXMutantRabbit::runIdleAnimation() {
    if (!bodyNode_ || !objBody_) return;
    const float scale = contentScale();
    // The roll must be worked out before detachBodyFromSprite, which sets the velocity to zero and
    // would lose the direction of the motion.
    const Roll roll = rollFor(bodyNode_->rotation(), objBody_->GetLinearVelocity().x, scale);
    // checking_ mirrors whether the timer is scheduled, so a second round of idling does not
    // schedule it twice.
    if (!checking_) {
        NSObjectScheduling::scheduleInterval(this, schedule_selector(HXMutantRabbit::checkPosition), kCheckInterval);
        checking_ = true;
    }
    // The picture must be cut loose from the body before it gets its own move and turn.
    detachBodyFromSprite();
    crossFadeTo(kJump, 0.2f);
    bodyNode_->runAction(QKSpawn::actionOneTwo(QKMoveBy::actionWithDurationPosition(
                                                   0.4f, Point(roll.distance, kFloorY * scale - bodyNode_->position().y))
                                                   .get(),
                                               QKRotateBy::actionWithDurationAngle(0.4f, roll.rotation).get())
                             .get());
    generateAnimations();
}

void HXMutantRabbit::generateAnimations() {
    if (!bodyNode_) return;
    struct Idle {
        const char* name;
        float seconds;
    };
    static constexpr Idle kIdles[] = {{"Rabbit_Idle_wash", 2.0f}, {"Rabbit_Idle_stamp", 1.6f}, {"Rabbit_Idle_scratch", 1.2f}};
    // Blocks stored in the node's actions use a weak reference, so a queued step does not keep the
    // rabbit alive.
    WeakPtr<HXMutantRabbit> weak(this);
    auto make = [weak](const std::string& name) {
        return QKCallBlock::actionWithBlock([weak, name] {
            if (HXMutantRabbit* r = weak.get()) r->setAnimation(name);
        });
    };
    std::vector<Ptr<QKFiniteTimeAction>> steps;
    // Leaves time for the 0.4 s tumble to the floor when called from runIdleAnimation.
    steps.push_back(QKDelayTime::actionWithDuration(0.5f));
    const int first = Random::range(0, 2);
    std::vector<int> picks{first};
    // Half the time a second idle follows. Adding 1 or 2 modulo 3 cannot give the first again:
    // from 2, adding 1 leads to 0.
    if (Random::next32() % 2) picks.push_back((first + Random::range(1, 2)) % 3);
    for (int i : picks) {
        // The weights are switched just before the matching animation is played; without this the
        // played animation would have no weight and not be seen.
        steps.push_back(make(kIdles[i].name));
        steps.push_back(QKCustomAnimate::actionWithDurationAnimationName(kIdles[i].seconds, kIdles[i].name));
    }
    // Each round closes with a 0.4 s hop or with 1 to 2 s of standing, so a round lasts between
    // 2.1 s (scratch and hop) and 6.1 s (wash, stamp and a long stand).
    if (Random::next32() % 2) {
        steps.push_back(make(kJump));
        steps.push_back(QKCallBlock::actionWithBlock([] {
            if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("dark_axe_fly.wav");
        }));
        steps.push_back(QKCustomAnimate::actionWithDurationAnimationName(0.4f, kJump));
    } else {
        steps.push_back(make(kStay));
        steps.push_back(QKCustomAnimate::actionWithDurationAnimationName(1.0f, kStay));
        if (Random::next32() % 2) steps.push_back(QKCustomAnimate::actionWithDurationAnimationName(1.0f, kStay));
    }
    steps.push_back(QKCallBlock::actionWithBlock([weak] {
        if (HXMutantRabbit* r = weak.get()) {
            // Cleaning up the node discards the very sequence that is running this block, so the
            // rabbit is held until the next round has started. A fresh round is built instead of
            // repeating this one, which gives new random choices.
            Ptr<HXMutantRabbit> keep(r);
            r->stopAllSpriteAnimations();
            r->generateAnimations();
        }
    }));
    Ptr<QKFiniteTimeAction> cycle = QKSequence::actionsWithArray(steps);
    cycle->setTag(kIdleTag);
    bodyNode_->runAction(cycle.get());
}

void HXMutantRabbit::checkPosition(float) {
    if (!isIdleAnimation_ || !bodyNode_) return;
    const float margin = kStageMargin * contentScale();
    QKDirector* director = QKDirector::sharedDirector();
    const float width = director ? director->winSize().width : 480;
    // The picture's position is what counts here, as the body is parked at (-100, -100) during
    // idle life.
    const float x = bodyNode_->position().x;
    if (x < -margin || x > width + margin) postSuicideNotification();
}

void HXMutantRabbit::detachBodyFromSprite() {
    if (!objBody_) return;
    // This pointer is the link between body and picture; left in place, the picture would be tied
    // to the parked body.
    if (GameObjectData* data = HXBodyData(objBody_)) data->sprite = nullptr;
    objBody_->SetTransform(b2Vec2(-100, -100), objBody_->GetAngle());
    // Parked: it neither falls nor spins while the picture lives on the floor.
    objBody_->SetLinearVelocity(b2Vec2(0, 0));
    objBody_->SetAngularVelocity(0);
    objBody_->SetGravityScale(0);
    isBodyDetached_ = true;
}

void HXMutantRabbit::attachBodyToSprite() {
    if (!objBody_ || !bodyNode_) return;
    const Point p = bodyNode_->position();
    // The engine turns clockwise in degrees and Box2D counter-clockwise in radians, so a node at
    // 90° gives a body at -π/2. Points are divided by HXPTMRatio to get metres.
    objBody_->SetTransform(b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio), -bodyNode_->rotation() * kAnglePi / 180);
    objBody_->SetLinearVelocity(b2Vec2(0, 0));
    objBody_->SetGravityScale(1);
    if (GameObjectData* data = HXBodyData(objBody_)) data->sprite = bodyNode_.get();
    isBodyDetached_ = false;
}

void HXMutantRabbit::animatedNodeDidSendMessage(QKAnimatedNode* node, const std::string& message) {
    // Messages from a node other than the rabbit's own are ignored.
    if (node != bodyNode_.get()) return;
    lastMessage_ = message;
    static const std::map<std::string, const char*> kLoops{
        {"scratch", "rabbit_scratch.wav"}, {"stamp", "rabbit_stamp.wav"}, {"sniff", "rabbit_sniff.wav"}};
    if (message == "wash") {
        static constexpr float kVolumes[] = {0.1f, 0.2f, 0.3f};
        if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer())
            audio->playSingleSoundWithVolumeAndPitch("rabbit_washing.wav", kVolumes[Random::range(0, 2)], 1.0f);
        return;
    }
    // A "_stop" ending turns a start message into its opposite: "scratch_stop" is cut to
    // "scratch", found in the table, and that loop is stopped. Names not in the table have no
    // effect.
    const bool stop = message.size() > 5 && message.compare(message.size() - 5, 5, "_stop") == 0;
    auto it = kLoops.find(stop ? message.substr(0, message.size() - 5) : message);
    if (it == kLoops.end()) return;
    if (stop) stopLoopedSound(it->second);
    else playLoopedSound(it->second);
}

// ---- dragging --------------------------------------------------------------------------------------

bool HXMutantRabbit::queryTouchPoint(const b2Vec2& point) {
    // A hit does more than answer the question: it readies the rabbit for the drag by ending idle
    // life or pending actions. A miss changes nothing.
    if (!objBody_ || !isObjectTakeable() || isObjectTaken() || mouseJoint_) return false;
    if (isBodyDetached_) {
        if (!bodyNode_) return false;
        const float s = contentScale();
        const Point n = bodyNode_->position();
        const Point p(point.x * HXPTMRatio, point.y * HXPTMRatio);
        // The parked body cannot be hit, so a square around the picture is tested. It is 75 points
        // wide and reaches further right and up: at scale 1 a node at (200, 60) is hit from 175 to
        // 250 in x and from 35 to 110 in y.
        const float left = n.x - 25 * s, bottom = n.y - 25 * s, side = 75 * s;
        if (p.x < left || p.x > left + side || p.y < bottom || p.y > bottom + side) return false;
        if (checking_) {
            // The edge check belongs to idle life and is ended with it; runIdleAnimation schedules
            // it again after the next landing.
            NSObjectScheduling::unschedule(this, schedule_selector(HXMutantRabbit::checkPosition));
            checking_ = false;
        }
        attachBodyToSprite();
        stopAllSpriteAnimations();
        onGround_ = false;
        isIdleAnimation_ = false;
        WeakPtr<HXMutantRabbit> weak(this);
        bodyNode_->runAction(QKSequence::actions({QKBlendingCustomeAnimate::actionWithDurationCurAnimationNextAnimation(
                                                      0.1f, currentAnimation_, kFly)
                                                      .get(),
                                                  QKCallBlock::actionWithBlock([weak] {
                                                      HXMutantRabbit* r = weak.get();
                                                      if (!r || !r->bodyNode_) return;
                                                      // Rewinds the flight animation before it takes over,
                                                      // so it plays from its first frame.
                                                      r->bodyNode_->setTimeByAnimationNameUpdateLinearTransform(0, kFly, true);
                                                      r->setAnimation(kFly);
                                                  }).get()})
                                 .get());
        return true;
    }
    bool hit = false;
    for (b2Fixture* f = objBody_->GetFixtureList(); f && !hit; f = f->GetNext()) hit = f->TestPoint(point);
    if (!hit) return false;
    stopSelector(this, callfunc_selector(HXMutantRabbit::startIdleAnim));
    cancelPending();
    onGround_ = false;
    isIdleAnimation_ = false;
    // A clinging rabbit keeps its weld and its clinging animation when grabbed; it comes off when
    // the pull makes it faster than kTearSpeed in update.
    if (biteJoint_) return true;
    crossFadeTo(kFly, 0.1f);
    return true;
}

void HXMutantRabbit::attachToPoint(const b2Vec2& point) {
    if (!objBody_ || !HXGroundBody || mouseJoint_) return;
    b2MouseJointDef md;
    md.bodyA = HXGroundBody;
    md.bodyB = objBody_;
    md.target = point;
    // Scaling the limit by the mass lets the drag accelerate a light and a heavy body alike.
    md.maxForce = kMouseForcePerMass * objBody_->GetMass();
    b2SetFrequencyAndDampingRatio(md, kMouseFrequency, kMouseDampingRatio);
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    mouseJoint_ = static_cast<b2MouseJoint*>(world ? world->createJoint(md) : HXWorld->CreateJoint(&md));
    if (mouseJoint_) mouseJoint_->SetTarget(point);
    objBody_->SetAwake(true);
    setIsObjectTaken(true);
}

void HXMutantRabbit::moveAttachPointTo(const b2Vec2& point) {
    if (mouseJoint_) mouseJoint_->SetTarget(point);
}

void HXMutantRabbit::deattach() {
    if (mouseJoint_) {
        destroyJointSafely(objBody_, mouseJoint_);
        mouseJoint_ = nullptr;
    }
    // The flag is cleared even when no joint was left, so a rabbit whose mouse joint has vanished
    // does not stay marked as held.
    setIsObjectTaken(false);
}

void HXMutantRabbit::objectWillRemoveFromCache() {
    stopAllSpriteAnimations();
    NSObjectScheduling::unscheduleAllSelectors(this);
    // Has to follow the unscheduling, or a later runIdleAnimation would believe the check was
    // still running.
    checking_ = false;
    // Frees the bitten part with the delegate while the rabbit is still whole; the destructor
    // drops the delegate first and so reports nothing.
    destroyBiteJoint();
    NSObjectScheduling::stopAllActions(this);
}

// ---- the dump ------------------------------------------------------------------------------------------

void HXMutantRabbit::publishDumpSection() {
    // The static's initialiser runs once however many times this is called, so the section is
    // registered once. It keeps no rabbit pointers but walks the registry each time a dump is
    // taken.
    static const bool published = [] {
        StateDump::addSection("rabbits", [] {
            nlohmann::json j;
            nlohmann::json parts = nlohmann::json::array();
            HXGameLayer* layer = HXGameLayer::sharedLayer();
            if (auto* c = layer ? dynamic_cast<HXMutantRabbitController*>(layer->selectedItemController()) : nullptr)
                for (const std::string& p : c->bitedParts()) parts.push_back(p);
            j["bitedParts"] = parts;
            nlohmann::json list = nlohmann::json::array();
            if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
                for (const auto& o : registry->gameObjects())
                    if (auto* r = dynamic_cast<HXMutantRabbit*>(o.get())) {
                        NewGrumbo* g = HXCreaturesMainCharacter();
                        // The order decides which word wins when several flags are set: a bite
                        // outranks a pending one, then idling, then having landed. Being held
                        // overrides the result, giving "bitingHeld" for a rabbit dragged while it
                        // clings.
                        std::string state = r->isBiting()         ? "biting"
                                            : r->needToBite()     ? "bitePending"
                                            : r->isIdleAnimation() ? "idle"
                                            : r->onGround()        ? "landed"
                                                                   : "flying";
                        if (r->isObjectTaken()) state = r->isBiting() ? "bitingHeld" : "held";
                        nlohmann::json e{{"state", state},
                                         {"part", r->isBiting() && g ? g->getSymbolicNameForPart(r->bodyToBite()) : ""},
                                         {"newborn", r->isNewborn()},
                                         {"flipped", r->isFlip()},
                                         {"animation", r->currentAnimation()},
                                         {"biteDelay", r->biteDelay()},
                                         {"ticks", r->ticks()},
                                         {"births", r->births()},
                                         {"birthPending", r->isBirthPending()},
                                         {"bodyDetached", r->isBodyDetached()}};
                        if (QKAnimatedNode* n = r->bodyNode())
                            e["node"] = {n->position().x, n->position().y, n->rotation()};
                        if (b2Body* b = r->objBody()) {
                            e["position"] = {b->GetPosition().x, b->GetPosition().y};
                            e["speed"] = b->GetLinearVelocity().Length();
                        }
                        list.push_back(e);
                    }
            j["rabbits"] = list;
            return j;
        });
        return true;
    }();
    (void)published;
}
