/*
 * Flies a pot onto the stage, lights a fire under it, pulls a nearby doll in and throws him out
 * either as a frog or as a skeleton. The code is a state machine: update acts on currentState_
 * each frame, while delayed selectors move the show from one timed step to the next. A catch goes
 * from waiting through swallowing to boiling, where one frame picks the outcome. After a frog the
 * pot leaves; after a skeleton it is restored and waits again. The physics bodies follow the main
 * sprite while it flies, so the sprite's animation decides where the pot is. Removal cancels
 * pending steps first, then gives the doll back and lets the pot fly off.
 */
#include "packs/halloween/HXWitchCauldron.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXFlagsHandler.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXAcceleration.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXModHandler.h"
#include "core/HXParticleSystemsCache.h"
#include "core/TzoShapeCache.h"
#include "damage/HXAlcoholEffect.h"
#include "damage/HXPoisonEffect.h"
#include "damage/HXStinkyGasEffect.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKBlend.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "packs/halloween/HXCauldronRay.h"
#include "packs/halloween/HXWitchCauldronBones.h"
#include "packs/halloween/HXWitchCauldronFrog.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXWitchCauldron, HXGameObject);

namespace {
// Looped sounds are started and stopped by file name, so both calls use these constants and cannot
// drift apart.
const char* kFireLoop = "fire_loop.wav";
const char* kBoilLoop = "cauldron_boil.wav";
const char* kRayLoop = "gravitation_sound.wav";

// One cycle takes 0.6 s, fading to opacity 200 and then to 100. It never ends by itself; stopFire
// calls stopAllActions on the sprites that run it.
Ptr<QKRepeatForever> glowPulse() {
    return QKRepeatForever::actionWithAction(
        static_cast<QKActionInterval*>(QKSequence::actions({QKFadeTo::actionWithDurationOpacity(0.3f, 200).get(),
                                                            QKFadeTo::actionWithDurationOpacity(0.3f, 100).get()})
                                           .get()));
}
}  // namespace

HXWitchCauldron::HXWitchCauldron() = default;

HXWitchCauldron::~HXWitchCauldron() {
    stopAllLoopedSounds();
    for (const auto& s : animationSprite_) s->removeFromParentAndCleanup(true);
    animationSprite_.clear();
    if (raySprite_) raySprite_->removeFromParentAndCleanup(true);
    raySprite_ = nullptr;
    for (Ptr<QKParticleSystem>* s : {&fireSystem_, &steamSystem_, &bubbleSystem_, &splashSystem_, &raySystem_}) stopEffect(*s);
    // objBody_ is a second pointer to cauldronBody_, which is destroyed just below. Clearing it
    // first leaves no dangling pointer for the base class destructor, which runs after this one.
    if (cauldronBody_ == objBody_) objBody_ = nullptr;
    destroyBodyByProxy(&cauldronCircleBody_);
    destroyBodyByProxy(&cauldronBody_);
}

// Looked up afresh on every call and null when there are no statistics, so callers test the result
// before using it.
NewGrumbo* HXWitchCauldron::grumbo() const {
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    return stats ? stats->grumbo() : nullptr;
}

// The height depends on the sprite: a picture 200 points high rests 92 points above the ground
// line. Without mainSprite_ the result is the ground line itself, so call this after the sprite
// has been made.
Point HXWitchCauldron::restPosition() const {
    const float h = mainSprite_ ? mainSprite_->contentSize().height : 0;
    return Point(kX * HXPTMRatio, HXGroundHeight() * HXPTMRatio + 0.46f * h);
}

float HXWitchCauldron::restHeight() const { return restPosition().y / HXPTMRatio; }

