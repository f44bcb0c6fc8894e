/*
 * Feeds the doll until it bursts, then puts it together again. Food made here reports back through
 * objectEaten, and hungerState_ decides what a piece does: while eating, the trunk grows; at the
 * limit the state turns to full and the fart and the burst are scheduled; the burst schedules
 * restoreGrumbo, which returns count and state to the beginning. The steps are joined by delayed
 * selectors, so a reset or the destructor may come between any two and must undo whatever the doll
 * still shows of them.
 */
#include "items/gadgets/HXEatableObjectController.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXFlagsHandler.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/HXShadow.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "core/b2Additions.h"
#include "damage/HXGrumboRopes.h"
#include "damage/HXOldSnowEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInterval.h"
#include "items/gadgets/HXEatableObject.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXEatableObjectController, HXTrajectoryObjectController);

namespace {
constexpr int kMustardSplashZ = 450;
constexpr const char* kIdleFlag = "Idle";
constexpr const char* kCandyEatenKey = "candyEaten";

HXEatableObjectController*& currentEatableObjectController() {
    static HXEatableObjectController* c = nullptr;
    return c;
}

// Reads the sprite from the trunk body's data; without a doll, a body, data or a sprite of the
// right type it yields null.
QKSprite* trunkSpriteOf(NewGrumbo* grumbo) {
    const GameObjectData* data = grumbo && grumbo->body() ? HXBodyData(grumbo->body()) : nullptr;
    return data ? dynamic_cast<QKSprite*>(data->sprite) : nullptr;
}

void publishFeedingSection() {
    // The static makes the lambda run once, however many controllers are built. The section looks
    // up the current controller at each dump and so is not tied to the one that published it.
    static const bool published = [] {
        StateDump::addSection("feeding", [] {
            nlohmann::json j;
            HXEatableObjectController* c = HXEatableObjectController::current();
            j["controller"] = c != nullptr;
            if (!c) return j;
            j["eaten"] = c->eatedObjectsCount();
            j["toExplode"] = c->objectsCountToExplode();
            j["hungerState"] = c->hungerState();
            j["money"] = c->money();
            // Asked of the scheduler instead of kept in flags, so the dump cannot disagree with
            // what is really waiting.
            j["fartPending"] = isSelectorRun(c, callfunc_selector(HXEatableObjectController::grumboFart));
            j["burstPending"] = isSelectorRun(c, callfunc_selector(HXEatableObjectController::explodeGrumbo));
            j["restorePending"] = isSelectorRun(c, callfunc_selector(HXEatableObjectController::restoreGrumbo));
            j["idleFlag"] = c->flagsHandler()->flagsCount() > 0;
            if (QKSprite* s = c->bodySprite()) {
                j["torsoScale"] = {s->scaleX(), s->scaleY()};
                j["torsoVisible"] = s->visible();
            }
            if (QKParticleSystem* p = c->splash())
                j["splash"] = {{"active", p->active()}, {"position", {p->position().x, p->position().y}}};
            j["emission"] = c->emittedObjectsComponent() != nullptr;
            if (NewGrumbo* g = NewGrumbo::mainCharacter()) {
                j["shakes"] = g->shakeCount();
                if (b2Body* leg = g->leftLeg(); leg && leg->GetFixtureList())
                    j["legFriction"] = leg->GetFixtureList()->GetFriction();
            }
            return j;
        });
        return true;
    }();
    (void)published;
}
}  // namespace

HXEatableObjectController* HXEatableObjectController::current() { return currentEatableObjectController(); }

// Grows in a straight line with n/N: 5 of 10 pieces add half of kFatWidth and half of kFatHeight.
// An N of zero or less gives the plain scale 1. Since the Nth piece takes the bursting path,
// growth by eating ends at the scale for N - 1.
Point HXEatableObjectController::fatScaleFor(int n, int N) {
    const float share = N > 0 ? static_cast<float>(n) / static_cast<float>(N) : 0;
    return Point(1 + kFatWidth * share, 1 + kFatHeight * share);
}

// The arms follow only kArmScaleShare of the trunk's gain in width: at a trunk width of 1.4 they
// get 1 + 0.4 times that share.
float HXEatableObjectController::armScaleFor(int n, int N) {
    return 1 + kArmScaleShare * (fatScaleFor(n, N).x - 1);
}

HXEatableObjectController::HXEatableObjectController() {
    currentEatableObjectController() = this;
    publishFeedingSection();
}

