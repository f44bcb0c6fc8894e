/*
 * Runs one egg from its throw to its removal on two tracks: timers queued at init melt and destroy
 * it at fixed times, while update and the contact handlers decide when, if at all, it settles. The
 * contact handlers set floor and side flags; update reads them, steers the spin and calls
 * showBase, which queues playPreStaticAnimation, whose wobble ends in startPulseAnimation.
 * startMelting cuts in at whatever stage that chain has reached and queues showAlien and fadeEgg.
 * The throw, spin, side test, base offset and wobble share rotationMultiplier_, so
 * applyStartTorque has to set it before the egg rolls.
 */
#include "items/creatures/HXAlienEgg.h"

#include "audio/HXAudioPlayer.h"
#include "character/HXFlagsHandler.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXParticleSystemsCache.h"
#include "damage/HXVertexSprite.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKBindToNode.h"
#include "items/creatures/HXAlien.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXAlienEgg, HXGameObject);

namespace {
// One cycle lasts a second, half of it towards opacity 100 and half towards 200. Each call builds
// a new action, so the glow can be started again once the lights have lost their old one.
Ptr<QKAction> glowForever() {
    return QKRepeatForever::actionWithAction(static_cast<QKActionInterval*>(
        QKSequence::actions({QKFadeTo::actionWithDurationOpacity(0.5f, 100).get(), QKFadeTo::actionWithDurationOpacity(0.5f, 200).get()})
            .get()));
}
}  // namespace

// The spin is proportional to the distance still to go to the rest line and changes sign beyond
// it, so the egg is turned back if it overshoots. With m = 1 and x = 10 the result is 1 * (10 - 6)
// * 0.2 = 0.8, counterclockwise, which rolls it left; at x = 4 it is -0.4. With m = -1 the
// distance is measured from the right edge: w = 20 and x = 10 give -0.8.
float HXAlienEgg::spinForX(float x, float m, float w) {
    const float e = m > 0 ? x - kRestLine : w - kRestLine - x;
    return m * e * kSpinFactor;
}

HXAlienEgg::HXAlienEgg() = default;

HXAlienEgg::~HXAlienEgg() {
    meltEgg_ = nullptr;
    if (meltingSystem_) {
        meltingSystem_->stopSystem();
        // The last particles play out for a second, then the system goes.
        Ptr<QKParticleSystem> system = meltingSystem_;
        // The block uses only the node handed to it and captures nothing of the egg, which is gone
        // by the time the second has passed.
        system->runAction(QKSequence::actions({QKDelayTime::actionWithDuration(1.0f).get(), QKCallBlockN::actionWithBlock([](Object* n) {
                                                                                               if (auto* node = dynamic_cast<QKNode*>(n))
                                                                                                   node->removeFromParentWithCleanup();
                                                                                           }).get()})
                              .get());
        // A system that has no parent has nothing to be detached from, so the action just queued
        // is dropped at once instead of holding on to the node.
        if (!system->parent()) system->cleanup();
    }
    // These nodes hang in the layer or under outerNode_, so letting go of the egg's own pointers
    // would leave them on the stage. innerNode_ needs no line of its own, as it is a child of
    // outerNode_.
    if (base_) base_->removeFromParentWithCleanup();
    if (eggLights_) eggLights_->removeFromParentWithCleanup();
    if (outerNode_) outerNode_->removeFromParentWithCleanup();
    if (sprite_) sprite_->removeFromParentWithCleanup();
}