// The position argument is ignored: the pot has a fixed place at kX. Returns false when the
// dictionary, the world or the main picture is missing.
bool HXWitchCauldron::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2&) {
    if (!init() || !dict || !HXWorld) return false;
    curItemID_ = dict->stringValueForKeyDefaultValue("itemID", "WitchCauldron");
    setIsObjectTakeable(false);
    currentState_ = kIdle;
    // The parts are collected once, here. Without a doll the list stays empty, and the loops in
    // holdGrumbo and pushIntoCauldronWithAnimation do nothing.
    if (NewGrumbo* g = grumbo()) grumboParts_ = {g->body(), g->head(), g->rightArm(), g->leftArm(), g->rightLeg(), g->leftLeg()};

    const float G = HXGroundHeight();
    TzoShapeCache* shapes = TzoShapeCache::sharedShapeCache();
    // Two kinematic bodies, so gravity and hits do not move the pot: one for the pot itself and a
    // circle body whose contacts get special handling in handlePreSolveContactOldManifold. Both
    // start off the stage at kOffX.
    for (b2Body** body : {&cauldronBody_, &cauldronCircleBody_}) {
        b2BodyDef bd;
        bd.type = b2_kinematicBody;
        bd.awake = true;
        bd.enabled = true;
        bd.position = b2Vec2(kOffX, G);
        *body = HXWorld->CreateBody(&bd);
        auto* data = new GameObjectData(kGameObjectDataTypeObject, kKind);
        data->setHandler(this);
        HXSetBodyData(*body, data);
    }
    for (auto [body, name] : {std::pair{cauldronBody_, "WitchCauldron"}, std::pair{cauldronCircleBody_, "WitchCauldronCircle"}}) {
        // A missing shape is not fatal: the body exists without fixtures, so nothing collides with
        // it, and the rest of the show still runs.
        if (!shapes || !shapes->shapeNamed(name)) {
            QKLog("HXWitchCauldron: the shape %s is missing; the pot has no such body", name);
            continue;
        }
        shapes->addFixturesToBodyForShapeName(body, name);
    }
    objBody_ = cauldronBody_;

    HXGameLayer* layer = HXGameLayer::sharedLayer();
    HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache();
    auto batched = [batches](const char* frame, int z) {
        return batches ? batches->createSpriteWithFrameZ(frame, z) : QKSprite::spriteWithSpriteFrameName(frame);
    };
    // The glow sprites start fully transparent and stay so until startFire fades them in. Additive
    // blending makes them brighten what lies beneath.
    auto onLayer = [layer](const char* frame, int z) {
        Ptr<QKSprite> s = QKSprite::spriteWithSpriteFrameName(frame);
        if (s) {
            s->setBlendType(QKBlendAdditive);
            s->setOpacity(0);
            if (layer) layer->addChildZ(s.get(), z);
        }
        return s;
    };
    firewoodSprite_ = batched("WitchCauldron_firewood.png", 19);
    firewoodSpriteADD1_ = onLayer("WitchCauldron_firewood_LIGHT.png", 696);
    firewoodSpriteADD2_ = onLayer("WitchCauldron_firewood_LIGHT-ADD.png", 697);
    mainSprite_ = batched("WitchCauldron.png", 697);
    lightSprite_ = onLayer("WitchCauldron_light_ADD.png", 698);
    blinkSprite_ = onLayer("WitchCauldron_light_ADD.png", 699);
    // The later steps use mainSprite_ without a test, so creation stops here. The bodies made
    // above are freed by the destructor.
    if (!mainSprite_) {
        QKLog("HXWitchCauldron: no frame WitchCauldron.png; the cauldron is not made");
        return false;
    }
    if (firewoodSprite_) {
        firewoodSprite_->setPosition(Point(kX * HXPTMRatio, G * HXPTMRatio));
        // Scale 0 hides the wood until addFirewood lets it grow under the landed pot.
        firewoodSprite_->setScale(0);
    }
    mainSprite_->setPosition(Point(kOffX * HXPTMRatio, restPosition().y));
    for (const Ptr<QKSprite>& s : {firewoodSprite_, firewoodSpriteADD1_, firewoodSpriteADD2_, mainSprite_, lightSprite_, blinkSprite_})
        if (s) addNode(s.get());

    // The dump holds a weak pointer, so it does not keep the cauldron alive; once the cauldron is
    // gone it yields an empty object.
    dump_ = StateDumpEntry("cauldron", "cauldron", [w = WeakPtr<HXWitchCauldron>(this)] {
        nlohmann::json j = nlohmann::json::object();
        Ptr<HXWitchCauldron> c = w.lock();
        if (!c) return j;
        j["state"] = c->currentState();
        j["outcome"] = c->outcome();
        j["catches"] = c->catches();
        j["fire"] = c->fireSystem() != nullptr;
        j["frog"] = c->frog() != nullptr;
        j["bones"] = nlohmann::json::array();
        if (HXWitchCauldronBones* b = c->bones())
            for (const auto& bone : b->bones())
                if (b2Body* body = bone->objBody())
                    j["bones"].push_back({{"x", body->GetPosition().x}, {"y", body->GetPosition().y},
                                          {"colliding", bone->collisionEnabled()}});
        j["ray"] = c->raySprite() != nullptr;
        if (HXCauldronRay* r = c->raySprite()) j["rayScale"] = {r->scaleX(), r->scaleY()};
        j["dollHidden"] = c->isOutOfScreen();
        if (b2Body* b = c->cauldronBody()) j["pot"] = {b->GetPosition().x, b->GetPosition().y};
        return j;
    });
    // Must come last: the flight needs the main sprite at its off-stage start and both bodies in
    // place.
    appear();
    return true;
}

