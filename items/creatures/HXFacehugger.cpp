/*
 * Runs a thrown creature through its life as a small state machine. The contact handler only
 * judges a touch: it disables the contact and, if clinging is refused, schedules death. The cling
 * itself starts in update(), which plays the leap, destroys the body and sets a timer for
 * detachFacehugger(). That method builds a second body from the stored definition, and another
 * timer leads to removeFacehugger(), the common end of both the quick and the slow death. The
 * sprite changes parent on the way: first its own node, then the game layer, where it is bound to
 * the head.
 */
#include "items/creatures/HXCreaturesCharacter.h"
#include "items/creatures/HXFacehugger.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXFlagsHandler.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXParticleSystemsCache.h"
#include "damage/HXFreezeEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKBindToBody.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXFacehugger, HXGameObject);

namespace {
Ptr<QKFiniteTimeAction> scaleToXY(float d, float sx, float sy) { return QKScaleTo::actionWithDurationScaleXScaleY(d, sx, sy); }

Ptr<QKAction> foreverSequence(std::initializer_list<QKFiniteTimeAction*> steps) {
    return QKRepeatForever::actionWithAction(static_cast<QKActionInterval*>(QKSequence::actions(steps).get()));
}
}  // namespace

// Even indices are left legs and odd ones right legs, in pairs from top to bottom; initLegs()
// picks frame and anchor by that parity. The two sides are not exact mirrors: -0.7 stands against
// 0.8.
const std::array<HXFacehugger::LegRest, 6>& HXFacehugger::legRests() {
    static const std::array<LegRest, 6> rests{{{-0.7f, 1.0f, 0},
                                               {0.8f, 1.0f, 0},
                                               {-0.75f, 0.4f, -11},
                                               {0.85f, 0.4f, 11},
                                               {-0.55f, 0, -35},
                                               {0.65f, 0, 35}}};
    return rests;
}

float HXFacehugger::legStretchForDistance(float d) {
    if (d >= 7) return 0.7f;
    if (d <= 1.5f) return 1.0f;
    return 0.7f + 0.3f * (1 - (d - 1.5f) / 5.5f);
}

HXFacehugger::HXFacehugger() = default;

// After bindToHead() the sprite hangs on the game layer and no longer in spriteNode_, so it has to
// be taken off its parent here by itself.
HXFacehugger::~HXFacehugger() {
    delegate_ = nullptr;
    for (auto& l : legs_)
        if (l) l->stopAllActions();
    if (sprite_) {
        sprite_->stopAllActions();  // the binding to the head goes before anything else
        sprite_->removeFromParentWithCleanup();
    }
}

bool HXFacehugger::initWithDictionaryPositionVelocityAngleAngularVelocity(const Dictionary* dict, const b2Vec2& position,
                                                                          const b2Vec2& velocity, float angle,
                                                                          float angularVelocity) {
    if (!HXSimpleObject::initWithDictionaryPositionVelocityAngleAngularVelocity(dict, position, velocity, angle,
                                                                                angularVelocity))
        return false;
    // The sprite rides in a plain node the scene moves with the body; it scales about its
    // lower edge while staying centred on the body.
    spriteNode_ = make<QKNode>();
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(spriteNode_.get(), kSpriteNodeZ);
    addNode(spriteNode_.get());
    // The sprite's old position passes to the node, and the sprite moves down by half its height
    // to make up for the anchor on its lower edge. A sprite 60 high sits at (0, -30), so its
    // middle falls on the node's origin.
    if (sprite_) {
        const Point at = sprite_->position();
        sprite_->removeFromParentAndCleanup(false);
        spriteNode_->addChild(sprite_.get());
        sprite_->setAnchorPoint(Point(0.5f, 0));
        spriteNode_->setPosition(at);
        sprite_->setPosition(Point(0, -sprite_->contentSize().height / 2));
    }
    // The body's record must name the node, not the sprite, or the sprite would be moved inside
    // its own parent.
    if (objBody_)
        if (GameObjectData* data = HXBodyData(objBody_)) data->sprite = spriteNode_.get();
    b2Vec2 v = velocity;
    if (objBody_) objBody_->SetLinearVelocity(v);
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSoundWithDelay("spider_fly.wav", kSoundWindow);
    cState_ = kStateFlying;
    isConnectedToGrumbo_ = false;
    // A throw slower than 5 m/s is replaced by a random velocity, with each component up to 10
    // either way. The result is not checked again, so it may be slow too.
    if (v.Length() < kSlowThrow) {
        const float u = Random::minusOneToOne(), w = Random::minusOneToOne();
        v.Set(kRandomSpeed * u, kRandomSpeed * w);
        if (objBody_) objBody_->SetLinearVelocity(v);
    }
    initLegs();
    // Kept for detachFacehugger(), which needs the definition again to build the falling body.
    infoDict_ = Ptr<Dictionary>(const_cast<Dictionary*>(dict));
    return true;
}

