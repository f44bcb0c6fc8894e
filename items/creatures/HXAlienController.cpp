/*
 * Runs the attack on the doll as a chain of delayed steps and keeps the doll's state in line with
 * it. A thrown facehugger gets the controller as its delegate; its call to facehuggerDetached
 * raises the attached flag and queues the lift and the burst, and the burst queues the restore.
 * Two flags tell how far the chain has got, and the object registry tells whether an egg or a
 * drone still blocks a new throw. Meanwhile update decides whether the doll can be dragged and
 * starts its walks away from an egg. Restoring clears both flags, whether it comes from the timer,
 * a reset or the destructor.
 */
#include "items/creatures/HXCreaturesCharacter.h"
#include "items/creatures/HXAlienController.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXFlagsHandler.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionMove.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/NewGrumbo.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/b2Additions.h"
#include "damage/HXFreezeEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "items/creatures/HXAlien.h"
#include "items/creatures/HXAlienEgg.h"
#include "items/creatures/HXFacehugger.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXAlienController, HXGameItemController);

namespace {
// Returns a reference so that the constructor and destructor can assign the shared pointer through
// the call. It is null while no controller is current.
HXAlienController*& currentAlienController() {
    static HXAlienController* c = nullptr;
    return c;
}

// Takes a null body and leaves static and kinematic ones alone, so callers can pass a part
// whatever its present type. The impulse wakes a sleeping body, and a point off the centre of mass
// gives it spin as well.
void impulse(b2Body* body, const b2Vec2& j, const b2Vec2& at) {
    if (body && body->GetType() == b2_dynamicBody) body->ApplyLinearImpulse(j, at, true);
}

void spin(b2Body* body, float j) {
    if (body && body->GetType() == b2_dynamicBody) body->ApplyAngularImpulse(j, true);
}

nlohmann::json touchPointOf(const b2Vec2& p) { return {p.x, p.y}; }

// The static initializer runs once however many controllers are made, so the section is added a
// single time. The inner lambda captures nothing and asks for the current controller at each dump,
// so it stays valid after the controller that published it is gone.
void publishAlienSection() {
    static const bool published = [] {
        StateDump::addSection("alien", [] {
            nlohmann::json j;
            HXAlienController* c = HXAlienController::current();
            j["controller"] = c != nullptr;
            if (c) {
                j["state"] = c->stateName();
                j["ready"] = c->grumboReadyForAttachFacehugger();
                j["facehuggerWasAttached"] = c->isFacehuggerWasAttached();
                j["grumboExploded"] = c->isGrumboExploded();
                j["eggDefinition"] = c->eggDictionary() != nullptr;
                j["attacks"] = c->attacks();
                j["restores"] = c->restores();
                j["walks"] = c->walks();
                j["lastWalkTarget"] = c->lastWalkTarget();
                j["refusedTouches"] = c->refusedTouches();
            }
            HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
            nlohmann::json huggers = nlohmann::json::array(), eggs = nlohmann::json::array(), drones = nlohmann::json::array();
            if (registry)
                for (const auto& o : registry->gameObjects()) {
                    if (auto* f = dynamic_cast<HXFacehugger*>(o.get())) {
                        nlohmann::json h{{"state", f->cState()}, {"onHead", f->isConnectedToGrumbo()}, {"itemID", f->getItemID()},
                                         {"delegate", f->delegate() != nullptr}};
                        if (b2Body* b = f->objBody()) h["position"] = touchPointOf(b->GetPosition());
                        huggers.push_back(h);
                    } else if (auto* e = dynamic_cast<HXAlienEgg*>(o.get())) {
                        nlohmann::json h{{"phase", e->phaseName()}, {"side", e->rotationMultiplier()},
                                         {"bottomEdge", e->isBottomEdgeCollided()}, {"sideZone", e->isSideEdgeCollided()},
                                         {"base", e->base() != nullptr}, {"settled", e->isSettled()}, {"hatched", e->hasHatched()}};
                        if (b2Body* b = e->objBody()) {
                            h["position"] = touchPointOf(b->GetPosition());
                            h["static"] = b->GetType() == b2_staticBody;
                        }
                        eggs.push_back(h);
                    } else if (auto* a = dynamic_cast<HXAlien*>(o.get())) {
                        nlohmann::json parts = nlohmann::json::array(), order = nlohmann::json::array();
                        for (bool p : a->eatedGrumboParts()) parts.push_back(p);
                        // Slots past eatenCount() still hold -1, so the loop stops at the count
                        // and not at the array's size.
                        for (int i = 0; i < a->eatenCount(); ++i) order.push_back(a->eatenOrderSoFar()[i]);
                        int joints = 0;
                        for (auto* jt : a->eatJoints()) joints += jt != nullptr;
                        nlohmann::json d{{"stage", a->stageName()}, {"flipped", a->isAlienFlipped()}, {"eatenParts", parts},
                                         {"eatenOrder", order},     {"eatJoints", joints},             {"headSnatched", a->headSnatched()},
                                         {"paid", a->paid()},       {"leaps", a->leaps()},             {"cage", a->bodyBounds() != nullptr}};
                        // Rig positions are in points; dividing by HXPTMRatio brings them to
                        // metres, the unit of the body positions in the same section.
                        if (QKNode* n = a->alienNode()) d["position"] = {n->position().x / HXPTMRatio, n->position().y / HXPTMRatio};
                        const Point mouth = a->mouthPoint();
                        d["mouth"] = {mouth.x / HXPTMRatio, mouth.y / HXPTMRatio};
                        d["target"] = {a->targetJumpPosition().x / HXPTMRatio, a->targetJumpPosition().y / HXPTMRatio};
                        if (b2Body* cage = a->bodyBounds()) d["cagePosition"] = touchPointOf(cage->GetPosition());
                        drones.push_back(d);
                    }
                }
            j["facehuggers"] = huggers;
            j["eggs"] = eggs;
            j["drones"] = drones;
            if (NewGrumbo* g = HXCreaturesMainCharacter()) j["grumboTakeable"] = g->isTakeable();
            return j;
        });
        return true;
    }();
    (void)published;
}
}  // namespace