// ---- arriving and leaving ---------------------------------------------------------------

void HXWitchCauldron::appear() {
    currentState_ = kArriving;
    HXAudioPlayer::sharedPlayer()->playSingleSound("cauldron_in.wav");
    FlyData data;
    data.duration = 0.6f;
    data.destination = restPosition();
    data.skew = -3;
    data.moveByCenter = false;
    mainSprite_->runAction(largeObjectAppearAnimationWithData(data).get());
    // While the pot flies, update places the bodies by the sprite each frame. The velocity is
    // there for the contacts: a kinematic body moved by SetTransform alone has no speed with which
    // to push what it hits.
    for (b2Body* b : {cauldronBody_, cauldronCircleBody_}) b->SetLinearVelocity(b2Vec2(80, 0));
    // The 0.7 s leave a margin of 0.1 s after the 0.6 s flight.
    runSelectorAfterDelay(this, callfunc_selector(HXWitchCauldron::appearFinished), 0.7f);
}

void HXWitchCauldron::appearFinished() {
    currentState_ = kWaiting;
    // In the waiting state nothing moves the bodies back to the sprite, so a leftover velocity
    // would carry them away from the picture. The position update that follows takes over the
    // sprite's final place.
    for (b2Body* b : {cauldronBody_, cauldronCircleBody_}) b->SetLinearVelocity(b2Vec2(0, 0));
    updateCauldronPosition();
    addFirewood();
}

void HXWitchCauldron::addFirewood() {
    if (firewoodSprite_)
        firewoodSprite_->runAction(QKSequence::actions({QKScaleTo::actionWithDurationScale(0.2f, 1.1f).get(),
                                                        QKScaleTo::actionWithDurationScale(0.1f, 1.0f).get()})
                                       .get());
    // The wood needs 0.2 s to overshoot to 1.1 and 0.1 s to settle at 1.0, so the fire starts just
    // as it comes to rest.
    runSelectorAfterDelay(this, callfunc_selector(HXWitchCauldron::startFire), 0.3f);
}

void HXWitchCauldron::disappear() {
    // The pot may already be gone, for example after a frog, when the object is removed later.
    // Then there is nothing to animate, and a short delay leads straight to the final step.
    if (cauldronRemoved_) {
        runSelectorAfterDelay(this, callfunc_selector(HXWitchCauldron::disappearFinished), 0.05f);
        return;
    }
    currentState_ = kLeaving;
    stopSteam();
    stopBubbles();
    HXAudioPlayer::sharedPlayer()->playSingleSound("cauldron_out.wav");
    mainSprite_->stopAllActions();
    FlyData data;
    data.duration = 0.5f;
    data.destination = Point(kOffX * HXPTMRatio, restPosition().y);
    data.skew = 5;
    data.moveByCenter = false;
    mainSprite_->runAction(largeObjectDissapearAnimationWithData(data).get());
    for (b2Body* b : {cauldronBody_, cauldronCircleBody_}) b->SetLinearVelocity(b2Vec2(-40, 0));
    stopFire();
    // Waits 0.1 s longer than the flight, which also covers the 0.3 s in which stopFire shrinks
    // the wood.
    runSelectorAfterDelay(this, callfunc_selector(HXWitchCauldron::disappearFinished), 0.6f);
}

void HXWitchCauldron::disappearFinished() {
    // The notification at the end may drop the last outside reference; this one keeps the object
    // alive until the function returns.
    Ptr<HXWitchCauldron> keep(this);
    if (!cauldronRemoved_) {
        cauldronRemoved_ = true;
        for (b2Body* b : {cauldronBody_, cauldronCircleBody_}) b->SetLinearVelocity(b2Vec2(0, 0));
        currentState_ = kIdle;
    }
    // Without needToRemove_ the pot has left but the object lives on. After a frog this is the
    // usual case: frog_ stays set until restoreGrumbo undoes the change.
    if (needToRemove_) postSuicideNotification();
}