// The first missing leg frame ends the whole method, so neither the legs nor the body's pulse are
// animated then. Slots in legs_ may stay null, and for that reason the other methods test each
// one.
void HXFacehugger::initLegs() {
    if (!sprite_) return;
    const Size s = sprite_->contentSize();
    legCentre_ = Point(s.width / 2, s.height / 2);
    for (int i = 0; i < 6; ++i) {
        const bool left = i % 2 == 0;
        Ptr<QKSprite> leg = QKSprite::spriteWithSpriteFrameName(left ? "Facehugger_LEG_L.png" : "Facehugger_LEG_R.png");
        if (!leg) {
            QKLogLine("HXFacehugger: no leg frame, the facehugger has no legs");
            return;
        }
        // The anchor lies near the leg's inner end, where it meets the body, so a rotation swings
        // the outer end.
        leg->setAnchorPoint(left ? Point(0.9f, 0.5f) : Point(0.1f, 0.5f));
        const LegRest& r = legRests()[i];
        leg->setPosition(legCentre_ + Point(r.x * HXPTMRatio, r.y * HXPTMRatio));
        leg->setRotation(r.rotation);
        sprite_->addChildZ(leg.get(), kLegZ);
        legs_[i] = leg;
    }
    startLegsAnimation();
    startOnFaceAnimation();
}

// Each leg draws its own time (0.12 to 0.22 s), angle (8 to 13 degrees) and direction, so the legs
// do not move in step. The turn by b is undone by the turn by -b, which brings the leg back to its
// rest angle after every round.
void HXFacehugger::startLegsAnimation() {
    for (auto& leg : legs_) {
        if (!leg) continue;
        const float d = 0.12f + 0.1f * Random::unit();
        const float sign = Random::unit() < 0.5f ? -1.0f : 1.0f;
        const float b = sign * (8 + 5 * Random::unit());
        leg->runAction(foreverSequence({QKRotateBy::actionWithDurationAngle(d, b).get(), QKRotateBy::actionWithDurationAngle(d, -b).get()}).get());
        Ptr<QKAction> twitch = foreverSequence({scaleToXY(d, 0.8f, 1.0f).get(), scaleToXY(d, 1.0f, 1.0f).get()});
        // The tag lets startHugAnimation() stop the twitch alone and leave the swing running.
        twitch->setTag(kLegScaleTag);
        leg->runAction(twitch.get());
    }
}

void HXFacehugger::stopLegActions() {
    for (auto& leg : legs_)
        if (leg) leg->stopAllActions();
}

// Runs from the start of the flight, not just on the face. It lasts through the cling because
// bindToHead() changes the sprite's parent without cleaning up its actions.
void HXFacehugger::startOnFaceAnimation() {
    if (!sprite_) return;
    Ptr<QKAction> pulse = foreverSequence({scaleToXY(0.3f, 0.92f, 1.08f).get(), scaleToXY(0.3f, 1.08f, 0.92f).get()});
    pulse->setTag(kPulseTag);
    sprite_->runAction(pulse.get());
}

