/*
 * Runs a spider that flies in free, may let itself down from the top edge on a strand, clings to
 * the doll, poisons and bites it, and ends by being shaken off, squashed or swallowed. cState_
 * goes from kFree to kClinging to kFallen, while the strand's joints tell flying, lowering and
 * hanging apart within kFree. update drives these phases each frame; contact and cling hooks
 * switch between them. A shared controller keeps the counts of spiders, the shake flag and the
 * damage, so each add made here needs its matching remove.
 */
#include "items/creatures/HXBlackWidow.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "core/HXPhysicsWorld.h"
#include "core/b2Additions.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXPoisonEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKAnimate.h"
#include "engine/QKAnimation.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/creatures/HXBlackWidowIteractionController.h"
#include "items/creatures/HXCreaturesCharacter.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXBlackWidow, HXGameObject);

namespace {
HXBlackWidowIteractionController* companion() { return HXBlackWidowIteractionController::sharedController(); }

// Each half of the pulse lasts d, so a full cycle takes 2d. The tag lets a later call find and
// stop the loop without touching the leg animation on the same sprite.
Ptr<QKRepeatForever> squeezePulse(float d, float sx, float sy) {
    auto loop = QKRepeatForever::actionWithAction(
        QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScaleXScaleY(d, sx, sy).get(),
                                 QKScaleTo::actionWithDurationScale(d, 1).get())
            .get());
    loop->setTag(HXBlackWidow::kSqueezeTag);
    return loop;
}

}  // namespace

HXBlackWidow::HXBlackWidow() = default;

// Undoes only what is still outstanding. A spider that let go has already left kClinging and
// cleared poisoning_, so its counts are not taken back twice; one destroyed while clinging, as
// after going into the mouth, settles them here.
HXBlackWidow::~HXBlackWidow() {
    if (cState_ == kClinging) companion()->removeFromGrumbo();
    if (counted_) companion()->removeBlackWidow();
    if (poisoning_)
        if (NewGrumbo* g = grumboRef()) g->poisonEffect()->removePoisonSource();
    removeWeb();
    if (spriteNode_) spriteNode_->removeFromParentWithCleanup();
}

NewGrumbo* HXBlackWidow::grumboRef() const {
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    NewGrumbo* g = registry ? registry->getMainCharacter() : nullptr;
    return g ? g : NewGrumbo::mainCharacter();
}

HXPhysicsWorld* HXBlackWidow::physics() const { return HXPhysicsWorld::owning(HXWorld); }

// The base must succeed first, since setUpSprite needs its sprite and body. counted_ is set only
// after addBlackWidow, so a failed init leaves nothing for the destructor to subtract. A missing
// ShapeName is logged but does not stop the set-up.
bool HXBlackWidow::initWithDictionaryPositionVelocityAngleAngularVelocity(const Dictionary* dict,
                                                                         const b2Vec2& position,
                                                                         const b2Vec2& velocity, float angle,
                                                                         float angularVelocity) {
    if (dict && !dict->has("ShapeName")) QKLogLine("HXBlackWidow: no ShapeName in the definition; the spider gets a box");
    if (!HXSimpleObject::initWithDictionaryPositionVelocityAngleAngularVelocity(dict, position, velocity, angle,
                                                                               angularVelocity))
        return false;
    setUpSprite();
    clingStrength_ = kClingStrength;
    web_ = nullptr;
    webLength_ = 0;
    jointPositionOnTop_ = b2Vec2(0, 0);
    if (objBody_) objBody_->SetLinearVelocity(velocity);
    initBubbleEffectWithVelocity(velocity.Length());
    // Zero makes the first bite fall in the first active clinging frame: subtracting dt takes the
    // timeout below zero at once, and only then does kBiteInterval begin to count.
    damageTimeout_ = 0;
    companion()->addBlackWidow();
    counted_ = true;
    timeOnGrumbo_ = 0;
    // Between 0 and 0.5 seconds of shaking, drawn per spider, so that a group does not drop off in
    // one frame. update counts it down only while the controller reports a shake, and it is not
    // refilled between shakes.
    removeFromGrumboDelay_ = 0.5f * Random::unit();
    cState_ = kFree;
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSoundWithDelay("spider_fly.wav", kSoundWindow);
    return true;
}