bool HXAlienEgg::initWithDictionaryPositionVelocityAngleAngularVelocity(const Dictionary* dict, const b2Vec2& position,
                                                                        const b2Vec2& velocity, float angle,
                                                                        float angularVelocity) {
    if (!HXSimpleObject::initWithDictionaryPositionVelocityAngleAngularVelocity(dict, position, velocity, angle,
                                                                                angularVelocity))
        return false;
    // Both timers count from here and not from the landing, so the egg hatches and goes on time
    // even if it never reaches its side zone.
    runSelectorAfterDelay(this, callfunc_selector(HXAlienEgg::destroyEgg), kDestroyDelay);
    runSelectorAfterDelay(this, callfunc_selector(HXAlienEgg::startMelting), kMeltDelay);
    isBottomEdgeCollided_ = isSideEdgeCollided_ = false;
    for (const char* flag : {"Idle", "DisableAccelerometr", "DisableSpeech"}) flagsHandler()->addFlagForKey(flag);
    staticDelay_ = kStaticDelay;
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (sprite_) {
        // The sprite only changes its parent and z order here, so it is detached without cleanup
        // and keeps its running actions.
        sprite_->removeFromParentAndCleanup(false);
        if (layer) layer->addChildZ(sprite_.get(), kSpriteZ);
    }
    eggLights_ = QKSprite::spriteWithFile(kLightsImage);
    if (eggLights_ && sprite_) {
        eggLights_->setOpacity(0);
        const Size s = sprite_->contentSize();
        // Until the egg settles the lights are a sibling of the sprite in the layer, and this
        // action keeps them on the sprite's middle. Opacity starts at 0, so the first half cycle
        // of the glow fades them in.
        eggLights_->runAction(QKBindToNode::actionWithSourceNodeRelativePosition(sprite_.get(), Point(s.width / 2, s.height / 2)).get());
        eggLights_->setBlendType(1);
        eggLights_->runAction(glowForever().get());
        if (layer) layer->addChildZ(eggLights_.get(), kLightsZ);
    } else if (!eggLights_) {
        QKLog("HXAlienEgg: no %s, the egg does not glow", kLightsImage);
    }
    for (QKNode* n : {static_cast<QKNode*>(sprite_.get()), static_cast<QKNode*>(eggLights_.get())})
        if (n) {
            n->setScale(0.5f);
            n->runAction(QKScaleTo::actionWithDurationScale(1.0f, 1.0f).get());
        }
    meltingSystem_ = HXParticleSystemsCache::systemWithFileZOrder(kMeltSystem, kMeltZ);
    if (meltingSystem_) {
        // The emitter is made early but kept stopped and parked outside the corner of the stage;
        // startMelting restarts it and update then moves it to the egg.
        meltingSystem_->stopSystem();
        meltingSystem_->setPosition(Point(-100, -100));
    } else {
        QKLog("HXAlienEgg: no %s, the egg melts without drops", kMeltSystem);
    }
    return true;
}

// No torque is applied: the method picks the direction and sets a velocity. An egg in the left
// half gets the multiplier -1 and the velocity (5, 5), one in the right half gets 1 and (-5, 5). A
// static body still gets its multiplier but is not thrown.
void HXAlienEgg::applyStartTorque() {
    if (!objBody_) return;
    rotationMultiplier_ = objBody_->GetPosition().x < HXWorldCenter.x ? -1.0f : 1.0f;
    if (objBody_->GetType() != b2_staticBody) {
        objBody_->SetAwake(true);
        objBody_->SetLinearVelocity(b2Vec2(-kThrowSpeed * rotationMultiplier_, kThrowSpeed));
    }
}

void HXAlienEgg::update(float dt) {
    // The extra reference keeps the egg alive to the end of this call, even if something run by
    // the base update drops the last other one.
    Ptr<HXAlienEgg> keep(this);
    if (objBody_) {
        const b2Vec2 p = objBody_->GetPosition();
        // The zone is tested only on the side the egg rolls towards. Rolling out of it does not
        // clear the flag; that happens in handleEndContact, when touch with a side edge is lost.
        if ((rotationMultiplier_ > 0 && p.x < kSideZone) || (rotationMultiplier_ < 0 && p.x > HXWorldSize.x - kSideZone))
            isSideEdgeCollided_ = true;
        if (isBottomEdgeCollided_ && (staticDelay_ <= 0 || isSideEdgeCollided_) && !base_) showBase();
        // The spin is written anew each frame, so whatever a collision did to it lasts no longer
        // than one update. A settled egg is static and is left alone.
        if (objBody_->GetType() == b2_dynamicBody) objBody_->SetAngularVelocity(spinForX(p.x, rotationMultiplier_, HXWorldSize.x));
        if (meltEgg_) {
            meltingTime_ += dt;
            if (meltingSystem_) {
                // The emitter starts 3 m above the egg's centre and sinks 3.5 m a second, so after
                // one second it is 0.5 m below it. The rate shrinks by 2 percent per update, not
                // per second: after 60 updates about 30 percent is left.
                meltingSystem_->setPosition(Point(p.x * HXPTMRatio, (p.y + 3 - 3.5f * meltingTime_) * HXPTMRatio));
                if (meltingSystem_->active()) meltingSystem_->setEmissionRate(meltingSystem_->emissionRate() * 0.98f);
            }
        }
    }
    HXSimpleObject::update(dt);
}