// Works from the rest places and not from the present ones, so repeated calls do not add up. Only
// the sideways part is scaled; the height stays.
void HXFacehugger::setLegsStretch(float k) {
    for (int i = 0; i < 6; ++i)
        if (legs_[i]) {
            const LegRest& r = legRests()[i];
            legs_[i]->setPosition(legCentre_ + Point(k * r.x * HXPTMRatio, r.y * HXPTMRatio));
        }
}

void HXFacehugger::setLegsLength() {
    NewGrumbo* g = HXCreaturesMainCharacter();
    if (!objBody_ || !g || !g->head()) return;
    setLegsStretch(legStretchForDistance((objBody_->GetPosition() - g->head()->GetPosition()).Length()));
}

// The quarter turn is there because the sprite is drawn facing up: flying straight up gives angle
// 0, flying right gives -90 degrees.
void HXFacehugger::rotateFacehuggerInFly() {
    if (!objBody_) return;
    const b2Vec2 v = objBody_->GetLinearVelocity();
    objBody_->SetTransform(objBody_->GetPosition(), std::atan2(v.y, v.x) - b2_pi / 2);
}

// A dead or dying creature skips the base update as well; from then on only its timers and the
// physics move it on.
void HXFacehugger::update(float dt) {
    if (cState_ == kStateDead || cState_ == kStateDying) return;
    Ptr<HXFacehugger> keep(this);
    if (cState_ == kStateFlying) {
        setLegsLength();
        rotateFacehuggerInFly();
        NewGrumbo* g = HXCreaturesMainCharacter();
        HXFacehuggerDelegate* d = delegate();
        // The delegate is asked again here, after the contact handler has already asked. A touch
        // on an arm passes canAttachFacehugger() and so does not kill, but only the head starts a
        // cling.
        if (g && collidedBody_ && collidedBody_ == g->head() && d && d->grumboReadyForAttachFacehugger()) {
            startHugAnimation();
            hideTails();
            isConnectedToGrumbo_ = true;
            // The body can be destroyed here because update() is not a contact callback; Box2D
            // forbids destroying bodies while the world is stepping.
            destroyObjBody();
            collidedBody_ = nullptr;
            // Has to be set before the leap ends, since bindToHead() does nothing in any other
            // state.
            cState_ = kStateClinging;
            flagsHandler()->addFlagForKey("DisableSpeech");
            flagsHandler()->addFlagForKey("Idle");
            runSelectorAfterDelay(this, callfunc_selector(HXFacehugger::detachFacehugger), kClingTime);
        }
    }
    HXSimpleObject::update(dt);
}

void HXFacehugger::startHugAnimation() {
    for (auto& leg : legs_) {
        if (!leg) continue;
        // The twitch and the hug both set the leg's scale, so the endless one must stop first.
        leg->stopActionByTag(kLegScaleTag);
        leg->runAction(QKSequence::actions({scaleToXY(0.1f, 1.5f, 1.0f).get(), scaleToXY(0.1f, 1.0f, 1.0f).get()}).get());
    }
    NewGrumbo* g = HXCreaturesMainCharacter();
    QKSprite* head = g ? g->getSpriteForPart(g->head()) : nullptr;
    if (spriteNode_ && head) {
        const Point h0 = head->position();
        const Point n0 = spriteNode_->position();
        // The offset from the creature to the head is fixed at the start, while the head's place
        // is read anew in every frame, so the leap follows a moving doll.
        const Point off = h0 - n0;
        // The blocks run over later frames, when the head's sprite or the creature may be gone.
        // Weak references let them notice: without the sprite they use the head's first position,
        // and without the creature the binding is skipped.
        WeakPtr<QKSprite> headRef(head);
        WeakPtr<HXFacehugger> self(this);
        auto headAt = [headRef, h0] {
            Ptr<QKSprite> h = headRef.lock();
            return h ? h->position() : h0;
        };
        // Closes in from the creature's own side. With the head at x = 100 and the node at 60 the
        // offset is 40, so the node goes from 100 - 56 = 44 through 72 at half time to 100.
        Ptr<QKBlockAction> back = QKBlockAction::actionWithDurationUpdateActionStartAction(
            0.1f,
            [headAt, off](Object* target, float t) {
                if (auto* n = dynamic_cast<QKNode*>(target)) n->setPosition(headAt() - off * (1.4f * (1 - t)));
            },
            nullptr);
        // Comes in from the far side of the head: with the same numbers it starts at 100 + 28 =
        // 128 and settles back to 100.
        Ptr<QKBlockAction> over = QKBlockAction::actionWithDurationUpdateActionStartAction(
            0.04f,
            [headAt, off](Object* target, float t) {
                if (auto* n = dynamic_cast<QKNode*>(target)) n->setPosition(headAt() + off * (0.7f * (1 - t)));
            },
            nullptr);
        spriteNode_->runAction(QKSequence::actions({QKScaleTo::actionWithDurationScale(0.1f, 1.2f).get(),
                                                    QKScaleTo::actionWithDurationScale(0.1f, 1.0f).get()})
                                   .get());
        spriteNode_->runAction(QKSequence::actions({back.get(), over.get(), QKCallBlock::actionWithBlock([self] {
                                                                                  if (Ptr<HXFacehugger> f = self.lock()) f->bindToHead();
                                                                              }).get()})
                                   .get());
    } else {
        bindToHead();
    }
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("crab_alien_suck.wav");
}