// Puts the sprite under a wrapper node and makes the wrapper the body's sprite. Position and
// rotation then belong to the wrapper, while squeezing scales only the inner sprite, so the two
// don't overwrite each other.
void HXBlackWidow::setUpSprite() {
    spriteNode_ = make<QKNode>();
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(spriteNode_.get(), kSpriteZ);
    addNode(spriteNode_.get());
    if (!sprite_) return;
    const Point at = sprite_->position();
    // Holds a reference across the move, because leaving the old parent may drop the last other
    // one. Passing false for cleanup keeps the sprite's actions.
    Ptr<QKSprite> keep = sprite_;
    sprite_->removeFromParentAndCleanup(false);
    spriteNode_->addChild(sprite_.get());
    if (GameObjectData* data = HXBodyData(objBody_)) data->sprite = spriteNode_.get();
    // The anchor is the middle of the bottom edge, so the pulse stretches the picture from there.
    // Lowering it by half its height keeps it centred on the wrapper at scale 1: a sprite 40
    // points high spans −20 to 20.
    sprite_->setAnchorPoint(Point(0.5f, 0));
    spriteNode_->setPosition(at);
    sprite_->setPosition(Point(0, -sprite_->contentSize().height / 2));
}

// ---- pulses and legs ------------------------------------------------------------------------

HXBlackWidow::Squeeze HXBlackWidow::squeezeForSpeed(float v) {
    return Squeeze{std::max(0.12f - 0.001f * v, 0.01f), std::min(1 - 0.0034f * v, 0.9f), std::max(1 + 0.0034f * v, 1.1f)};
}

void HXBlackWidow::initBubbleEffectWithVelocity(float v) {
    if (!sprite_) return;
    // Stopping the tagged loop first keeps two pulses from fighting over the scale when the effect
    // is restarted at another speed.
    sprite_->stopActionByTag(kSqueezeTag);
    const Squeeze s = squeezeForSpeed(v);
    sprite_->runAction(squeezePulse(s.duration, s.scaleX, s.scaleY).get());
}

void HXBlackWidow::stopBubbleEffect() {
    if (!sprite_) return;
    sprite_->stopActionByTag(kSqueezeTag);
    sprite_->setScale(1);
}

void HXBlackWidow::runLegsMovingAnimationForever() {
    // The running action marks that the legs already move, so a repeated call starts neither a
    // second animation nor a second looped sound.
    if (!sprite_ || sprite_->getActionByTag(kLegsTag)) return;
    Ptr<QKAnimation> legs = QKAnimation::animationWithNameDelayFrameNames(
        "blackWidowLegsAnimation", kLegFrameTime,
        {"BlackWidow_0.png", "BlackWidow_1.png", "BlackWidow_2.png", "BlackWidow_1.png"});
    auto loop = QKRepeatForever::actionWithAction(QKAnimate::actionWithAnimationRestoreOriginalFrame(legs.get(), false).get());
    loop->setTag(kLegsTag);
    sprite_->runAction(loop.get());
    playLoopedSound("Spider_gnaw.wav");
}

void HXBlackWidow::stopLegsAnimation() {
    stopLoopedSound("Spider_gnaw.wav");
    if (!sprite_) return;
    sprite_->stopActionByTag(kLegsTag);
    // The animation is told not to restore the original frame, so stopping it midway would leave
    // whichever leg frame was showing; the definition's frame is put back by hand.
    if (!spriteFrameName_.empty()) sprite_->setDisplayFrameByName(spriteFrameName_);
}

// ---- the strand ---------------------------------------------------------------------------------

void HXBlackWidow::hitGround(void* groundFixtureData) {
    const auto* edge = static_cast<const EdgeFixtureData*>(groundFixtureData);
    // A clinging spider ignores the ground. A fixture without edge data counts as the top side,
    // and there only a kFree spider spins a strand; another side squashes it.
    if (clingJoint_) return;
    if (!edge || edge->side == kEdgeSideTop) {
        // initWeb moves the body and creates a body and joints, which Box2D does not allow during
        // a step, so it goes through a zero-delay selector instead of a direct call.
        if (cState_ == kFree) runSelectorAfterDelay(this, callfunc_selector(HXBlackWidow::initWeb), 0);
    } else {
        runSelectorAfterDelay(this, callfunc_selector(HXBlackWidow::removeBlackWidow), 0);
    }
}