void HXWitchCauldron::updateCauldronPosition() {
    const Point p = mainSprite_->position();
    const float r = mainSprite_->rotation();
    for (const Ptr<QKSprite>& s : {lightSprite_, blinkSprite_})
        if (s) {
            s->setPosition(p);
            s->setRotation(r);
        }
    if (firewoodSprite_)
        for (const Ptr<QKSprite>& s : {firewoodSpriteADD1_, firewoodSpriteADD2_})
            if (s) {
                s->setPosition(firewoodSprite_->position());
                s->setRotation(firewoodSprite_->rotation());
            }
    // Sprite rotation is in degrees and runs opposite to the Box2D angle, which is in radians: a
    // sprite turned by 90 gives about -1.57. Points are divided by HXPTMRatio to get world units.
    cauldronBody_->SetTransform(b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio), -r * b2_pi / 180);
    // The circle body sits 0.4 units above the pot's origin and keeps its own angle. It is placed
    // from cauldronBody_, so that body must be moved first.
    cauldronCircleBody_->SetTransform(cauldronBody_->GetPosition() + b2Vec2(0, 0.4f), cauldronCircleBody_->GetAngle());
}

// ---- fire and effects -------------------------------------------------------------------

Ptr<QKParticleSystem> HXWitchCauldron::effect(const std::string& file, int z, const b2Vec2& at, bool autoRemove) {
    // Returns null when the file is missing, which callers accept. Pass autoRemove as true for
    // one-shot effects that nobody keeps, and false for those held in a field and ended through
    // stopEffect.
    Ptr<QKParticleSystem> s = HXParticleSystemsCache::systemWithFileZOrder(file, z);
    if (!s) {
        qkLogMissingResource(file);
        return nullptr;
    }
    s->setPosition(Point(at.x * HXPTMRatio, at.y * HXPTMRatio));
    s->setAutoRemoveOnFinish(autoRemove);
    s->resetSystem();
    return s;
}

// Emission ends but living particles may fade out, after which the system removes itself. The
// caller's pointer is cleared, and the start methods rely on that: they make a new system when the
// field is null.
void HXWitchCauldron::stopEffect(Ptr<QKParticleSystem>& system) {
    if (!system) return;
    system->setAutoRemoveOnFinish(true);
    system->stopSystem();
    system = nullptr;
}

void HXWitchCauldron::startFire() {
    HXAudioPlayer::sharedPlayer()->playSingleSound("fire_start.wav");
    playLoopedSound(kFireLoop);
    // The field is about to be overwritten. An older fire has automatic removal switched off, so
    // it must be ended here while there is still a pointer to it.
    stopEffect(fireSystem_);
    fireSystem_ = effect("FX_Cauldron_Fire.plist", 701, b2Vec2(kX, HXGroundHeight()), false);
    startSteam();
    startBubbles();
    if (lightSprite_) lightSprite_->runAction(QKFadeTo::actionWithDurationOpacity(0.4f, 255).get());
    if (blinkSprite_) blinkSprite_->runAction(glowPulse().get());
    if (firewoodSpriteADD1_) firewoodSpriteADD1_->runAction(QKFadeTo::actionWithDurationOpacity(0.4f, 255).get());
    if (firewoodSpriteADD2_) firewoodSpriteADD2_->runAction(glowPulse().get());
}

void HXWitchCauldron::stopFire() {
    stopEffect(fireSystem_);
    stopLoopedSound(kFireLoop);
    for (const Ptr<QKSprite>& s : {lightSprite_, blinkSprite_, firewoodSpriteADD1_, firewoodSpriteADD2_})
        if (s) {
            s->stopAllActions();
            s->setOpacity(0);
        }
    if (firewoodSprite_)
        firewoodSprite_->runAction(QKSequence::actions({QKScaleTo::actionWithDurationScale(0.2f, 1.1f).get(),
                                                        QKScaleTo::actionWithDurationScale(0.1f, 0).get()})
                                       .get());
}

void HXWitchCauldron::startSteam() {
    if (!steamSystem_) steamSystem_ = effect("FX_WitchCauldron_STEAM.plist", 300, b2Vec2(kX, restHeight() + 3), false);
}
void HXWitchCauldron::stopSteam() { stopEffect(steamSystem_); }