// Moves the sprite from its node to the layer, taking over the node's position and rotation so
// that it does not visibly jump.
void HXFacehugger::bindToHead() {
    if (!sprite_ || !spriteNode_ || cState_ != kStateClinging) return;
    NewGrumbo* g = HXCreaturesMainCharacter();
    sprite_->removeFromParentAndCleanup(false);
    sprite_->setAnchorPoint(Point(0.5f, 0.6f));
    sprite_->setPosition(spriteNode_->position());
    sprite_->setRotation(spriteNode_->rotation());
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(sprite_.get(), kOnHeadZ);
    if (g && g->head()) {
        // Sprite rotation counts clockwise in degrees and a body's angle counter-clockwise in
        // radians, so adding the two gives the angle relative to the head. A sprite at 30 on a
        // head turned by 10 degrees gets 40, and 40 - 10 gives back the 30 it is drawn at.
        bindToBodyRelativePositionRelativeAngle(sprite_.get(), g->head(), b2Vec2(0, 0),
                                                sprite_->rotation() + g->head()->GetAngle() * kAngleRadToDeg);
        g->setIsTakeable(false);
    }
}

void HXFacehugger::hideTails() {
    for (auto& tail : tails())
        if (tail) tail->removeFromParentWithCleanup();
    tails().clear();
}