HXEatableObjectController::~HXEatableObjectController() {
    // A successor may already have entered itself; its entry must survive this destructor.
    if (currentEatableObjectController() == this) currentEatableObjectController() = nullptr;
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    // The doll is not owned here and may live on, so what feeding changed on it is taken back:
    // size, mood, damping, speech and trembling.
    if (QKSprite* s = bodySprite()) s->setScale(1);
    if (grumbo) {
        if (grumbo->isGrumboHasDisassembledParts() && grumbo->body())
            grumbo->body()->SetTransform(b2Vec2(HXWorldCenter.x, kRestoreHeight), grumbo->body()->GetAngle());
        if (HXGrumboFace* face = grumbo->face()) face->setMood(HXGrumboFace::kMoodHappy);
        setLegsDamping(grumbo, 0, false);
        grumbo->setCanSpeak(true);
        grumbo->stopShaking();
    }
    // Leaving between the burst and its restore would keep the doll in pieces, so the repair is
    // done here. The knock-out follows it because putGrumboTogether wakes the doll.
    if (hungerState_ == kHungerBurst) {
        putGrumboTogether();
        if (grumbo) grumbo->knockOut(kSwitchKnockOut);
    }
    // From now on nobody restarts the splash, so it may remove itself when it finishes.
    if (splashMustard_) splashMustard_->setAutoRemoveOnFinish(true);
    emittedObjectsComponent_ = nullptr;
}

bool HXEatableObjectController::initWithDictionary(const Dictionary* dict) {
    if (!HXTrajectoryObjectController::initWithDictionary(dict)) return false;
    if (dict) {
        objectsCountToExplode_ = dict->intValueForKeyDefaultValue("ObjectsCountToExplode", kDefaultObjectsCountToExplode);
        // Held at 1 or more, so that the share n/N keeps a proper divisor; with 1 the very first
        // piece fills the doll.
        if (objectsCountToExplode_ < 1) {
            QKLog("HXEatableObjectController: \"ObjectsCountToExplode\" %d is read as 1", objectsCountToExplode_);
            objectsCountToExplode_ = 1;
        }
        const Value& emission = dict->objectForKey("EmittedExplodeObjects");
        // Without this entry the component stays null and the burst throws out no food.
        if (!emission.isNull()) emittedObjectsComponent_ = HXEmissionComponent::componentWithDictionary(emission);
        money_ = dict->floatValueForKeyDefaultValue("ExplodeMoney", 0);
        const std::string splash = dict->stringValueForKeyDefaultValue("SplashParticleSystem", "");
        if (!splash.empty()) splashMustard_ = HXParticleSystemsCache::systemWithFileZOrder(splash, kMustardSplashZ);
        if (splashMustard_) {
            splashMustard_->setRotation(-90);
            // Kept silent in the layer until explodeGrumbo resets it; with automatic removal off,
            // the same system serves every burst.
            splashMustard_->stopSystem();
            splashMustard_->setAutoRemoveOnFinish(false);
            if (HXGameLayer* layer = HXGameLayer::sharedLayer(); layer && !splashMustard_->parent())
                layer->addChildZ(splashMustard_.get(), kMustardSplashZ);
        }
    }
    // May be null when there is no doll yet; updateGrumboFatAfterEatObject looks again.
    bodySprite_ = trunkSpriteOf(NewGrumbo::mainCharacter());
    return true;
}

Ptr<HXGameObject> HXEatableObjectController::createObjectAtPosAngleWithVelocity(Point pos, float angle, Point velocity) {
    Ptr<HXGameObject> made = HXTrajectoryObjectController::createObjectAtPosAngleWithVelocity(pos, angle, velocity);
    // Makes this controller the feeder that handleBeginContact asks; a piece without one is never
    // swallowed. Other kinds of object, or none at all, pass through unchanged.
    if (auto* food = dynamic_cast<HXEatableObject*>(made.get())) food->setDelegate(this);
    return made;
}

// ---- eating -------------------------------------------------------------------------------