void HXBlackWidow::initWeb() {
    // Tested again because the spider may have clung or lost its body between the scheduling and
    // this call.
    if (!objBody_ || clingJoint_ || cState_ != kFree) return;
    webOpacity_ = 255;
    // The drop is 1 to 11 metres. The strand's end body starts at the top and falls freely;
    // checkWebLength stops it once it has gone this far.
    webLength_ = 1 + 10 * Random::unit();
    locateBlackWidowOnTop();
    if (!bodyJointWithBlackWidow_) initJointObjectForWeb();
    if (!webRevoluteJoint_) initJointBlackWidowWithWeb();
    // A distance joint left from an earlier strand would hold the end body at its old length and
    // make update treat the spider as already hanging, so it goes before the new drop starts.
    if (webDistanceJoint_) {
        b2Joint* j = webDistanceJoint_;
        destroyWebJoint(j);
        webDistanceJoint_ = nullptr;
    }
    if (web_) {
        web_->removeFromParentAndCleanup(true);
        removeNode(web_.get());
        web_ = nullptr;
    }
    if (HXGroundBody && bodyJointWithBlackWidow_) {
        HXVerletNodeConfigBody config(HXGroundBody, bodyJointWithBlackWidow_, jointPositionOnTop_, b2Vec2(0, 0));
        config.setAllowForA(false);
        config.setAllowForB(false);
        web_ = HXVerletNode::verletNodeWithConfigPointsCountSegmentsCountAndLengthFileName(config, 7, 15, 0.01f, kWebTexture);
        if (web_) {
            web_->setAutoLength(true);
            if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(web_.get(), kWebZ);
            addNode(web_.get());
        } else {
            // The joints work without the drawn strand, and later uses of web_ test for null, so
            // the spider still hangs when the node can't be made.
            QKLog("HXBlackWidow: no strand (texture %s)", kWebTexture);
        }
    }
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSoundWithDelay("spider_web.wav", kSoundWindow);
}

// Turns the spider upside down and clears both velocities, so the descent starts from rest and
// keeps nothing of the flight. The caller must have checked objBody_.
void HXBlackWidow::locateBlackWidowOnTop() {
    jointPositionOnTop_ = b2Vec2(objBody_->GetPosition().x, HXWorldSize.y);
    objBody_->SetTransform(b2Vec2(jointPositionOnTop_.x, HXWorldSize.y - kHangDrop), -kAnglePi);
    objBody_->SetLinearVelocity(b2Vec2(0, 0));
    objBody_->SetAngularVelocity(0);
    stopBubbleEffect();
    runLegsMovingAnimationForever();
}

// Makes the small weight at the strand's lower end. With radius 0.1 and density 100 its mass is
// about 3.14, and it may not sleep, so the strand keeps swinging.
void HXBlackWidow::initJointObjectForWeb() {
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = jointPositionOnTop_;
    bd.angle = -kAnglePi / 2;
    bd.allowSleep = false;
    bd.gravityScale = 1;
    b2Body* body = HXWorld->CreateBody(&bd);
    HXSetBodyData(body, new GameObjectData(kGameObjectDataTypeObject));
    b2CircleShape circle;
    circle.m_radius = 0.1f;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.friction = 0.2f;
    fd.restitution = 0;
    fd.density = 100;
    fd.filter.categoryBits = 0x0001;
    fd.filter.maskBits = 0xFFFF;
    fd.filter.groupIndex = 0;
    body->CreateFixture(&fd);
    bodyJointWithBlackWidow_ = body;
}

