/*
 * Runs the bomb from its fall to the end of its mushroom cloud. A low contact with static ground
 * requests the blast; explode pays and tells the delegate, and explosionAction swaps the character
 * for loose bones, slows the world and starts the timers. Two ticks grow the cloud and push
 * bodies, shakyHead sets the cap swaying, destroyNuclearBomb fades it all and brings the character
 * back, and checkGrumbo ends the object. explosionCenter_, in points, is the foot that cloud and
 * pushes work from once the body is gone.
 */
#include "items/weapons/HXNuclearBomb.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "audio/HXAudioPlayer.h"
#include "character/HXFlagsHandler.h"
#include "character/HXGrumboFlagsManager.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXModHandler.h"
#include "core/HXParticleSystemsCache.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/HXWorldGlobals.h"
#include "damage/HXOldSnowEffect.h"
#include "engine/HXNuclearWave.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBlend.h"
#include "engine/QKDirector.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteBatchNode.h"
#include "engine/QKSpriteFrame.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/weapons/HXBones.h"
#include "items/weapons/HXNuclearDelegate.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXNuclearBomb, HXExplosiveObject);

namespace {
constexpr const char* kLegFrame = "NuclearLeg.png";
constexpr const char* kHeadFrame = "NuclearHead.png";
constexpr const char* kNuclearSmokeFile = "NuclearSmoke.plist";

const char* phaseName(HXNuclearBomb::Phase p) {
    switch (p) {
        case HXNuclearBomb::kFalling: return "falling";
        case HXNuclearBomb::kExploded: return "exploded";
        case HXNuclearBomb::kSwaying: return "swaying";
        case HXNuclearBomb::kFading: return "fading";
        case HXNuclearBomb::kRemoved: return "removed";
    }
    return "falling";
}

void publishNuclearSection() {
    // The static's initialiser runs once, so the first bomb alone adds the section; the inner
    // function reads the registry afresh each time it is called.
    static const bool published = [] {
        StateDump::addSection("nuclearBomb", [] {
            nlohmann::json list = nlohmann::json::array();
            if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
                for (const Ptr<HXNuclearBomb>& b : registry->getObjectsKindOf<HXNuclearBomb>()) {
                    nlohmann::json e{{"phase", phaseName(b->phase())},
                                     {"exploded", b->isExploded()},
                                     {"bones", b->bones() ? b->bones()->size() : 0},
                                     {"pushes", b->pushesApplied()},
                                     {"explosionCenter", {b->explosionCenter().x, b->explosionCenter().y}}};
                    if (b2Body* body = b->objBody()) e["position"] = {body->GetPosition().x, body->GetPosition().y};
                    if (QKSprite* head = b->explosionSpriteHead())
                        e["cloud"] = {{"capVisible", head->visible()},
                                      {"capPosition", {head->position().x, head->position().y}},
                                      {"capOpacity", head->opacity()},
                                      {"stemHeight", b->explosionSpriteLeg() ? b->explosionSpriteLeg()->contentSize().height : 0}};
                    list.push_back(e);
                }
            HXModHandler* motion = HXModHandler::sharedHandler();
            HXGameLayer* layer = HXGameLayer::sharedLayer();
            HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
            return nlohmann::json{{"bombs", list},
                                  {"boneObjects", registry ? registry->countMembersOfClass("HXBones") : 0},
                                  {"slowFactor", motion ? motion->slowTimeFactor() : 1.0f},
                                  {"nuclearExplosion", layer && layer->isNuclearExplosion()}};
        });
        return true;
    }();
    (void)published;
}

Ptr<QKSprite> cloudSprite(const char* frame) {
    HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache();
    Ptr<QKSprite> s = batches ? batches->createSpriteWithFrame(frame) : nullptr;
    if (!s) s = QKSprite::spriteWithSpriteFrameName(frame);
    return s;
}
}  // namespace

HXNuclearBomb::HXNuclearBomb() = default;