void HXWitchCauldron::startBubbles() {
    playLoopedSound(kBoilLoop);
    if (!bubbleSystem_) bubbleSystem_ = effect("FX_WitchCauldron_BUBBLES.plist", 300, b2Vec2(kX, restHeight() + 3), false);
}
void HXWitchCauldron::stopBubbles() {
    stopEffect(bubbleSystem_);
    stopLoopedSound(kBoilLoop);
}

void HXWitchCauldron::startSplashes() {
    if (!splashSystem_) splashSystem_ = effect("FX_WitchCauldron_WATER-ray.plist", 5, b2Vec2(kX, restHeight() + 3.5f), false);
}
void HXWitchCauldron::stopSplashes() { stopEffect(splashSystem_); }

void HXWitchCauldron::startMagicEffect() {
    HXAudioPlayer::sharedPlayer()->playSingleSound("broom_hit.wav");
    for (const char* f : {"FX_WitchCauldron_MAGIC_0.plist", "FX_WitchCauldron_MAGIC_1.plist"}) effect(f, 701, b2Vec2(kX, restHeight() + 5), true);
}

void HXWitchCauldron::updateFireGravity() {
    if (!fireSystem_) return;
    HXModHandler* motion = HXModHandler::sharedHandler();
    HXAcceleration* a = motion ? motion->previosAcceleration() : nullptr;
    const float s = motion && motion->groundSide() != 0 ? -1.0f : 1.0f;
    const float ay = a ? a->y() : 0;
    // Tilting the device makes the flames lean. With ay at 0.5 the sideways gravity is 200, or
    // -200 when groundSide is not 0; the vertical part is kept as it was.
    fireSystem_->setGravity(Point(ay * s * 400, fireSystem_->gravity().y));
}

// ---- catching ---------------------------------------------------------------------------

void HXWitchCauldron::pullGrumbo() {
    NewGrumbo* g = grumbo();
    b2Body* p = g ? g->body() : nullptr;
    if (!p || p->GetType() != b2_dynamicBody) return;
    const b2Vec2 c = cauldronBody_->GetPosition();
    // The range is measured from a point kPullHeight above the pot, while the force below aims at
    // the pot's own origin.
    if ((p->GetPosition() - b2Vec2(c.x, c.y + kPullHeight)).Length() >= kPullRadius) return;
    p->SetAwake(true);
    // The vector is not normalised, so the force grows with distance: a doll 4 units away is
    // pulled twice as hard as one 2 units away.
    p->ApplyForceToCenter(kPullForce * (c - p->GetPosition()), true);
}

void HXWitchCauldron::pushIntoCauldronWithAnimation() {
    NewGrumbo* g = grumbo();
    if (!g) return;
    // Set first, so that the next update neither pulls nor catches the doll a second time.
    currentState_ = kSwallowing;
    ++catches_;
    g->resetGrumboTouches();
    g->setIsTakeable(false);
    g->resetGrumboSpots();
    g->removeGrumboSpriteEffects();
    if (HXGrumboParticleEffect* e = g->particleEffect()) e->stopAllSystems();
    if (HXStinkyGasEffect* gas = g->stinkyGasEffect()) gas->resetGasAmount();
    if (HXAlcoholEffect* drink = g->alcoholEffect()) drink->resetAlcoholAmount();
    if (HXPoisonEffect* poison = g->poisonEffect()) poison->resetPoisonEffect();
    const b2Vec2 c = cauldronBody_->GetPosition();
    const float P = HXPTMRatio;
    if (HXGameLayer* layer = HXGameLayer::sharedLayer())
        for (b2Body* part : grumboParts_) {
            // The doll itself does not fly into the pot. Sprite copies of his parts do, and they
            // are made before setVisibleGrumbo hides him.
            Ptr<QKSprite> copy = part ? g->prepareSpriteForGrumboPart(part) : nullptr;
            if (!copy) continue;
            layer->addChildZ(copy.get(), 400);
            animationSprite_.push_back(copy);
            qkBezierConfig bezier;
            bezier.endPosition = Point(c.x * P, (c.y - 1) * P);
            bezier.controlPoint_1 = Point(c.x * P, (c.y + 6) * P);
            bezier.controlPoint_2 = Point(c.x * P, (c.y + 3) * P);
            copy->runAction(QKBezierTo::actionWithDurationBezier(0.25f, bezier).get());
            // Each copy shrinks during the last 0.1 s of its arc: 0.15 s of waiting plus 0.1 s of
            // scaling equals the 0.25 s flight. startBoiling, due after the same 0.25 s, then
            // removes the copies.
            copy->runAction(QKSequence::actions({QKDelayTime::actionWithDuration(0.15f).get(),
                                                 QKScaleTo::actionWithDurationScale(0.1f, 0).get()})
                                .get());
        }
    runSelectorAfterDelay(this, callfunc_selector(HXWitchCauldron::startBoiling), 0.25f);
    setVisibleGrumbo(false);
    flagsHandler()->addFlagForKey("Idle");
    effect("FX_WitchCauldron_WATER.plist", 5, b2Vec2(kX, restHeight() + 3.5f), true);
    HXAudioPlayer::sharedPlayer()->playSingleSound("Boil_hiss.wav");
}