void HXBlackWidow::initJointBlackWidowWithWeb() {
    if (!bodyJointWithBlackWidow_ || !objBody_) return;
    b2RevoluteJointDef rd;
    rd.bodyA = bodyJointWithBlackWidow_;
    rd.bodyB = objBody_;
    rd.localAnchorA = b2Vec2(0, 0);
    // With the spider turned by −π, this point lies 1.1 metres above its origin, so it hangs below
    // the weight.
    rd.localAnchorB = b2Vec2(0, -1.1f);
    rd.referenceAngle = 0;
    rd.enableLimit = true;
    // The limits apply to the spider's angle minus the weight's. At the start that is −π − (−π/2)
    // = −π/2, the middle of the range, so the joint does not jerk and allows 0.1 radian either
    // way. Changing either starting angle means changing these too.
    rd.lowerAngle = -kAnglePi / 2 - 0.1f;
    rd.upperAngle = -kAnglePi / 2 + 0.1f;
    rd.enableMotor = true;
    // A motor with speed 0 acts as friction: it resists turning with a torque of up to 2000 and so
    // calms the spider's swing.
    rd.motorSpeed = 0;
    rd.maxMotorTorque = 2000;
    rd.collideConnected = false;
    webRevoluteJoint_ = static_cast<b2RevoluteJoint*>(HXWorld->CreateJoint(&rd));
}

void HXBlackWidow::initJointWebToTopWithLength(float length) {
    if (!HXGroundBody || !bodyJointWithBlackWidow_) return;
    b2DistanceJointDef dd;
    dd.bodyA = HXGroundBody;
    dd.bodyB = bodyJointWithBlackWidow_;
    // The anchor is in the ground body's frame. It equals the world point only while that body
    // stands unrotated at the origin.
    dd.localAnchorA = jointPositionOnTop_;
    // A point on the weight's rim. At the weight's starting angle of −π/2 it turns to (0, 0.1),
    // the side facing the top.
    dd.localAnchorB = b2Vec2(-0.1f, 0);
    dd.length = length;
    dd.minLength = 0;
    dd.maxLength = length * 4 + 1;
    dd.collideConnected = false;
    b2SetFrequencyAndDampingRatio(dd, 10, 0);
    webDistanceJoint_ = static_cast<b2DistanceJoint*>(HXWorld->CreateJoint(&dd));
}

// Ends the descent. While the weight is nearer to the top than webLength_ nothing happens; then
// the distance joint is made at the length actually reached, which may slightly exceed the one
// drawn. From then on update takes the hanging branch, so the sideways push and the change to a
// slow pulse happen once per strand.
void HXBlackWidow::checkWebLength() {
    if (!bodyJointWithBlackWidow_) return;
    const float d = (jointPositionOnTop_ - bodyJointWithBlackWidow_->GetPosition()).Length();
    if (webLength_ > d) return;
    initJointWebToTopWithLength(d);
    if (bodyJointWithBlackWidow_->GetType() == b2_dynamicBody && objBody_)
        bodyJointWithBlackWidow_->ApplyLinearImpulse(b2Vec2(10, 0), objBody_->GetWorldCenter(), true);
    if (web_) web_->setLength(d);
    stopLegsAnimation();
    if (sprite_) {
        sprite_->stopActionByTag(kSqueezeTag);
        sprite_->runAction(squeezePulse(0.3f, 0.9f, 1.1f).get());
    }
}

void HXBlackWidow::setWebOpacity(uint8_t o) {
    webOpacity_ = o;
    if (!web_) return;
    cppArray<qkColor4B> colors(web_->segmentsCount());
    // All four channels fall together, so the strand dims in colour as well as in alpha.
    for (unsigned i = 0; i < web_->segmentsCount(); ++i) colors.append(qkColor4B{o, o, o, o});
    web_->setPathColor(colors);
}

// Box2D destroys a body's joints along with the body, so the pointer may already be stale. It is
// only compared with the joints in the world's list and used when found there. The caller's
// variable is then nulled; callers that pass a copy must clear the field themselves.
void HXBlackWidow::destroyWebJoint(b2Joint*& joint) {
    if (!joint || !HXWorld) return;
    for (b2Joint* j = HXWorld->GetJointList(); j; j = j->GetNext())
        if (j == joint) {
            if (HXPhysicsWorld* w = physics()) w->destroyJoint(joint);
            else HXWorld->DestroyJoint(joint);
            break;
        }
    joint = nullptr;
}