// A bomb that never exploded changed neither the touches nor the speed, so it leaves both alone.
// Phase kRemoved means checkGrumbo has already given the touches back.
HXNuclearBomb::~HXNuclearBomb() {
    bones_.reset();
    if (isExploded_ && phase_ != kRemoved) {
        // Gone before its own end (the field was cleared): give the touches back.
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->setIsNuclearExplosion(false);
    }
    if (isExploded_) setWorldSlow(1.0f);
}

void HXNuclearBomb::setWorldSlow(float factor) {
    if (HXModHandler* motion = HXModHandler::sharedHandler()) motion->setSlowSoundSlowActionSlow(factor, true, false);
}

bool HXNuclearBomb::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    const b2Vec2 above(position.x, HXWorldSize.y + kDropHeight);
    if (!HXExplosiveObject::initWithDictionaryPosition(d, above)) return false;
    publishNuclearSection();
    removeAfterExplosion_ = false;  // it goes through checkGrumbo, once the cloud is gone
    if (objBody_) {
        objBody_->SetGravityScale(0);
        objBody_->SetLinearVelocity(b2Vec2(0, -kFallSpeed));
        objBody_->SetAwake(true);
    }
    explosionCenter_ = Point(0, 0);
    isUpdateRect_ = true;
    playLoopedSound(kFlySound);

    explosionSpriteLeg_ = cloudSprite(kLegFrame);
    if (explosionSpriteLeg_) {
        // Anchored at its foot, the stem grows upward from explosionCenter_. Only its width starts
        // shrunk: the height scale is left alone, so that the height cropped in updateExplode is
        // the height seen on screen.
        explosionSpriteLeg_->setAnchorPoint(Point(0.5f, 0));
        explosionSpriteLeg_->setScaleX(0.6f);
        explosionSpriteLeg_->setOpacity(220);
        explosionSpriteLeg_->setVisible(false);
        addNode(explosionSpriteLeg_.get());
    }
    explosionSpriteHead_ = cloudSprite(kHeadFrame);
    if (explosionSpriteHead_) {
        explosionSpriteHead_->setAnchorPoint(Point(0.5f, 0.2f));
        explosionSpriteHead_->setScale(0.5f);
        explosionSpriteHead_->setVisible(false);
        addNode(explosionSpriteHead_.get());
    }
    // A batched sprite is drawn together with its batch, so putting the cap in its place means
    // moving the whole batch within its parent.
    if (HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache())
        if (QKSpriteBatchNode* batch = batches->getNodeForFrame(kHeadFrame))
            if (QKNode* parent = batch->parent()) parent->reorderChildZ(batch, kCapBatchZ);
    return true;
}

// ---- falling ---------------------------------------------------------------------------------------

void HXNuclearBomb::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold*) {
    if (!contact) return;
    b2Fixture* fixture = getCollidedFixture(contact);
    if (!fixture) return;
    if (fixture->GetBody()->GetType() != b2_staticBody) {
        contact->SetEnabled(false);  // through objects and the doll
        return;
    }
    if (fixture->GetUserData().pointer == 0) return;
    if (const EdgeFixtureData* edge = HXEdgeData(fixture))
        if (edge->side == kEdgeSideTop) {
            contact->SetEnabled(false);  // in through the top edge
            return;
        }
    if (objBody_ && objBody_->GetWorldCenter().y < kExplodeBelow && !isExploded_) explodeRequest();
}

// The body outlives the blast until the next update, since explosionAction still reads its
// position after raising needDestroyBody_.
void HXNuclearBomb::update(float) {
    if (!isExploded_ || !needDestroyBody_) return;
    needDestroyBody_ = false;
    destroyObjBody();
    if (sprite_) removeNode(sprite_.get());
}

// ---- the blast ---------------------------------------------------------------------------------------