void HXWitchCauldron::setVisibleGrumbo(bool v) {
    if (NewGrumbo* g = grumbo()) {
        g->setVisible(v);
        g->setShadowVisible(v);
    }
    // isOutOfScreen_ pairs the flags: they are raised once on hiding and taken back once on
    // showing, however often this is called with the same value.
    if (!v && !isOutOfScreen_) {
        flagsHandler()->addFlagForKey("OutOfScreen");
        flagsHandler()->addFlagForKey("DisableSpeech");
        isOutOfScreen_ = true;
    } else if (v && isOutOfScreen_) {
        flagsHandler()->removeFlagForKey("OutOfScreen");
        flagsHandler()->removeFlagForKey("DisableSpeech");
        isOutOfScreen_ = false;
    }
}

void HXWitchCauldron::startBoiling() {
    for (const auto& s : animationSprite_) s->removeFromParentAndCleanup(true);
    animationSprite_.clear();
    currentState_ = kBoiling;
    flagsHandler()->removeFlagForKey("Idle");
}

// Puts all parts at the pot's origin and keeps their angles. SetTransform leaves velocities alone,
// so the parts would drift off again; the frog state therefore repeats this every frame.
void HXWitchCauldron::holdGrumbo() {
    const b2Vec2 c = cauldronBody_->GetPosition();
    for (b2Body* part : grumboParts_)
        if (part) part->SetTransform(c, part->GetAngle());
}

// ---- the frog ---------------------------------------------------------------------------

void HXWitchCauldron::prepareFrog() {
    // In this state update holds the hidden doll in the pot until pushOutFrog, 0.5 s plus 1.0 s
    // later.
    currentState_ = kFrog;
    outcome_ = "frog";
    if (!frog_) {
        frog_ = make<HXWitchCauldronFrog>();
        frog_->initWithGrumbo(grumbo());
    }
    runSelectorAfterDelay(this, callfunc_selector(HXWitchCauldron::prePushOutFrog), 0.5f);
}

void HXWitchCauldron::prePushOutFrog() {
    stopBubbles();
    runSelectorAfterDelay(this, callfunc_selector(HXWitchCauldron::pushOutFrog), 1.0f);
}

void HXWitchCauldron::pushOutFrog() {
    // The doll reappears inside the capture radius. Leaving the waiting state out here keeps
    // update from swallowing him again while he jumps.
    currentState_ = kIdle;
    startMagicEffect();
    NewGrumbo* g = grumbo();
    if (g) g->setIsTakeable(true);
    setVisibleGrumbo(true);
    flagsHandler()->removeFlagForKey("Idle");
    if (b2Body* body = g ? g->body() : nullptr; body && body->GetType() == b2_dynamicBody) {
        body->SetAwake(true);
        // The upward impulse is fixed at 80000; the sideways one is random between -20000 and
        // 20000, so he may land on either side.
        body->ApplyLinearImpulseToCenter(b2Vec2(20000 * Random::minusOneToOne(), 80000), true);
    }
    if (frog_) frog_->hideArms();
    runSelectorAfterDelay(this, callfunc_selector(HXWitchCauldron::disappear), 0.2f);
}

// ---- the skeleton -----------------------------------------------------------------------

void HXWitchCauldron::prepareBones() {
    currentState_ = kSkeleton;
    outcome_ = "skeleton";
    if (!bones_) {
        bones_ = make<HXWitchCauldronBones>();
        bones_->init();
    }
    runSelectorAfterDelay(this, callfunc_selector(HXWitchCauldron::prePushOutBones), 0.5f);
}