void HXBlackWidow::removeWeb() {
    if (web_) {
        web_->removeFromParentAndCleanup(true);
        removeNode(web_.get());
        web_ = nullptr;
    }
    // The fields are cleared before anything is destroyed, so code reached during the destruction
    // finds no strand. The joints go before the weight, because destroying the weight would take
    // them with it. A second call finds nothing to do.
    b2Joint* r = webRevoluteJoint_;
    b2Joint* d = webDistanceJoint_;
    webRevoluteJoint_ = nullptr;
    webDistanceJoint_ = nullptr;
    destroyWebJoint(r);
    destroyWebJoint(d);
    if (bodyJointWithBlackWidow_) {
        b2Body* b = bodyJointWithBlackWidow_;
        bodyJointWithBlackWidow_ = nullptr;
        destroyBody(b);
    }
}

// ---- per frame ------------------------------------------------------------------------------------

void HXBlackWidow::update(float dt) {
    // Holds the spider until update returns, since goInGrumboHead and the base's update may lead
    // to its release.
    Ptr<HXBlackWidow> keep(this);
    HXBlackWidowIteractionController* c = companion();
    NewGrumbo* g = grumboRef();
    if (cState_ == kClinging) {
        if (g && g->face()) g->face()->setMood(HXGrumboFace::kMoodVerySad);
        if (c->isShake()) {
            removeFromGrumboDelay_ -= dt;
            if (removeFromGrumboDelay_ < 0) {
                decling();
                if (objBody_)
                    objBody_->ApplyLinearImpulse(b2Vec2(500 * Random::minusOneToOne(), 500 * Random::minusOneToOne()),
                                                 objBody_->GetWorldCenter(), true);
                // With the state at kFallen, the steering and biting blocks below are skipped in
                // this same frame.
                cState_ = kFallen;
            }
        }
    }
    // Three phases share this block: no revolute joint means flying, both joints mean hanging, and
    // a revolute joint alone means still coming down.
    if (!clingJoint_ && cState_ != kFallen && objBody_) {
        if (!webRevoluteJoint_) {
            const b2Vec2 v = objBody_->GetLinearVelocity();
            // Points the body's own up axis along its flight: velocity (0, 10) has direction π/2
            // and gives angle 0. At rest the angle is left alone, because a zero vector has no
            // direction.
            if (v.LengthSquared() > 0) objBody_->SetTransform(objBody_->GetPosition(), std::atan2(v.y, v.x) - kAnglePi / 2);
        } else if (webDistanceJoint_) {
            if (bodyJointWithBlackWidow_)
                bodyJointWithBlackWidow_->SetTransform(
                    bodyJointWithBlackWidow_->GetPosition(),
                    getAngleForPositionAWithPositionB(bodyJointWithBlackWidow_->GetPosition(), jointPositionOnTop_));
        } else {
            checkWebLength();
        }
    }
    if (clingJoint_ && cState_ == kClinging) {
        timeOnGrumbo_ += dt;
        damageTimeout_ -= dt;
        // Without a doll, or with one knocked out, poison, bites, tugs and the strand's fading
        // pause, but timeOnGrumbo_ has already grown. A spider on the head can therefore go in on
        // the first frame after the doll wakes.
        if (!g || g->isKnockedOut()) {
            HXSimpleObject::update(dt);
            return;
        }
        if (bodyToCling_ == g->head() && timeOnGrumbo_ > kHeadTime) {
            goInGrumboHead();
            return;
        }
        // The strand left behind loses one step of opacity per frame, from 255 down to 1, and is
        // then taken down with its joints and weight.
        if (webDistanceJoint_) {
            if (webOpacity_ <= 1) removeWeb();
            else setWebOpacity(static_cast<uint8_t>(webOpacity_ - 1));
        }
        if (bodyToCling_ && bodyToCling_->GetType() == b2_dynamicBody) {
            const b2Vec2 kick(0.5f * Random::minusOneToOne(), 0.5f * Random::minusOneToOne());
            // Scaling by mass gives light and heavy parts the same twitch: at most 2 × 0.5 = 1
            // metre per second of change along each axis.
            bodyToCling_->ApplyLinearImpulse(2 * bodyToCling_->GetMass() * kick, bodyToCling_->GetWorldCenter(), true);
        }
        g->poisonEffect()->addPoison();
        if (damageTimeout_ < 0) {
            ++bites_;
            c->applyDamage(damage_);
            if (HXGlobalStatistic* s = HXGlobalStatistic::sharedStatistic()) s->addMoneyWithLevel(money_, gradeLevel_);
            damageTimeout_ = kBiteInterval;
        }
    }
    HXSimpleObject::update(dt);
}