void HXNuclearBomb::meltAllGrumboParts(NewGrumbo* grumbo) {
    if (!grumbo) return;
    for (int i = 0; i < kGrumboPartsCount; ++i) {
        const GameObjectData* data = HXBodyData(grumbo->getPartBodyForType(i));
        const auto* part = data ? static_cast<const GrumboPartInfo*>(data->userInfo) : nullptr;
        if (part && part->oldSnow) part->oldSnow->removeAllParticlesAnimated(true);
    }
}

// The delegate is told the position while the body is still alive, and the character is knocked
// out before the base class carries on with the blast. A second call, or one without a live body,
// goes straight to the base class and repeats neither payment nor messages.
void HXNuclearBomb::explode() {
    if (isExploded_ || !objBody_ || !isLiveBody(objBody_)) {
        HXExplosiveObject::explode();  // says why when there is no body
        return;
    }
    Ptr<HXNuclearBomb> keep(this);
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    meltAllGrumboParts(grumbo);
    stopLoopedSound(kFlySound);
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->fastStopLoopSound(kFlySound);
    if (delegate_) {
        const b2Vec2 p = objBody_->GetPosition();
        delegate_->bombExplodedInPosition(this, Point(p.x * HXPTMRatio, p.y * HXPTMRatio));
    }
    HXPostMissionMessage("Nuclear_Bomb_Explode");
    HXPayForHit(info_.explosionMoney, gradeLevel_, 0, objBody_ ? objBody_->GetPosition() : b2Vec2_zero);
    immortalityFlag_.raise();  // down again when the bomb has gone
    if (grumbo) grumbo->knockOut(kKnockOutTime);
    HXExplosiveObject::explode();
}

// The order matters: the bones must be made before setNewPosition, since they take their places
// and speeds from the character's parts. needDestroyBody_ only marks the body, which is read again
// below to place the cloud. The two flags set here are taken off in checkGrumbo.
void HXNuclearBomb::explosionAction() {
    if (!objBody_ || !isLiveBody(objBody_)) return;
    Ptr<HXNuclearBomb> keep(this);
    HXExplosiveObject::explosionAction();
    phase_ = kExploded;
    needDestroyBody_ = true;
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    initSkeletFromGrumbo(grumbo);
    if (grumbo) {
        grumbo->setNewPosition(b2Vec2(16, 50));
        flagsHandler()->addFlagForKey(kHXFlagOutOfScreen);
        flagsHandler()->addFlagForKey(kHXFlagDisableSpeech);
        grumbo->setShadowVisible(false);
        if (HXGrumboParticleEffect* effect = grumbo->particleEffect()) effect->stopAllSystems();
    }
    // The two ticks repeat until destroyNuclearBomb, though resetGrumboWithPositionReset can stop
    // the pushes sooner. shakyHead and destroyNuclearBomb run once each, and kSwayTime must be the
    // shorter delay, or shakyHead would cancel the fades.
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXNuclearBomb::updateExplode), kExplodeTick);
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXNuclearBomb::applyForces), kPushTick);
    runSelectorAfterDelay(this, callfunc_selector(HXNuclearBomb::shakyHead), kSwayTime);
    runSelectorAfterDelay(this, callfunc_selector(HXNuclearBomb::destroyNuclearBomb), kDestroyTime);
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (layer) layer->addShakeWithAmplitudeAndDampTime(Point(0.7f * HXPTMRatio, 0), 6.0f);
    setWorldSlow(kSlowFactor);
    if (layer) layer->setIsNuclearExplosion(true);

    const b2Vec2 p = objBody_->GetPosition();
    const float halfHeight = sprite_ ? sprite_->contentSize().height / 2 : 0;
    // The foot of the bomb's picture, half its height below the body's position; with no sprite it
    // is that position itself.
    explosionCenter_ = Point(p.x * HXPTMRatio, p.y * HXPTMRatio - halfHeight);
    const Point blast(p.x * HXPTMRatio, p.y * HXPTMRatio);
    if (layer)
        layer->runAction(HXNuclearWave::actionWithPositionWaveHeightWavesSpeedWaveWidthGridDuration(
                             blast, 0.8f, 1, qkContentScaleFactor() == 1 ? 300.0f : 500.0f, 0.5f, qkGridSize{20, 20}, 5.0f)
                             .get());
    if (QKSprite* leg = explosionSpriteLeg_.get()) {
        leg->setPosition(explosionCenter_);
        leg->runAction(QKScaleTo::actionWithDurationScale(2.0f, 1.0f).get());
    }
    if (QKSprite* head = explosionSpriteHead_.get()) {
        const Point stem = explosionSpriteLeg_ ? explosionSpriteLeg_->position() : explosionCenter_;
        // Read before updateExplode first crops the stem, while contentSize is still the whole
        // picture's. A stem 200 points high sends the cap 180 points up, and the crop then follows
        // it to the same 180.
        const float stemHeight = explosionSpriteLeg_ ? explosionSpriteLeg_->contentSize().height : 0;
        head->setPosition(stem);
        head->setVisible(true);
        head->runAction(QKSpawn::actionOneTwo(QKScaleTo::actionWithDurationScale(2.0f, 1.0f).get(),
                                              QKMoveTo::actionWithDurationPosition(2.0f, Point(stem.x, stem.y + 0.9f * stemHeight)).get())
                            .get());
    }
    if (Ptr<QKParticleSystem> smoke = HXParticleSystemsCache::systemWithFile(kNuclearSmokeFile)) {
        smoke->setAutoRemoveOnFinish(true);
        smoke->setPosition(Point(explosionCenter_.x, explosionCenter_.y + 1.5f * HXPTMRatio));
        smoke->resetSystem();
    }
    light_ = QKSprite::spriteWithFile("Flare.png");
    if (light_) {
        light_->setScale(20);
        light_->setBlendType(QKBlendAdditive);
        light_->setColor(qkColor3B{220, 30, 0});
        light_->setPosition(blast);
        if (layer) layer->addChildZ(light_.get(), kLightZ);
        addNode(light_.get());
    }
}