void HXEatableObjectController::objectEaten(HXEatableObject* piece) {
    // Counted in every state, so a piece that arrives after the limit can take the count past N.
    ++eatedObjectsCount_;
    HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic();
    if (statistic) {
        statistic->increaseStatisticsForKey(kCandyEatenKey);
        statistic->missionsManager().postMessageWithInfo("FeedGrumbo", HXMissionInfoWithValue(1).get());
        statistic->experienceManager().increaseExperienceBy(kFeedExperience);
    }
    // Remembered for the burst, whose mission message is named after the last food eaten.
    if (piece) foodItemID_ = piece->getItemID();
    // When the doll is full or burst, the piece still earns its statistics but must not grow the
    // trunk or schedule a second burst.
    if (hungerState_ != kHungerEating) {
        if (NewGrumbo* grumbo = NewGrumbo::mainCharacter()) {
            grumbo->resetInactivity();
            if (HXGrumboFace* face = grumbo->face()) face->forcedStopTalking();
        }
        return;
    }
    updateGrumboFatAfterEatObject(piece);
}

void HXEatableObjectController::setLegsFriction(NewGrumbo* grumbo, float friction) {
    for (b2Body* leg : {grumbo->leftLeg(), grumbo->rightLeg()})
        if (leg) b2BodySetFriction(leg, friction);
}

// Damping is raised only on legs below kLowLegHeight but cleared with onlyLowLegs false, so that a
// leg that has risen in the meantime gets rid of it too.
void HXEatableObjectController::setLegsDamping(NewGrumbo* grumbo, float damping, bool onlyLowLegs) {
    for (b2Body* leg : {grumbo->leftLeg(), grumbo->rightLeg()})
        if (leg && (!onlyLowLegs || leg->GetPosition().y < kLowLegHeight)) leg->SetLinearDamping(damping);
}

void HXEatableObjectController::updateGrumboFatAfterEatObject(HXEatableObject* piece) {
    // The pitch varies at random between 0.85 and 1.15.
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer())
        audio->playSingleSoundWithVolumeAndPitch("hot_dog.wav", 1.0f, 1 + 0.15f * (2 * Random::unit() - 1));
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    if (!grumbo) return;
    if (!bodySprite()) bodySprite_ = trunkSpriteOf(grumbo);
    const int n = eatedObjectsCount_, N = objectsCountToExplode_;
    if (n >= N) {
        // Full: it stands still, trembles, and the fart and the burst are on their way.
        grumbo->enumerateGrumboPartsUsingBlock([](b2Body* part) {
            if (part && part->GetType() != b2_staticBody) part->SetLinearVelocity(b2Vec2(0, 0));
        });
        setLegsFriction(grumbo, kFullLegFriction);
        setLegsDamping(grumbo, kFullLegDamping, true);
        // Taken off again by grumboFart, or by gameDidResetObjects if the fart is cancelled.
        flagsHandler()->addFlagForKey(kIdleFlag);
        grumbo->setCanSpeak(false);
        grumbo->startShakingWithShakesCountImpulseBoundsDelimiter(kShakes, b2Vec2(kShakeImpulse, kShakeImpulse),
                                                                 kShakeDelimiter);
        // Saved because the piece itself will be gone when explodeGrumbo pays the bonus; without a
        // piece the level is 0.
        lastEatObjectGradelevel_ = piece ? piece->gradeLevel() : 0;
        // Both delays count from this moment; neither call waits for the other.
        runSelectorAfterDelay(this, callfunc_selector(HXEatableObjectController::explodeGrumbo), kExplodeDelay);
        runSelectorAfterDelay(this, callfunc_selector(HXEatableObjectController::grumboFart), kFartDelay);
        if (HXGrumboFace* face = grumbo->face()) face->setMood(HXGrumboFace::kMoodVerySad);
        // Closes this path: objectEaten returns early until the state is back at eating.
        hungerState_ = kHungerFull;
        return;
    }
    // Growing: the arms are rejoined further out with the trunk upright, then it turns back.
    b2Body* trunk = grumbo->body();
    if (trunk) {
        // Kept so that the second SetTransform can give the doll its lean back; the position is
        // the same in both calls, so only the angle moves while the joints are rebuilt.
        const float angle = trunk->GetAngle();
        trunk->SetTransform(trunk->GetPosition(), 0);
        const float armScale = armScaleFor(n, N);
        grumbo->destroyRARMJointWithTearingRope(false);
        grumbo->initRARMJointForScale(armScale);
        grumbo->destroyLARMJointWithTearingRope(false);
        grumbo->initLARMJointForScale(armScale);
        trunk->SetTransform(trunk->GetPosition(), angle);
    }
    if (QKSprite* s = bodySprite()) {
        // Worked out from the count each time, not multiplied onto the present size, so repeated
        // meals cannot pile up errors.
        const Point scale = fatScaleFor(n, N);
        s->runAction(QKScaleTo::actionWithDurationScaleXScaleY(kFatScaleTime, scale.x, scale.y).get());
    }
}