// Turns the clinging sprite back into a falling object. The state test makes a late or repeated
// call harmless.
void HXFacehugger::detachFacehugger() {
    Ptr<HXFacehugger> keep(this);
    if (cState_ != kStateClinging) return;
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->stopSound("crab_alien_suck.wav");
    NewGrumbo* g = HXCreaturesMainCharacter();
    if (sprite_) {
        sprite_->removeFromParentAndCleanup(false);
        // Ends the binding to the head along with the pulse. It must come before the new scaling
        // is started, which it would stop too.
        sprite_->stopAllActions();
        sprite_->stopActionByTag(kPulseTag);
        sprite_->runAction(QKSequence::actions({QKScaleTo::actionWithDurationScale(0.2f, 1.15f).get(),
                                                QKScaleTo::actionWithDurationScale(0.2f, 0.75f).get(),
                                                QKScaleTo::actionWithDurationScale(0.2f, 0.85f).get()})
                               .get());
        if (QKSpriteFrame* dead = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(kDeadFrame))
            sprite_->setDisplayFrame(dead);
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(sprite_.get(), kOnHeadZ);
    }
    // The fall begins at the head; without a doll the sprite's own place is converted from points
    // to metres.
    const b2Vec2 at = g && g->head() ? g->head()->GetPosition()
                                     : (sprite_ ? b2Vec2(sprite_->position().x / HXPTMRatio, sprite_->position().y / HXPTMRatio)
                                                : b2Vec2(0, 0));
    // The first body was destroyed when the cling began, so a new one is made here.
    if (infoDict_ && HXWorld) createPhysicsWithDictionaryPosition(infoDict_.get(), at);
    cState_ = kStateDead;
    if (objBody_) {
        const float rotation = sprite_ ? sprite_->rotation() : 0;
        // Turns the sprite's clockwise degrees into the body's counter-clockwise radians, so the
        // new body takes over the angle the creature had on the head.
        objBody_->SetTransform(objBody_->GetPosition(), -rotation / kAngleRadToDeg);
        // The upward part is not negative, so the creature hops off to either side before it
        // falls.
        objBody_->SetLinearVelocity(b2Vec2(10 * Random::minusOneToOne(), 10 * Random::unit()));
        objBody_->SetAngularVelocity(Random::unit() < 0.5f ? -4.0f : 4.0f);
    }
    // The endless swing has to end before the legs are drawn in to 0.65 of their width, or they
    // would go on moving on the dead body.
    stopLegActions();
    for (int i = 0; i < 6; ++i)
        if (legs_[i]) {
            const LegRest& r = legRests()[i];
            legs_[i]->runAction(QKMoveTo::actionWithDurationPosition(0.2f, legCentre_ + Point(0.65f * r.x * HXPTMRatio, r.y * HXPTMRatio)).get());
            legs_[i]->runAction(QKScaleTo::actionWithDurationScale(0.2f, 0.9f).get());
        }
    if (HXFacehuggerDelegate* d = delegate()) d->facehuggerDetached();
    runSelectorAfterDelay(this, callfunc_selector(HXFacehugger::removeFacehugger), kRemoveDelay);
}

// All conditions must hold: a conscious doll, a touch on head or arm, a head that is not frozen,
// no creature already attached, and a delegate that agrees. The search through the game objects is
// what keeps two creatures from sharing one head.
bool HXFacehugger::canAttachFacehugger() {
    NewGrumbo* g = HXCreaturesMainCharacter();
    if (!g || g->isKnockedOut()) return false;
    if (!collidedBody_ || (collidedBody_ != g->head() && collidedBody_ != g->leftArm() && collidedBody_ != g->rightArm()))
        return false;
    if (HXFreezeEffect* freeze = g->existingFreezeEffect(); freeze && freeze->isPartFrozen(kGrumboPartHead)) return false;
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
        for (const auto& o : registry->gameObjects())
            if (auto* f = dynamic_cast<HXFacehugger*>(o.get()); f && f->isConnectedToGrumbo()) return false;
    HXFacehuggerDelegate* d = delegate();
    return d && d->grumboReadyForAttachFacehugger();
}

void HXFacehugger::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    if (!contact) return;
    HXSimpleObject::handlePreSolveContactOldManifold(contact, oldManifold);
    b2Fixture* other = getCollidedFixture(contact);
    if (!other) return;
    const GameObjectData* data = HXBodyData(other->GetBody());
    const bool ground = data && data->type == kGameObjectDataTypeGround;
    if (ground) {
        if (const EdgeFixtureData* edge = HXEdgeData(other)) {
            // A std::string must not be built from a null pointer, so an edge without a name
            // counts as an empty one.
            const std::string name = edge->name ? edge->name : "";
            if (name == "bottomEdge") {
                emisionRotation_ = 360;
                needBloodPool_ = true;
            } else if (name == "topEdge") {
                emisionRotation_ = 180;
            } else if (name == "rightEdge") {
                emisionRotation_ = 270;
            } else if (name == "leftEdge") {
                emisionRotation_ = 90;
            }
        }
    } else if (objBody_) {
        const b2Vec2 v = objBody_->GetLinearVelocity();
        // Gives the same directions as the edge values above, up to a full turn: moving right
        // yields -90, which equals 270, and moving up yields -180, which equals 180.
        emisionRotation_ = -(std::atan2(v.y, v.x) * kAngleRadToDeg) - 90;
    }
    // Before the fall every contact is disabled, the ground included, so nothing stops the
    // creature physically. Once dead it keeps its ground contacts and loses the others, so it
    // lands on the floor but falls through the doll.
    if (cState_ != kStateDead) {
        contact->SetEnabled(false);
        if (!canAttachFacehugger()) dieNextFrame();
    } else if (!ground) {
        contact->SetEnabled(false);
    }
}