// bones_ is made even when there is no character, since a non-null bones_ is what lets
// resetGrumboWithPositionReset run and stop the pushes. Pieces for missing part bodies are left
// out.
void HXNuclearBomb::initSkeletFromGrumbo(NewGrumbo* grumbo) {
    bones_ = std::make_unique<std::vector<Ptr<HXBones>>>();
    if (!grumbo) return;
    struct Piece {
        int part;
        const char* frame;
        float size;
    };
    static const Piece pieces[] = {{kGrumboPartBody, "SkeletonBurn1.png", 1.1f},
                                   {kGrumboPartHead, "SkeletonBurn2.png", 0.9f},
                                   {kGrumboPartLeftLeg, "SkeletonBurn4.png", 0.4f},
                                   {kGrumboPartRightLeg, "SkeletonBurn4.png", 0.4f},
                                   {kGrumboPartLeftArm, "SkeletonBurn3.png", 0.4f},
                                   {kGrumboPartRightArm, "SkeletonBurn3.png", 0.4f}};
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache();
    for (const Piece& piece : pieces) {
        b2Body* part = grumbo->getPartBodyForType(piece.part);
        if (!part) continue;
        Ptr<QKSprite> sprite = batches ? batches->createSpriteWithFrameZ(piece.frame, 2) : nullptr;
        Ptr<HXBones> bone = HXBones::bonesWithSpritePositionSize(sprite.get(), part->GetPosition(), piece.size);
        if (!bone) continue;
        if (registry) registry->addNewObject(bone.get());
        // The bones fly on at the speed the parts had, and applyForces then pushes them like any
        // dynamic body in range.
        if (b2Body* body = bone->objBody()) body->SetLinearVelocity(part->GetLinearVelocity());
        bones_->push_back(bone);
    }
}