HXAlienController* HXAlienController::current() { return currentAlienController(); }

HXAlienController::HXAlienController() {
    currentAlienController() = this;
    publishAlienSection();
}

HXAlienController::~HXAlienController() {
    // A newer controller may have taken the slot already, and clearing it then would hide the live
    // one from current().
    if (currentAlienController() == this) currentAlienController() = nullptr;
    // No delayed step is pending (each holds the controller), so nothing is stopped here.
    if (isGrumboExploded_) restoreGrumboWithReset(true);
}

bool HXAlienController::initWithDictionary(const Dictionary* dict) {
    if (!HXTrajectoryObjectController::initWithDictionary(dict)) return false;
    const Dictionary* egg = dict ? dict->dictionaryForKey("Egg") : nullptr;
    // A missing definition does not fail the init: explodeGrumbo skips the egg and still runs its
    // other steps. The const_cast is needed because Ptr holds a non-const type.
    eggDictionary_ = Ptr<Dictionary>(const_cast<Dictionary*>(egg));
    if (!egg) QKLogLine("HXAlienController: the item has no \"Egg\" definition: the burst leaves no egg");
    isFacehuggerWasAttached_ = isGrumboExploded_ = false;
    lastMoveActionStarted_ = 0;
    schedule(schedule_selector(HXAlienController::update));
    return true;
}

void HXAlienController::touchesBegin(const QKTouchSet& touches) {
    // The whole set is dropped before the base class sees it. The counter grows by touches, not by
    // calls: two fingers landing together add 2.
    if (!grumboReadyForAttachFacehugger()) {
        refusedTouches_ += static_cast<unsigned>(touches.size());
        return;
    }
    HXTrajectoryObjectController::touchesBegin(touches);
}

Ptr<HXGameObject> HXAlienController::createObjectAtPosAngleWithVelocity(Point pos, float angle, Point velocity) {
    Ptr<HXGameObject> object = HXTrajectoryObjectController::createObjectAtPosAngleWithVelocity(pos, angle, velocity);
    // The delegate is how the facehugger reports that it let go; without it the attack would not
    // start. The cast also yields null when creation failed, so a null object passes through
    // unchanged.
    if (auto* hugger = dynamic_cast<HXFacehugger*>(object.get())) hugger->setDelegate(this);
    return object;
}

// The flag covers the time from release to restore, the registry the time of the egg and the
// drone. The two overlap, since the burst adds the egg while the flag still stands, so clearing
// the flag at the restore does not let a throw in early. A facehugger in flight or on the head
// does not count here; update checks for one on the head itself.
bool HXAlienController::grumboReadyForAttachFacehugger() {
    if (isFacehuggerWasAttached_) return false;
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    if (!registry) return true;
    return registry->getObjectsMemberOfClass("HXAlienEgg").empty() && registry->getObjectsMemberOfClass("HXAlien").empty();
}

void HXAlienController::facehuggerDetached() {
    NewGrumbo* g = HXCreaturesMainCharacter();
    if (g && g->face()) g->face()->setMood(HXGrumboFace::kMoodVerySad);
    flagsHandler()->addFlagForKey("Idle");
    isFacehuggerWasAttached_ = true;
    ++attacks_;
    // Both delays count from the release, so the order of these two calls does not matter: the
    // lift comes at 1 s, the burst at 2 s, and the restore it queues at 5 s.
    runSelectorAfterDelay(this, callfunc_selector(HXAlienController::explodeGrumbo), kExplodeDelay);
    runSelectorAfterDelay(this, callfunc_selector(HXAlienController::liftGrumbo), kLiftDelay);
}