void HXAlienEgg::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold*) {
    if (!contact) return;
    b2Fixture* other = getCollidedFixture(contact);
    const GameObjectData* data = other ? HXBodyData(other->GetBody()) : nullptr;
    if (!data) return;
    if (data->type == kGameObjectDataTypeGround) {
        // Pre-solve comes again each step while the touch lasts, so a flag dropped by
        // handleEndContact is set again as soon as the egg is back on the edge.
        if (const EdgeFixtureData* edge = HXEdgeData(other)) {
            const std::string name = edge->name ? edge->name : "";
            if (name == "bottomEdge") isBottomEdgeCollided_ = true;
            else if (name == "leftEdge" || name == "rightEdge") isSideEdgeCollided_ = true;
        }
    } else if (data->type == kGameObjectDataTypeCharacterPart) {
        // Box2D enables a contact again at the next step, so this has to be repeated in each
        // pre-solve for the egg to keep passing through the doll.
        contact->SetEnabled(false);
    }
}

// Clearing the floor flag matters for a bouncing egg: without it the base could grow while the egg
// is in the air over its side zone.
void HXAlienEgg::handleEndContact(b2Contact* contact) {
    if (!contact) return;
    b2Fixture* other = getCollidedFixture(contact);
    if (const EdgeFixtureData* edge = HXEdgeData(other)) {
        const std::string name = edge->name ? edge->name : "";
        if (name == "bottomEdge") isBottomEdgeCollided_ = false;
        else if (name == "leftEdge" || name == "rightEdge") isSideEdgeCollided_ = false;
    }
}

void HXAlienEgg::showBase() {
    if (base_ || !objBody_) return;
    base_ = QKSprite::spriteWithSpriteFrameName(kBaseFrame);
    if (!base_) {
        QKLog("HXAlienEgg: no frame %s, the egg settles without a base", kBaseFrame);
        // The blank sprite stands in so that base_ is set: update tests it before calling
        // showBase, and would otherwise retry and log each frame. The settling goes on as usual.
        base_ = make<QKSprite>();
    }
    ++basesShown_;
    const float x = objBody_->GetPosition().x;
    // The base sits 0.3 m ahead in the rolling direction: an egg at x = 5 with multiplier 1 gets
    // it at 4.7. The height matches the anchor of 0.65 set below, so at full height the image's
    // lower edge lies 0.7 m above the world's zero line and the base grows around the anchor.
    base_->setPosition(Point(HXPTMRatio * (x - 0.3f * rotationMultiplier_), 0.7f * HXPTMRatio + 0.65f * base_->contentSize().height));
    base_->setScale(0);
    base_->setAnchorPoint(Point(0.5f, 0.65f));
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(base_.get(), kBaseZ);
    base_->runAction(QKScaleTo::actionWithDurationScaleXScaleY(0.2f, 0.8f, 1.0f).get());
    runSelectorAfterDelay(this, callfunc_selector(HXAlienEgg::playPreStaticAnimation), 0.1f);
}