// Does three separate things each tick: crops the stem, moves the flickering light and brings the
// speed back. Once shakyHead clears isUpdateRect_, only the crop stops.
void HXNuclearBomb::updateExplode(float dt) {
    Ptr<HXNuclearBomb> keep(this);
    QKSprite* leg = explosionSpriteLeg_.get();
    QKSprite* head = explosionSpriteHead_.get();
    if (leg) leg->setVisible(true);
    if (isUpdateRect_ && leg && head)
        if (QKSpriteFrame* frame = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(kLegFrame)) {
            Rect r = frame->rect();
            // The stem reaches from the ground to the rising cap, never past its own picture.
            const float h = std::clamp(head->position().y - explosionCenter_.y, 0.0f, r.size.height);
            if (frame->rotated()) {
                r.size.height = h;
            } else {
                // The rect is the full frame's again each tick, so crops don't add up. Texture y
                // runs downward, so the origin moves down to keep the foot of the picture: origin
                // 100, height 200 and h 50 give origin 250, height 50.
                r.origin.y = r.origin.y + r.size.height - h;
                r.size.height = h;
            }
            leg->setTextureRectRotated(r, frame->rotated());
        }
    if (light_ && head) {
        light_->setPosition(Point(head->position().x, head->position().y + 0.15f * head->contentSize().height));
        const int spread = qkContentScaleFactor() == 1 ? 7 : 10;
        light_->setScale(20.0f + static_cast<float>(Random::range(0, spread - 1)));
    }
    // Adds to the factor read back from the handler, so the speed climbs from kSlowFactor;
    // destroyNuclearBomb sets exactly 1 whatever this has reached.
    const float now = HXModHandler::sharedHandler() ? HXModHandler::sharedHandler()->slowTimeFactor() : 1.0f;
    setWorldSlow(now + kSlowRecovery * dt);
}

b2Vec2 HXNuclearBomb::blastForceAt(const b2Vec2& centre, const b2Vec2& position) {
    b2Vec2 u = position - centre;
    const float length = u.Length();
    // A body right at the centre has no direction: u stays zero rather than being divided by zero.
    if (length >= b2_epsilon) u *= 1.0f / length;
    const float magnitude = kPushPower * (kPushRadius - u.Length());
    float x = u.x * magnitude;
    // Near either side the whole magnitude goes sideways and inward, whichever side of the centre
    // the body is on: centre x 3 and body x 1 still give +magnitude, not a push to the left.
    if (centre.x < 5) x = magnitude;
    else if (centre.x > 27) x = -magnitude;
    return b2Vec2(x, u.y * magnitude);
}

// Box2D clears forces after a step, so the push is given again on each tick. Static and kinematic
// bodies are passed over, as are those at kPushRadius or farther; sleeping ones in range are
// woken.
void HXNuclearBomb::applyForces(float) {
    if (!HXWorld) return;
    const b2Vec2 centre(explosionCenter_.x / HXPTMRatio, (explosionCenter_.y + 2) / HXPTMRatio);
    ++pushesApplied_;
    for (b2Body* b = HXWorld->GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() != b2_dynamicBody) continue;
        if (b2Distance(b->GetPosition(), centre) >= kPushRadius) continue;
        b->ApplyForce(blastForceAt(centre, b->GetPosition()), b->GetPosition(), true);
    }
}