void HXAlienController::update(float dt) {
    NewGrumbo* g = HXCreaturesMainCharacter();
    if (!g) return;
    // Nobody drags the doll while a facehugger rides its head, nor during the attack.
    bool clinging = false;
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
        for (const auto& f : registry->getObjectsKindOf<HXFacehugger>()) clinging = clinging || f->isConnectedToGrumbo();
    // Written again on every update, so a value set elsewhere lasts only until the next one.
    g->setIsTakeable(grumboReadyForAttachFacehugger() && !clinging);
    lastMoveActionStarted_ += dt;
    b2Body* torso = g->body();
    HXGrumboActionManager* actions = g->actionManager();
    // A doll that can be dragged does not walk by itself. The pause counts from the start of the
    // last walk, so a new one needs the old move to be over and more than 0.3 s to have passed.
    if (g->isTakeable() || !torso || !actions || actions->isCurrentAction<HXGrumboActionMove>() ||
        !(lastMoveActionStarted_ > kWalkPause) || g->isKnockedOut() || !g->isGrumboOnGround())
        return;
    const float x = torso->GetPosition().x;
    // In a world 40 m wide a walk starts only from x between 5 and 31, while the targets are 5 and
    // 35. A doll that has gone right past 31 is therefore not sent on again.
    if (!(x > kWalkMargin && x < HXWorldSize.x - kWalkFarMargin)) return;
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    if (!registry) return;
    const auto eggs = registry->getObjectsMemberOfClass("HXAlienEgg");
    if (eggs.empty()) return;
    auto* egg = static_cast<HXAlienEgg*>(eggs.front().get());
    const float target = walkTargetForEgg(egg->rotationMultiplier(), HXWorldSize.x);
    auto move = make<HXGrumboActionMove>();
    // The move takes an offset, not a place: from x = 20 to a target of 5 it is -15, a walk to the
    // left. If it cannot be made, the pause is not restarted and the next update tries again.
    if (!move->initWithGrumboOffsetStepLengthSpeed(g, target - x, kStepLength, 1)) return;
    actions->replaceCurrentAction(move.get());
    lastMoveActionStarted_ = 0;
    lastWalkTarget_ = target;
    ++walks_;
}

// For an upright trunk (angle 0) the sine is 0, so the push is purely vertical: 30000 + 5000 * v,
// or 32500 for v = 0.5. With a tilt the two separate random numbers vary the direction as well as
// the strength.
void HXAlienController::liftGrumbo() {
    NewGrumbo* g = HXCreaturesMainCharacter();
    if (!g) return;
    if (b2Body* torso = g->body()) {
        const float theta = torso->GetAngle();
        const float u = Random::minusOneToOne(), v = Random::minusOneToOne();
        impulse(torso,
                b2Vec2(std::sin(theta) * (kLiftImpulse + kLiftSpread * u), std::cos(theta) * (kLiftImpulse + kLiftSpread * v)),
                torso->GetWorldCenter());
    }
    g->resetGrumboTouches();
    g->setIsTakeable(false);
}

void HXAlienController::explodeGrumbo() {
    // A reset or a restore clears this flag, so a burst that arrives after one does nothing.
    if (!isFacehuggerWasAttached_) return;
    // Holds the controller until the step ends, even if a call below drops the last other
    // reference to it.
    Ptr<HXAlienController> keep(this);
    NewGrumbo* g = HXCreaturesMainCharacter();
    if (!g) return;
    g->setCanSpeak(true);
    if (g->face()) g->face()->setCurrentMood(HXGrumboFace::kMoodSad);
    if (g->particleEffect()) g->particleEffect()->stopAllSystems();
    g->setIsTakeable(true);
    for (int i = 0; i < kGrumboPartsCount; ++i)
        if (b2Body* p = g->getPartBodyForType(i)) g->removeAllParticlesForPartAnimated(p, true);
    if (HXFreezeEffect* freeze = g->existingFreezeEffect()) freeze->removeEffectWithDuration(-1);
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) {
        audio->playSingleSound("grumbo_tear.wav");
        audio->playSingleSound("food_fall.wav");
    }
    for (b2Body* leg : {g->rightLeg(), g->leftLeg()})
        if (leg) b2BodySetFriction(leg, kLegFriction);
    runSelectorAfterDelay(this, callfunc_selector(HXAlienController::restoreGrumbo), kRestoreDelay);
    g->resetGrumboTouches();
    g->destroyGrumboJoints();
    b2Body* torso = g->body();
    if (HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic())
        statistic->addMoneyWithLevelAtPosition(kMoney, 0, torso ? torso->GetPosition() : b2Vec2(0, 0));
    g->knockOut(kKnockOut);
    g->setShadowVisible(false);
    // The trunk is hidden, not removed: its body still gives the egg its place and the throw its
    // centre. restoreGrumboWithReset brings back the opacity and the shadow.
    if (QKSprite* s = g->getMainSpriteForPart(torso)) s->setOpacity(0);
    if (eggDictionary_ && torso) {
        auto egg = make<HXAlienEgg>();
        if (egg->initWithDictionaryPositionVelocityAngleAngularVelocity(eggDictionary_.get(), torso->GetPosition(), b2Vec2(0, 0),
                                                                         0, 0)) {
            egg->setObjectDefinitionName(itemName());
            egg->applyStartTorque();
            if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) registry->addNewObject(egg.get());
        } else {
            QKLogLine("HXAlienController: the egg could not be made from its definition");
        }
    }
    flagsHandler()->removeFlagForKey("Idle");
    throwGrumboParts();
    // From here on the destructor and gameWillResetObjects know that the doll has to be put
    // together again.
    isGrumboExploded_ = true;
}