// ---- clinging ----------------------------------------------------------------------------------------

bool HXBlackWidow::shouldClingTo(b2Body*) {
    return cState_ == kFree && !companion()->isShake() && !HXBlackWidowKillPending;
}

// Metres from the part's centre of mass: fixed at 1.2 on the trunk, 0.7 to 1.7 on the head and
// −0.2 to 0.8 elsewhere. The random share spreads spiders over a part.
float HXBlackWidow::clingDistanceFor(int index, float u) {
    if (index == kGrumboPartBody) return 1.2f;
    if (index == kGrumboPartHead) return u + 0.7f;
    return u - 0.2f;
}

int HXBlackWidow::clingLimitFor(int index) {
    if (index == kGrumboPartHead) return 6;
    if (index == kGrumboPartBody) return 8;
    return 3;
}

// Counts each joint to a body of the object type, so other objects fastened to the part use up its
// room as well.
int HXBlackWidow::clungObjectsOn(const b2Body* part) {
    int n = 0;
    if (!part) return 0;
    for (const b2JointEdge* e = part->GetJointList(); e; e = e->next) {
        const GameObjectData* other = HXBodyData(e->other);
        if (other && other->type == kGameObjectDataTypeObject) ++n;
    }
    return n;
}

bool HXBlackWidow::isClingPossibleForBody(b2Body* part) const {
    // A part at or past its limit makes room (the full part sends its first widow away).
    return clungObjectsOn(part) < clingLimitFor(HXCreaturesPartIndex(part));
}

// Box2D puts new joints at the front of a body's list, so the first match is the widow attached
// last. Removal waits for the selector, so the part may briefly hold one more than its limit; if
// no other widow is found, the newcomer clings all the same.
void HXBlackWidow::removeFirstClungObjForBody(b2Body* part) {
    if (!part) return;
    for (b2JointEdge* e = part->GetJointList(); e; e = e->next) {
        const GameObjectData* other = HXBodyData(e->other);
        auto* widow = other ? dynamic_cast<HXBlackWidow*>(other->handler) : nullptr;
        if (!widow || widow == this || !widow->clingJoint()) continue;
        // Drops a removal already queued for that widow, so it isn't scheduled twice.
        stopSelector(widow, callfunc_selector(HXBlackWidow::removeBlackWidow));
        runSelectorAfterDelay(widow, callfunc_selector(HXBlackWidow::removeBlackWidow), 0);
        return;
    }
}

// Takes the part's whole turns out of the angle. A part at 7 radians is at 401 degrees, one full
// turn, so 2π is subtracted; at −7 the division truncates to −1 and 2π is added.
float HXBlackWidow::getClingAngelForBodyWithAngel(float partAngle, float angle) {
    const int degrees = static_cast<int>(partAngle * 180 / kAnglePi);
    return angle - 2 * kAnglePi * static_cast<float>(degrees / 360);
}