void HXWitchCauldron::prePushOutBones() {
    stopBubbles();
    runSelectorAfterDelay(this, callfunc_selector(HXWitchCauldron::pushOutBones), 1.0f);
}

void HXWitchCauldron::pushOutBones() {
    currentState_ = kWaiting;
    startRay();
}

void HXWitchCauldron::startRay() {
    const float y = restHeight() + 3;
    if (raySprite_) raySprite_->removeFromParentAndCleanup(true);
    raySprite_ = HXCauldronRay::rayWithFile("FX_WitchCauldron_RAY.png");
    if (raySprite_) {
        // Anchored at the middle of its lower edge, the ray grows upward out of the pot when it is
        // scaled.
        raySprite_->setAnchorPoint(Point(0.5f, 0));
        raySprite_->setScale(0);
        raySprite_->setPosition(Point(9.95f * HXPTMRatio, y * HXPTMRatio));
        raySprite_->setBlendType(QKBlendAdditive);
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(raySprite_.get(), 200);
        raySprite_->runAction(QKSequence::actions({QKScaleTo::actionWithDurationScaleXScaleY(0.2f, 0.6f, 1.0f).get(),
                                                   QKScaleTo::actionWithDurationScaleXScaleY(0.1f, 1.0f, 1.0f).get()})
                                  .get());
    } else {
        qkLogMissingResource("FX_WitchCauldron_RAY.png");
    }
    stopEffect(raySystem_);
    raySystem_ = effect("FX_WitchCauldron_BUBBLES_START.plist", 5, b2Vec2(kX, y), false);
    // The ray takes 0.2 s plus 0.1 s to open. The endless pulse starts after that, so two actions
    // do not drive the scale at once.
    runSelectorAfterDelay(this, callfunc_selector(HXWitchCauldron::rayScaleAction), 0.3f);
    startSplashes();
    playLoopedSound(kRayLoop);
    // Counted from the start of the ray: bones fly at 2.5 s, the ray closes at 5.0 s, and steam
    // and bubbles return at 5.2 s.
    runSelectorAfterDelay(this, callfunc_selector(HXWitchCauldron::throwBones), 2.5f);
    runSelectorAfterDelay(this, callfunc_selector(HXWitchCauldron::stopRay), 5.0f);
    runSelectorAfterDelay(this, callfunc_selector(HXWitchCauldron::restoreCauldron), 5.2f);
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic())
        stats->addMoneyWithLevel(kPayment, HXGradeLevelForDefinitionName(objectDefinitionName()));
    if (NewGrumbo* g = grumbo()) g->knockOut(kKnockOutTime);
    // Uses the same time as the knock-out, so the hidden doll is brought back when that time is
    // up.
    runSelectorAfterDelay(this, callfunc_selector(HXWitchCauldron::restoreGrumbo), kKnockOutTime);
}

void HXWitchCauldron::rayScaleAction() {
    if (!raySprite_) return;
    raySprite_->runAction(QKRepeatForever::actionWithAction(static_cast<QKActionInterval*>(
                                                                QKSequence::actions({QKScaleTo::actionWithDurationScaleXScaleY(0.3f, 0.9f, 1.0f).get(),
                                                                                     QKScaleTo::actionWithDurationScaleXScaleY(0.3f, 1.0f, 1.0f).get()})
                                                                    .get()))
                              .get());
}

void HXWitchCauldron::throwBones() {
    if (bones_) bones_->throwBones();
}

void HXWitchCauldron::stopRay() {
    if (raySprite_) {
        // The pulse repeats forever and would fight the closing animation over the scale.
        raySprite_->stopAllActions();
        raySprite_->setNeedToFade(true);
        raySprite_->runAction(QKSequence::actions({QKScaleTo::actionWithDurationScaleXScaleY(0.2f, 0.4f, 1.0f).get(),
                                                   QKScaleTo::actionWithDurationScaleXScaleY(0.05f, 0, 0).get()})
                                  .get());
    }
    stopEffect(raySystem_);
    // Equals the length of the closing animation, 0.2 s plus 0.05 s, so the sprite is dropped once
    // it has shrunk to nothing.
    runSelectorAfterDelay(this, callfunc_selector(HXWitchCauldron::removeRay), 0.25f);
    stopLoopedSound(kRayLoop);
    stopSplashes();
}