void HXEatableObjectController::grumboFart() {
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    if (!grumbo) return;
    if (HXGrumboFace* face = grumbo->face()) face->startTalkingForTimeAnimationName(1.0, HXEatableObject::kTalkAnimation);
    if (QKParticleSystem* fart = grumbo->fart()) fart->resetSystem();
    // Cleared before the push below, so that the legs do not hold the doll back.
    setLegsDamping(grumbo, 0, false);
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("Fart1.wav");
    // Box2D applies impulses to dynamic bodies only, so any other trunk is passed over.
    if (b2Body* trunk = grumbo->body(); trunk && trunk->GetType() == b2_dynamicBody) {
        const float phi = trunk->GetAngle();
        trunk->ApplyLinearImpulse(b2Vec2(kFartImpulse * std::sin(phi), kFartImpulse * std::cos(phi)),
                                  trunk->GetWorldCenter(), true);
    }
    // The standstill and the trembling end here, with the fart, and not with the burst.
    flagsHandler()->removeFlagForKey(kIdleFlag);
    grumbo->stopShaking();
}

void HXEatableObjectController::explodeGrumbo() {
    // Keeps the controller alive through the many outside calls below.
    Ptr<HXEatableObjectController> keep(this);
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    if (!grumbo) return;
    // 1-3. Its voice back, the effects off, the bonus and the sounds.
    grumbo->setCanSpeak(true);
    if (HXGrumboFace* face = grumbo->face()) face->setMood(HXGrumboFace::kMoodSad);
    if (HXGrumboParticleEffect* effects = grumbo->particleEffect()) effects->stopAllSystems();
    b2Body* trunk = grumbo->body();
    // Taken now, because throwGrumboParts moves the trunk away at the end; bonus and splash both
    // use this spot. Without a trunk the centre of the world stands in.
    const b2Vec2 at = trunk ? trunk->GetPosition() : b2Vec2(HXWorldCenter.x, HXWorldCenter.y);
    if (HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic()) {
        statistic->addMoneyWithLevelAtPosition(money_, lastEatObjectGradelevel_, at);
        statistic->missionsManager().postMessageWithInfo(foodItemID_ + "_Explode", nullptr);
    }
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) {
        audio->playSingleSound("grumbo_tear.wav");
        audio->playSingleSound("food_fall.wav");
    }
    // 4-7. The legs let go of the floor; the doll falls apart and lies knocked out.
    setLegsFriction(grumbo, kLegFriction);
    // The repair runs kRestoreDelay after the burst; until then hungerState_ stays at burst.
    runSelectorAfterDelay(this, callfunc_selector(HXEatableObjectController::restoreGrumbo), kRestoreDelay);
    grumbo->resetGrumboTouches();
    grumbo->destroyGrumboJoints();
    grumbo->knockOut(kBurstKnockOut);
    if (HXShadow* shadow = grumbo->grumboShadow()) shadow->setShadowVisibleWithAnimating(false, false);
    // Tells the destructor that the doll is in pieces and has to be joined.
    hungerState_ = kHungerBurst;
    // 8-12. The snow goes, the trunk vanishes in the splash, the food pours out, the rest flies.
    meltAllGrumboParts(grumbo);
    // Only hidden: putGrumboTogether or a reset shows the same sprite again.
    if (QKSprite* s = bodySprite()) s->setVisible(false);
    if (splashMustard_) {
        splashMustard_->setPosition(Point(at.x * HXPTMRatio, at.y * HXPTMRatio));
        splashMustard_->resetSystem();
    }
    // Must come before throwGrumboParts, or the food would pour out at the place where the torn
    // trunk is parked.
    if (emittedObjectsComponent_ && trunk) emittedObjectsComponent_->emitObjectsWithTransform(trunk->GetTransform());
    throwGrumboParts();
}