void HXBlackWidow::clingTo(b2Body* part) {
    NewGrumbo* g = grumboRef();
    if (!part || !objBody_) return;
    HXFreezeEffect* freeze = g ? g->existingFreezeEffect() : nullptr;
    if (freeze && freeze->isGrumboHasEffectedParts()) return;
    const GameObjectData* data = HXBodyData(part);
    if (!data || data->type != kGameObjectDataTypeCharacterPart) return;
    if (webRevoluteJoint_) {
        // A spider caught while still descending has no distance joint yet. Making it here keeps
        // the loose strand tied to the top and lets update fade it, because the fade depends on
        // that joint.
        if (!webDistanceJoint_ && bodyJointWithBlackWidow_)
            initJointWebToTopWithLength((jointPositionOnTop_ - bodyJointWithBlackWidow_->GetPosition()).Length());
        b2Joint* r = webRevoluteJoint_;
        webRevoluteJoint_ = nullptr;
        destroyWebJoint(r);
        if (bodyJointWithBlackWidow_) {
            bodyJointWithBlackWidow_->SetGravityScale(0.5f);
            bodyJointWithBlackWidow_->SetLinearVelocity(b2Vec2(15 * Random::minusOneToOne(), 0));
        }
    }
    if (!isClingPossibleForBody(part)) removeFirstClungObjForBody(part);
    const int index = HXCreaturesPartIndex(part);
    const float b = clingDistanceFor(index, Random::unit());
    const b2Vec2 centre = part->GetWorldCenter();
    const float c = getAngleForPositionAWithPositionB(objBody_->GetWorldCenter(), centre);
    // Moves the spider to distance b from the part's centre along angle c and turns it by a
    // quarter turn. The anchors and the reference angle describe this same pose and are set before
    // the base's clingTo is called.
    objBody_->SetTransform(centre + b * b2Vec2(std::cos(c), std::sin(c)), c + kAnglePi / 2);
    clingRefAngle_ = getClingAngelForBodyWithAngel(part->GetAngle(), c + kAnglePi / 2);
    clingMyBodyAnchor_ = b2Vec2(0, 0);
    clingOtherBodyAnchor_ = b * b2Vec2(std::cos(c), std::sin(c));
    bodyToCling_ = part;
    HXSimpleObject::clingTo(part);
}

void HXBlackWidow::objectDidClungTo(b2Body* part) {
    HXSimpleObject::objectDidClungTo(part);
    stopBubbleEffect();
    if (NewGrumbo* g = grumboRef()) {
        g->poisonEffect()->addPoisonSource();
        // Set only when a source was really added, so that letting go and the destructor remove
        // exactly as many as were added.
        poisoning_ = true;
    }
    runLegsMovingAnimationForever();
    cState_ = kClinging;
    companion()->addToGrumbo();
}

void HXBlackWidow::objectDidDeclungFrom(b2Body* part) {
    HXSimpleObject::objectDidDeclungFrom(part);
    initBubbleEffectWithVelocity(objBody_ ? objBody_->GetLinearVelocity().Length() : 0);
    if (poisoning_)
        if (NewGrumbo* g = grumboRef()) g->poisonEffect()->removePoisonSource();
    poisoning_ = false;
    stopLegsAnimation();
    // Read before the state changes, so the controller's count drops only for a spider that
    // objectDidClungTo had added.
    const bool wasClinging = cState_ == kClinging;
    cState_ = kFallen;
    if (wasClinging) companion()->removeFromGrumbo();
    if (objBody_)
        for (b2Fixture* f = objBody_->GetFixtureList(); f; f = f->GetNext()) {
            b2Filter filter;
            filter.categoryBits = 0x0001;
            filter.maskBits = 0xFFFF;
            // Box2D never lets fixtures with the same negative group collide, so fallen spiders
            // pass through one another, while other bodies are still judged by the category and
            // mask bits.
            filter.groupIndex = -1;
            f->SetFilterData(filter);
        }
}

// ---- into the mouth and away ----------------------------------------------------------------------------