void HXWitchCauldron::removeRay() {
    if (raySprite_) raySprite_->removeFromParentAndCleanup(true);
    raySprite_ = nullptr;
}

void HXWitchCauldron::restoreCauldron() {
    currentState_ = kWaiting;
    startSteam();
    startBubbles();
}

// Undoes either outcome and shows the doll again. It runs from the timer after a skeleton and
// directly on removal, so bones_ and frog_ may each be null.
void HXWitchCauldron::restoreGrumbo() {
    // Cancels all waiting calls to this method, so that a restore done early is not repeated by a
    // timer still running.
    while (isSelectorRun(this, callfunc_selector(HXWitchCauldron::restoreGrumbo)))
        stopSelector(this, callfunc_selector(HXWitchCauldron::restoreGrumbo));
    if (bones_) {
        // The field is cleared before the call while a local reference keeps the bones alive, so
        // code that looks at bones_ during removeBones finds it already empty. The frog below is
        // handled the same way.
        Ptr<HXWitchCauldronBones> bones = bones_;
        bones_ = nullptr;
        bones->removeBones();
    }
    if (frog_) {
        Ptr<HXWitchCauldronFrog> frog = frog_;
        frog_ = nullptr;
        frog->restore();
    }
    setVisibleGrumbo(true);
    if (NewGrumbo* g = grumbo()) {
        g->setIsTakeable(true);
        g->resetPositionAtPoint(b2Vec2(24, 12.06f));
    }
    flagsHandler()->removeFlagForKey("Idle");
}

// ---- every frame ------------------------------------------------------------------------

void HXWitchCauldron::update(float) {
    Ptr<HXWitchCauldron> keep(this);
    if (!cauldronBody_ || !cauldronCircleBody_ || !mainSprite_) return;
    switch (currentState_) {
        case kArriving:
        case kLeaving: updateCauldronPosition(); break;
        case kWaiting:
            pullGrumbo();
            if (NewGrumbo* g = grumbo(); g && g->body() &&
                                         (g->body()->GetPosition() - cauldronBody_->GetPosition()).Length() < kCaptureRadius)
                pushIntoCauldronWithAnimation();
            break;
        // Lasts a single frame, since both outcomes set a new state. That is why the cleaning, the
        // one hold and the stop of the steam can stand here without a guard.
        case kBoiling: {
            NewGrumbo* g = grumbo();
            if (g) g->cleanGrumboFromParticlesAnimated(true);
            holdGrumbo();
            stopSteam();
            const bool heads = (Random::next32() & 1) != 0;
            // A conscious doll has an even chance of either outcome. One who is knocked out
            // becomes a skeleton whatever the coin shows.
            if (heads && g && !g->isKnockedOut())
                prepareFrog();
            else
                prepareBones();
            break;
        }
        case kFrog: holdGrumbo(); break;
        default: break;
    }
    updateFireGravity();
}

void HXWitchCauldron::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    // Finds the body that touches the circle body, whichever side of the contact it is on; null
    // means the circle is not involved.
    b2Body* other = a->GetBody() == cauldronCircleBody_ ? b->GetBody() : b->GetBody() == cauldronCircleBody_ ? a->GetBody() : nullptr;
    if (other) {
        const GameObjectData* d = HXBodyData(other);
        if (d && (d->type == kGameObjectDataTypeObject || d->type == kGameObjectDataTypeCharacterPart)) {
            // Objects and doll parts pass through the circle body, so the doll can reach the pot's
            // middle. Box2D enables a contact again at each step, so this has to be repeated in
            // every pre-solve call.
            contact->SetEnabled(false);
            return;
        }
    }
    HXGameObject::handlePreSolveContactOldManifold(contact, oldManifold);
}

void HXWitchCauldron::objectWillRemoveFromCache() {
    Ptr<HXWitchCauldron> keep(this);
    currentState_ = kIdle;
    NSObjectScheduling::stopAllActions(this);
    // Clearing the timers must come before the calls below: stopRay and disappear schedule
    // removeRay and disappearFinished, which still have to run.
    NSObjectScheduling::unscheduleAllSelectors(this);
    if (raySprite_) stopRay();
    restoreGrumbo();
    // Tells disappearFinished to post the removal notice once the pot is off the stage.
    needToRemove_ = true;
    disappear();
}