void HXEatableObjectController::throwGrumboParts() {
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    b2Body* trunk = grumbo ? grumbo->body() : nullptr;
    if (!trunk) return;
    if (HXGrumboRopes* ropes = grumbo->grumboRopes()) {
        // The ropes are hidden at once and moved far aside, as the parts they belong to are about
        // to fly apart.
        ropes->setRopesVisibleWithDuration(false, 0);
        ropes->forceRopesPosition(b2Vec2(-100, -100));
    }
    // A copy, so every push is measured from the same point.
    const b2Vec2 t = trunk->GetPosition();
    auto push = [&t](b2Body* part, float k) {
        if (!part) return;
        const b2Vec2 p = part->GetPosition();
        // The impulse points away from the trunk and grows with the distance: a part 2 m to the
        // right and 1 m up gets (20, 10) for k = 10. Acting at the body's own position, it follows
        // the line from the trunk.
        part->ApplyLinearImpulse(k * (p - t), p, true);
    };
    push(grumbo->head(), kHeadThrow);
    for (b2Body* limb : {grumbo->rightArm(), grumbo->leftArm(), grumbo->rightLeg(), grumbo->leftLeg()}) push(limb, kLimbThrow);
    grumbo->destroyAllJointsForPartAndHidePart(trunk);
    // Done after the pushes; the trunk waits at this height until putGrumboTogether brings it
    // back.
    trunk->SetTransform(b2Vec2(HXWorldCenter.x, kTornTrunkHeight), trunk->GetAngle());
}

void HXEatableObjectController::meltAllGrumboParts(NewGrumbo* grumbo) {
    if (!grumbo) return;
    // Visits each part index; parts without info or without old snow are skipped.
    for (int part = 0; part < kGrumboPartsCount; ++part)
        if (GrumboPartInfo* info = grumbo->partInfo(part); info && info->oldSnow)
            info->oldSnow->removeAllParticlesAnimated(true);
}

void HXEatableObjectController::restoreGrumbo() {
    // Repeats until none is reported, so that a call scheduled more than once is cleared
    // completely.
    while (isSelectorRun(this, callfunc_selector(HXEatableObjectController::restoreGrumbo)))
        stopSelector(this, callfunc_selector(HXEatableObjectController::restoreGrumbo));
    putGrumboTogether();
}

// Shared by the timed restore and the destructor. The trunk is moved first and the joints are made
// afterwards, so that they join the doll at its new place.
void HXEatableObjectController::putGrumboTogether() {
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    if (grumbo) {
        // While the doll's trash animation is still due to finish, the trunk is left where it is.
        const bool trashPending = isSelectorRun(grumbo, callfunc_selector(NewGrumbo::trashAnimationFinished));
        if (!trashPending && grumbo->body())
            grumbo->body()->SetTransform(b2Vec2(HXWorldCenter.x, kRestoreHeight), grumbo->body()->GetAngle());
        grumbo->initGrumboJoints();
        grumbo->wakeUp();
        if (HXGrumboFace* face = grumbo->face()) face->setMood(HXGrumboFace::kMoodHappy);
        if (HXShadow* shadow = grumbo->grumboShadow()) shadow->setShadowVisibleWithAnimating(true, false);
    }
    if (QKSprite* s = bodySprite()) {
        s->setScale(1);
        s->setVisible(true);
    }
    // Count and state go back together: with the old count the next piece would reach the limit at
    // once, and with the old state it would not feed the doll at all.
    eatedObjectsCount_ = 0;
    hungerState_ = kHungerEating;
}

// Brings feeding back to its start from whichever stage it had reached, without waiting for the
// scheduled calls.
void HXEatableObjectController::gameDidResetObjects() {
    if (QKSprite* s = bodySprite()) {
        // A growth still running would go on scaling the trunk, so it is stopped before the size
        // is set.
        s->stopAllActions();
        s->setScale(1);
        s->setVisible(true);
    }
    eatedObjectsCount_ = 0;
    // The burst and the fart are called off, or they would strike a doll that has eaten nothing.
    while (isSelectorRun(this, callfunc_selector(HXEatableObjectController::explodeGrumbo)))
        stopSelector(this, callfunc_selector(HXEatableObjectController::explodeGrumbo));
    while (isSelectorRun(this, callfunc_selector(HXEatableObjectController::grumboFart)))
        stopSelector(this, callfunc_selector(HXEatableObjectController::grumboFart));
    hungerState_ = kHungerEating;
    if (NewGrumbo* grumbo = NewGrumbo::mainCharacter()) {
        if (HXGrumboFace* face = grumbo->face()) face->setMood(HXGrumboFace::kMoodHappy);
        // Undoes the grip and damping of the full state, which the cancelled fart and burst can no
        // longer do.
        setLegsFriction(grumbo, kLegFriction);
        grumbo->setCanSpeak(true);
        setLegsDamping(grumbo, 0, false);
        grumbo->stopShaking();
    }
    // Normally the fart's task; without this the idle flag would outlast the reset.
    flagsHandler()->removeFlagForKey(kIdleFlag);
}