void HXBlackWidow::goInGrumboHead() {
    Ptr<HXBlackWidow> keep(this);
    NewGrumbo* g = grumboRef();
    wentIntoMouth_ = true;
    QKSprite* head = g ? g->getSpriteForPart(g->head()) : nullptr;
    if (spriteNode_ && sprite_) {
        // The node must outlive the spider to finish its 0.3 seconds, so the object forgets it,
        // the body stops referring to it, and spriteNode_ is nulled below to keep the destructor
        // from removing it early.
        forgetNode(spriteNode_.get());
        sprite_->setAnchorPoint(Point(0.5f, 0.5f));
        sprite_->setPosition(Point(0, 0));
        sprite_->runAction(QKScaleTo::actionWithDurationScale(0.3f, 0).get());
        if (GameObjectData* data = HXBodyData(objBody_)) data->sprite = nullptr;
        if (head) {
            Ptr<QKSprite> h(head);
            struct Path {
                Point a, b;
                float r = 0;
            };
            auto path = std::make_shared<Path>();
            const float toPoints = HXPTMRatio;
            spriteNode_->runAction(QKBlockAction::actionWithDurationUpdateActionStartAction(
                                       0.3f,
                                       [h, path](Object* target, float t) {
                                           auto* node = dynamic_cast<QKNode*>(target);
                                           if (!node) return;
                                           // The path lies in the head's frame, so it follows a
                                           // moving head. It runs from a to a − b, which is 0.8
                                           // metres below the frame's origin. With a = (10, 50)
                                           // and 10 points per metre, b is (10, 58): halfway gives
                                           // (5, 21) and the end (0, −8).
                                           node->setPosition(h->convertToWorldSpace(
                                               Point(path->a.x - t * path->b.x, path->a.y - t * path->b.y)));
                                           node->setRotation(h->rotation() + path->r);
                                       },
                                       [h, path, toPoints](Object* target, float&) {
                                           auto* node = dynamic_cast<QKNode*>(target);
                                           if (!node) return;
                                           path->a = h->convertToNodeSpace(node->position());
                                           path->b = Point(path->a.x, path->a.y + 0.8f * toPoints);
                                           path->r = node->rotation() - h->rotation();
                                       })
                                       .get());
        }
        Ptr<QKNode> node = spriteNode_;
        spriteNode_->runAction(QKSequence::actionOneTwo(QKDelayTime::actionWithDuration(0.3f).get(),
                                                        QKCallBlock::actionWithBlock([node] {
                                                            node->removeFromParentAndCleanup(true);
                                                        }).get())
                                   .get());
        spriteNode_ = nullptr;
        forgetNode(sprite_.get());
    }
    companion()->applyDamage(kMouthDamage);
    if (HXGlobalStatistic* s = HXGlobalStatistic::sharedStatistic()) {
        s->addMoneyWithLevel(kMouthMoney, gradeLevel_);
        s->increaseStatisticsForKey("spiderEaten");
    }
    if (g) {
        g->resetInactivity();
        if (HXGrumboFace* face = g->face()) {
            face->forcedStopTalking();
            if (HXGrumboSpeech* speech = g->speech()) speech->stop();
            // Speech is stopped first so that it doesn't compete for the mouth, which stays open
            // for 0.4 seconds, a little longer than the crawl of 0.3.
            face->startTalkingForTimeAnimationName(0.4, "OpenMouth");
        }
    }
    postSuicideNotification();
}

// Squashes the spider where it is. The particles and the blot take points, hence the factor
// HXPTMRatio, while the sound is given the position in metres. Without a body nothing happens, not
// even the removal request.
void HXBlackWidow::removeBlackWidow() {
    Ptr<HXBlackWidow> keep(this);
    if (!objBody_) return;
    const b2Vec2 p = objBody_->GetPosition();
    removeObjectEmitters(Point(p.x * HXPTMRatio, p.y * HXPTMRatio));
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer())
        audio->playSingleSoundWithDelayAndVolumeAndPos("spider_rip.wav", kSoundWindow, 1, Point(p.x, p.y));
    postSuicideNotification();
}

bool HXBlackWidow::removeObjectEmitters(Point point) {
    if (Ptr<QKParticleSystem> squash = HXParticleSystemsCache::systemWithFile(kSquashSystem)) {
        squash->setAutoRemoveOnFinish(true);
        squash->setPosition(point);
        squash->resetSystem();
    }
    if (QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(kSquashFrame)) {
        Ptr<QKSprite> blot = QKSprite::spriteWithSpriteFrameName(kSquashFrame);
        blot->setScale(0.22f);
        blot->setPosition(point);
        blot->setRotation(360 * Random::unit());
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(blot.get(), kWebZ);
        // The blot grows from 0.22 to a scale between 0.5 and 0.7 while it fades over 0.125 to
        // 0.225 seconds. The closing block holds a reference to it and takes it off the layer, so
        // it does not depend on the spider.
        const float grow = (0.4f * Random::unit() + 1) * 0.5f;
        const float f = (0.2f * Random::unit() + 0.25f) * 0.5f;
        blot->runAction(QKSequence::actionOneTwo(
                            QKSpawn::actionOneTwo(QKScaleTo::actionWithDurationScale(f, grow).get(),
                                                  QKFadeOut::actionWithDuration(f).get())
                                .get(),
                            QKCallBlock::actionWithBlock([blot] { blot->removeFromParentAndCleanup(true); }).get())
                            .get());
    }
    return true;
}