void HXFacehugger::hitGround(void*) {
    if (cState_ != kStateDead) dieNextFrame();
}

// Called from contact handling, where a body must not be destroyed, so the removal is scheduled
// with no delay and runs later. The change to dying keeps further contacts in the same step from
// scheduling it again.
void HXFacehugger::dieNextFrame() {
    if (cState_ == kStateClinging) return;  // its body is gone: nothing can touch it
    if (cState_ != kStateDying) runSelectorAfterDelay(this, callfunc_selector(HXFacehugger::removeFacehugger), 0);
    cState_ = kStateDying;
}

// Runs once, guarded by removing_, and cancels the timers still pending. The burst is placed at
// the body if there is one, otherwise at the sprite's node.
void HXFacehugger::removeFacehugger() {
    if (removing_) return;
    removing_ = true;
    Ptr<HXFacehugger> keep(this);
    NSObjectScheduling::stopAllActions(this);
    Point p = spriteNode_ ? spriteNode_->position() : Point(0, 0);
    if (objBody_) p = Point(objBody_->GetPosition().x * HXPTMRatio, objBody_->GetPosition().y * HXPTMRatio);
    removeObjectEmitters(p);
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer())
        audio->playSingleSoundWithDelayAndVolumeAndPos("spider_rip.wav", kSoundWindow, 1.0f, p);
    postSuicideNotification();
}

bool HXFacehugger::removeObjectEmitters(Point p) {
    Ptr<QKParticleSystem> system = HXParticleSystemsCache::systemWithFileZOrder(kDeathSystem, kDeathZ);
    if (system) {
        system->setAutoRemoveOnFinish(true);
        system->setPosition(p);
        system->setRotation(emisionRotation_);
        system->resetSystem();
    } else {
        QKLog("HXFacehugger: no %s, no death burst", kDeathSystem);
    }
    // Only contact with the bottom edge asks for the slop; a death in the air or at another edge
    // ends with the burst.
    if (!needBloodPool_) return true;
    Ptr<QKSprite> slop = QKSprite::spriteWithSpriteFrameName(kSlopFrame);
    if (slop) {
        slop->setPosition(Point(p.x, 1.6f * HXPTMRatio));
        slop->setScale(0);
        slop->setFlipX(Random::unit() < 0.5f);
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(slop.get(), kSlopZ);
        // The slop grows for 0.4 s, stays for 0.4 s, fades for 0.5 s and then removes itself. The
        // last block gets the node as its argument and captures nothing, so it still works after
        // the creature is gone.
        slop->runAction(QKSequence::actions({QKSpawn::actions({QKScaleTo::actionWithDurationScale(0.4f, 1.0f).get(),
                                                               QKFadeTo::actionWithDurationOpacity(0.4f, 255).get()})
                                                 .get(),
                                             QKDelayTime::actionWithDuration(0.4f).get(),
                                             QKFadeOut::actionWithDuration(0.5f).get(),
                                             QKCallBlockN::actionWithBlock([](Object* n) {
                                                 if (auto* node = dynamic_cast<QKNode*>(n)) node->removeFromParentWithCleanup();
                                             }).get()})
                            .get());
    }
    // With a slop on the floor the burst is moved to a fixed height just below it, keeping the x
    // of the impact.
    if (system) system->setPosition(Point(p.x, 1.4f * HXPTMRatio));
    return true;
}

// Reports a different item for as long as the creature sits on the head.
std::string HXFacehugger::getItemID() const {
    return cState_ == kStateClinging ? kAttachedItemID : HXSimpleObject::getItemID();
}