void HXNuclearBomb::shakyHead() {
    Ptr<HXNuclearBomb> keep(this);
    phase_ = kSwaying;
    // The crop must stop here, for the cap climbs from now on and the stem would be drawn out
    // after it. Each round adds 0.1 - 0.1 = 0 m across and 0.2 + 0.2 = 0.4 m up in 0.4 s, so the
    // cap zigzags upward until stopped.
    isUpdateRect_ = false;
    if (QKSprite* head = explosionSpriteHead_.get()) {
        head->stopAllActions();
        const float P = HXPTMRatio;
        head->runAction(QKRepeatForever::actionWithAction(
                            static_cast<QKActionInterval*>(
                                QKSequence::actionOneTwo(QKMoveBy::actionWithDurationPosition(0.2f, Point(0.1f * P, 0.2f * P)).get(),
                                                         QKMoveBy::actionWithDurationPosition(0.2f, Point(-0.1f * P, 0.2f * P)).get())
                                    .get()))
                            .get());
    }
    if (QKSprite* leg = explosionSpriteLeg_.get()) {
        leg->stopAllActions();
        leg->runAction(QKScaleTo::actionWithDurationScaleXScaleY(2.5f, 0.6f, 1.2f).get());
    }
}

void HXNuclearBomb::destroyNuclearBomb() {
    Ptr<HXNuclearBomb> keep(this);
    phase_ = kFading;
    if (explosionSpriteLeg_) {
        explosionSpriteLeg_->stopAllActions();
        explosionSpriteLeg_->runAction(QKFadeTo::actionWithDurationOpacity(0.3f, 0).get());
    }
    for (QKSprite* s : {explosionSpriteHead_.get(), light_.get()})
        if (s) {
            s->stopAllActions();
            s->runAction(QKFadeTo::actionWithDurationOpacity(0.6f, 0).get());
        }
    // updateExplode must be stopped before the speed is set to 1 below, or its next tick would
    // raise it further.
    NSObjectScheduling::unscheduleAllSelectors(this);
    resetGrumboWithPositionReset(NewGrumbo::mainCharacter(), true);
    setWorldSlow(1.0f);
    // One second outlasts both fades, 0.3 s for the stem and 0.6 s for cap and light.
    runSelectorWithObjectAfterDelay(this, callfuncO_selector(HXNuclearBomb::checkGrumbo), NewGrumbo::mainCharacter(), 1.0f);
}

// The list is moved to a local and bones_ cleared before any bone is told to go, so a call that
// comes back here meanwhile finds nothing left to remove.
void HXNuclearBomb::removeBones() {
    if (!bones_) return;
    std::vector<Ptr<HXBones>> bones;
    bones.swap(*bones_);
    bones_.reset();
    for (auto& bone : bones) bone->postSuicideNotification();
}

// Brings the character back once per blast: removeBones nulls bones_, and the test at the top then
// turns later calls away, such as destroyNuclearBomb's after a reset by the controller. The cloud
// and the held touches carry on to their own end. With no character, the pushes still stop and the
// bones still go.
void HXNuclearBomb::resetGrumboWithPositionReset(NewGrumbo* grumbo, bool positionReset) {
    if (!isExploded_ || !bones_) return;
    Ptr<HXNuclearBomb> keep(this);
    NSObjectScheduling::unschedule(this, schedule_selector(HXNuclearBomb::applyForces));
    removeBones();
    if (!grumbo) return;
    grumbo->initGrumboJoints();
    grumbo->setShadowVisible(true);
    if (positionReset) grumbo->resetPosition();
}

void HXNuclearBomb::checkGrumbo(Object* object) {
    // bombRemoved can make the controller drop its reference, so keep holds the bomb alive to the
    // last line.
    Ptr<HXNuclearBomb> keep(this);
    auto* grumbo = dynamic_cast<NewGrumbo*>(object);
    if (bones_ && (!isExploded_ || (grumbo && grumbo->isKnockedOut()))) {
        runSelectorWithObjectAfterDelay(this, callfuncO_selector(HXNuclearBomb::checkGrumbo), object, 1.0f);
        return;
    }
    // Set before the object goes, so the destructor does not give the touches back a second time.
    phase_ = kRemoved;
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->setIsNuclearExplosion(false);
    flagsHandler()->removeFlagForKey(kHXFlagOutOfScreen);
    flagsHandler()->removeFlagForKey(kHXFlagDisableSpeech);
    if (delegate_) delegate_->bombRemoved(this);
    postSuicideNotification();
}