void HXAlienEgg::playPreStaticAnimation() {
    if (settled_ || !objBody_ || !sprite_) return;
    // Set before any node is moved, so a second call cannot rebuild the hierarchy.
    settled_ = true;
    objBody_->SetType(b2_staticBody);
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    outerNode_ = make<QKNode>();
    innerNode_ = make<QKNode>();
    if (layer) layer->addChildZ(outerNode_.get(), kOuterZ);
    outerNode_->addChild(innerNode_.get());
    const float h = sprite_->contentSize().height;
    const Point at = sprite_->position();
    const float rotation = sprite_->rotation();
    sprite_->removeFromParentAndCleanup(true);
    if (eggLights_) eggLights_->removeFromParentAndCleanup(true);
    innerNode_->addChild(sprite_.get());
    if (eggLights_) innerNode_->addChild(eggLights_.get());
    // The outer node stands at the egg's foot and the inner one half a height above it, so skewing
    // and scaling the outer node pivot on the floor while the egg stays where it was. With h = 100
    // and the sprite at y = 300, the outer node is at 250 and the inner at 50, again 300 in all.
    // The inner node takes over the rotation, which is why the sprite's own is reset to 0.
    outerNode_->setPosition(Point(at.x, at.y - h / 2));
    innerNode_->setRotation(rotation);
    innerNode_->setPosition(Point(0, h / 2));
    for (QKNode* n : {static_cast<QKNode*>(sprite_.get()), static_cast<QKNode*>(eggLights_.get())})
        if (n) {
            n->setPosition(Point(0, 0));
            n->setAnchorPoint(Point(0.5f, 0.5f));
            n->setRotation(0);
        }
    // The sprite's position is now local to innerNode_, so the body must no longer lead to it:
    // world coordinates written into it would throw the egg off its place.
    if (GameObjectData* data = HXBodyData(objBody_)) data->sprite = nullptr;
    const float m = rotationMultiplier_;
    // outerNode_ belongs to the egg and its action holds the block, so a strong pointer here would
    // form a cycle and keep the egg alive.
    WeakPtr<HXAlienEgg> self(this);
    // The skew swings through -7, 5, -3, 1 and 0 degrees in 0.61 s, mirrored by the multiplier so
    // that the first lean depends on the rolling direction.
    outerNode_->runAction(QKSequence::actions({QKSkewXTo::actionWithDurationSkew(0.11f, -7 * m).get(),
                                               QKSkewXTo::actionWithDurationSkew(0.14f, 5 * m).get(),
                                               QKSkewXTo::actionWithDurationSkew(0.13f, -3 * m).get(),
                                               QKSkewXTo::actionWithDurationSkew(0.12f, m).get(),
                                               QKSkewXTo::actionWithDurationSkew(0.11f, 0).get(),
                                               QKCallBlock::actionWithBlock([self] {
                                                   if (Ptr<HXAlienEgg> e = self.lock()) e->startPulseAnimation();
                                               }).get()})
                              .get());
    if (eggLights_) eggLights_->runAction(glowForever().get());
}

void HXAlienEgg::startPulseAnimation() {
    if (meltStarted_) return;  // hatching began during the wobble
    if (outerNode_)
        outerNode_->runAction(QKRepeatForever::actionWithAction(static_cast<QKActionInterval*>(
                                  QKSequence::actions({QKScaleTo::actionWithDurationScale(0.8f, 1.07f).get(),
                                                       QKScaleTo::actionWithDurationScale(0.8f, 1.0f).get()})
                                      .get()))
                                  .get());
    // The base swings by 0.02 around the 0.8 by 1.0 it grew to, in a cycle of 1.4 s against 1.6 s
    // for the egg, so the two drift in and out of step.
    if (base_)
        base_->runAction(QKRepeatForever::actionWithAction(static_cast<QKActionInterval*>(
                             QKSequence::actions({QKScaleTo::actionWithDurationScaleXScaleY(0.7f, 0.82f, 1.02f).get(),
                                                  QKScaleTo::actionWithDurationScaleXScaleY(0.7f, 0.78f, 0.98f).get()})
                                 .get()))
                             .get());
    playLoopedSound(kHeartbeat);
}