// Each push points away from the trunk and grows with the distance from it: a head 1.5 m above
// gets 7500 upwards, an arm 0.8 m to the left 720 to the left. The spins are of fixed size, with a
// direction drawn separately for each part.
void HXAlienController::throwGrumboParts() {
    NewGrumbo* g = HXCreaturesMainCharacter();
    if (!g || !g->body()) return;
    const b2Vec2 p0 = g->body()->GetPosition();
    if (b2Body* head = g->head()) impulse(head, kHeadImpulse * (head->GetPosition() - p0), head->GetPosition());
    for (b2Body* limb : {g->leftArm(), g->rightArm(), g->leftLeg(), g->rightLeg()})
        if (limb) impulse(limb, kLimbImpulse * (limb->GetPosition() - p0), limb->GetPosition());
    g->destroyAllJointsForPartAndHidePart(g->body());
    auto sign = [] { return Random::unit() < 0.5f ? -1.0f : 1.0f; };
    spin(g->head(), sign() * kHeadSpin);
    for (b2Body* limb : {g->leftArm(), g->rightArm(), g->leftLeg(), g->rightLeg()}) spin(limb, sign() * kLimbSpin);
}

void HXAlienController::restoreGrumbo() {
    stopSelector(this, callfunc_selector(HXAlienController::restoreGrumbo));
    restoreGrumboWithReset(true);
}

// The flags are cleared before the doll is looked up, so the controller leaves the attack even
// when there is no doll. With reset false the doll stays where it is, and the rest of the repair
// is the same.
void HXAlienController::restoreGrumboWithReset(bool reset) {
    isFacehuggerWasAttached_ = false;
    isGrumboExploded_ = false;
    ++restores_;
    NewGrumbo* g = HXCreaturesMainCharacter();
    if (!g) return;
    g->wakeUp();
    if (reset) g->resetPosition();
    // Takes away the speed left from the attack, so that the trunk does not drift off after being
    // placed. A static body has no velocity to clear.
    if (b2Body* torso = g->body(); torso && torso->GetType() != b2_staticBody) {
        torso->SetAngularVelocity(0);
        torso->SetLinearVelocity(b2Vec2(0, 0));
    }
    if (QKSprite* s = g->getMainSpriteForPart(g->body())) {
        s->setScale(1);
        s->setOpacity(255);
    }
    if (g->face()) g->face()->setMood(HXGrumboFace::kMoodNeutral);
    g->setShadowVisible(true);
}

// Dragging is allowed again, whatever the last update had decided, before the item changes. Drones
// are taken out at once; by the account in HXAlien.h, a drone's going is also what puts an eaten
// doll back.
void HXAlienController::controllerWillChangedTo(const std::string* itemID) {
    if (NewGrumbo* g = HXCreaturesMainCharacter()) g->setIsTakeable(true);
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
        for (const auto& o : registry->getObjectsMemberOfClass("HXAlien")) registry->removeObjectAnimated(o.get(), false);
    HXTrajectoryObjectController::controllerWillChangedTo(itemID);
}

void HXAlienController::gameWillResetObjects() {
    stopAllActions();
    isFacehuggerWasAttached_ = false;
    // Only a burst doll needs the repair; before the burst, clearing the attached flag is enough,
    // and restores_ does not grow.
    if (isGrumboExploded_) restoreGrumboWithReset(false);
    if (NewGrumbo* g = HXCreaturesMainCharacter(); g && g->face()) g->face()->setMood(HXGrumboFace::kMoodNeutral);
}

std::string HXAlienController::stateName() {
    // Tested first because the attached flag is still up during the burst; the other way round,
    // "burst" would not be reported.
    if (isGrumboExploded_) return "burst";
    if (isFacehuggerWasAttached_) return "released";
    return grumboReadyForAttachFacehugger() ? "ready" : "eggOrDrone";
}