void HXAlienEgg::startMelting() {
    Ptr<HXAlienEgg> keep(this);
    // Set before the heartbeat is stopped, and checked by startPulseAnimation, so a wobble that
    // ends later cannot start the sound again.
    meltStarted_ = true;
    stopLoopedSound(kHeartbeat);
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("alien_egg_hatch.wav");
    if (sprite_) {
        meltEgg_ = HXMeltedBody::meltedBodyWithSprite(sprite_.get());
        if (meltEgg_) {
            meltEgg_->setConstrainBottomBodiesFromFalling(true);
            if (HXGameLayer* layer = HXGameLayer::sharedLayer()) {
                // The copy may already be a child of the layer; then only its z order is changed,
                // as a node must not be added twice.
                if (meltEgg_->parent() == layer) layer->reorderChildZ(meltEgg_.get(), kMeltCopyZ);
                else layer->addChildZ(meltEgg_.get(), kMeltCopyZ);
            }
        }
    }
    if (eggLights_) {
        // The endless glow has to stop first, or it would go on setting the opacity against the
        // fade.
        eggLights_->stopAllActions();
        eggLights_->runAction(QKFadeOut::actionWithDuration(0.1f).get());
    }
    if (meltingSystem_) meltingSystem_->resetSystem();
    runSelectorAfterDelay(this, callfunc_selector(HXAlienEgg::fadeEgg), kFadeDelay);
    runSelectorAfterDelay(this, callfunc_selector(HXAlienEgg::showAlien), kShowAlienDelay);
    meltingTime_ = 0;
    const float x = objBody_ ? objBody_->GetPosition().x : (sprite_ ? sprite_->position().x / HXPTMRatio : 0);
    // The slop lives 3 s (0.5 in, 2 still, 0.5 out) and so outlasts the egg, which goes 2 s after
    // the melt begins. For that reason no member points to it and it removes itself.
    if (Ptr<QKSprite> slop = QKSprite::spriteWithSpriteFrameName(kSlopFrame)) {
        slop->setPosition(Point(x * HXPTMRatio, 1.6f * HXPTMRatio));
        slop->setFlipX(Random::unit() < 0.5f);
        slop->setScale(0);
        slop->setOpacity(0);
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(slop.get(), kSlopZ);
        slop->runAction(QKSequence::actions({QKSpawn::actions({QKFadeIn::actionWithDuration(0.5f).get(),
                                                               QKScaleTo::actionWithDurationScaleXScaleY(0.5f, 1, 1).get()})
                                                 .get(),
                                             QKDelayTime::actionWithDuration(2.0f).get(), QKFadeOut::actionWithDuration(0.5f).get(),
                                             QKCallBlockN::actionWithBlock([](Object* n) {
                                                 if (auto* node = dynamic_cast<QKNode*>(n)) node->removeFromParentWithCleanup();
                                             }).get()})
                            .get());
    }
}

void HXAlienEgg::showAlien() {
    Ptr<HXAlienEgg> keep(this);
    hatched_ = true;
    Ptr<HXAlien> alien = make<HXAlien>();
    if (!alien->init()) return;
    alien->setObjectDefinitionName(objectDefinitionName());
    const b2Vec2 p = objBody_ ? objBody_->GetPosition() : b2Vec2(0, 0);
    alien->initAlienAtPosition(Point(p.x * HXPTMRatio, p.y * HXPTMRatio));
    // The local pointer ends with this method, so the drone is handed to the registry here. An
    // alien whose init failed never gets this far, though hatched_ is already set.
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) registry->addNewObject(alien.get());
}

void HXAlienEgg::fadeEgg() {
    fading_ = true;
    WeakPtr<HXAlienEgg> self(this);
    // With a melting copy the drops stop only after its 0.3 s fade; without one they stop at once.
    // The weak pointer covers an egg that is gone before the fade ends.
    if (meltEgg_ && meltEgg_->partSprite())
        meltEgg_->partSprite()->runAction(QKSequence::actions({QKFadeOut::actionWithDuration(0.3f).get(), QKCallBlock::actionWithBlock([self] {
                                                                   if (Ptr<HXAlienEgg> e = self.lock())
                                                                       if (e->meltingSystem()) e->meltingSystem()->stopSystem();
                                                               }).get()})
                                              .get());
    else if (meltingSystem_)
        meltingSystem_->stopSystem();
    if (base_) {
        base_->stopAllActions();
        base_->runAction(QKFadeTo::actionWithDurationOpacity(0.3f, 0).get());
    }
}

void HXAlienEgg::destroyEgg() { remove(); }

// The flags are not reset once set, so the latest phase is tested first. An egg that melts before
// it has settled goes straight from "rolling" to "hatching".
std::string HXAlienEgg::phaseName() const {
    if (fading_) return "fading";
    if (meltStarted_) return "hatching";
    if (settled_) return "settled";
    return "rolling";
}
