/*
 * Runs a grenade from its first contact to its blast. Contact callbacks lead to
 * startExplosionAction by two ways: clinging to a character part starts it at once, while touching
 * the ground sets needSetStatic_ and leaves the freeze to the next update. That method schedules
 * the smoke, the sound and the explosion as delayed selectors, guarded by countingDown_ so they
 * are set up once. The light, the smoke systems and the pivot are shared between these stages, and
 * each stage copes with a missing one.
 */
#include "items/weapons/HXPlasmaGrenade.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWave.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKBlend.h"
#include "engine/QKDirector.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "items/weapons/HXPlasmaCircle.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXPlasmaGrenade, HXGameObject);

HXPlasmaGrenade::~HXPlasmaGrenade() {
    if (smokeSystem_) {
        // Emission ends here, and the system removes itself once its last particles are gone, so
        // the smoke may outlast the grenade.
        smokeSystem_->stopSystem();
        smokeSystem_->setAutoRemoveOnFinish(true);
    }
}

bool HXPlasmaGrenade::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXExplosiveObject::initWithDictionaryPosition(dict, position)) return false;
    light_ = QKSprite::spriteWithSpriteFrameName("PlasmaGrenade_LIGHT-add.png");
    if (light_) {
        light_->setBlendType(QKBlendAdditive);
        auto blink = QKRepeatForever::actionWithAction(static_cast<QKActionInterval*>(
            QKSequence::actions({QKFadeTo::actionWithDurationOpacity(0.5f, 0).get(), QKFadeTo::actionWithDurationOpacity(0.5f, 255).get()})
                .get()));
        // The tag lets preExplosionSound stop the endless blink, which would otherwise fight the
        // final fade over the opacity.
        blink->setTag(kBlinkTag);
        light_->runAction(blink.get());
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(light_.get(), 601);
        if (objBody_) light_->bindToBody(objBody_);
        addNode(light_.get());
    }
    // Set after the base initialisation so that it wins over the delay from the dictionary.
    setExplosionDelay(kDelay);
    setClingStrength(100000);
    readyClingToWall_ = false;
    runSelectorAfterDelay(this, callfunc_selector(HXPlasmaGrenade::setReadyClingToWall), 2.0f);
    static unsigned made = 0;  // one entry a grenade, numbered in the order made
    // The entry holds a weak pointer, so reporting state does not keep the grenade alive; once it
    // is gone the result is an empty object.
    dump_ = StateDumpEntry("blasts", "plasmaGrenade" + std::to_string(++made), [w = WeakPtr<HXPlasmaGrenade>(this)] {
        nlohmann::json j = nlohmann::json::object();
        Ptr<HXPlasmaGrenade> g = w.lock();
        if (!g) return j;
        j["ready"] = g->readyClingToWall();
        j["edge"] = g->groundEdge();
        j["clung"] = g->clingJoint() != nullptr;
        j["countdown"] = g->isCountingDown();
        j["exploded"] = g->isExploded();
        j["rings"] = g->ringsMade();
        if (b2Body* b = g->objBody()) {
            j["position"] = {b->GetPosition().x, b->GetPosition().y};
            j["static"] = b->GetType() == b2_staticBody;
        }
        return j;
    });
    return true;
}

void HXPlasmaGrenade::setReadyClingToWall() { readyClingToWall_ = true; }

bool HXPlasmaGrenade::shouldClingTo(b2Body* body) {
    // A frozen grenade or one held by a finger refuses to cling. The 2 s readiness flag is not
    // asked here, so it limits the ground way alone.
    if (!objBody_ || objBody_->GetType() == b2_staticBody || mouseJoint()) return false;
    const GameObjectData* d = body ? HXBodyData(body) : nullptr;
    return d && d->type == kGameObjectDataTypeCharacterPart;
}

void HXPlasmaGrenade::objectDidClungTo(b2Body*) {
    // Clearing the flag keeps hitGround from freezing a grenade that already hangs on a character.
    readyClingToWall_ = false;
    startExplosionAction();
}

void HXPlasmaGrenade::hitGround(void* data) {
    if (!readyClingToWall_ || mouseJoint() || clingJoint() || !data) return;
    // Box2D forbids changing a body's type during a contact callback, as the world is locked then;
    // update does the change later. Repeated contacts before that merely overwrite the edge, and
    // the last one counts.
    needSetStatic_ = true;
    groundEdge_ = static_cast<EdgeFixtureData*>(data)->side;
}

void HXPlasmaGrenade::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    b2Fixture* mine = getCollidingFixture(contact);
    // The contact may list the two fixtures in either order, so the other one is found by
    // elimination.
    b2Fixture* other = contact->GetFixtureA() == mine ? contact->GetFixtureB() : contact->GetFixtureA();
    if (const GameObjectData* d = other ? HXBodyData(other->GetBody()) : nullptr; d && d->type == kGameObjectDataTypeGround)
        hitGround(HXEdgeData(other));
    HXExplosiveObject::handlePreSolveContactOldManifold(contact, oldManifold);
}

void HXPlasmaGrenade::update(float dt) {
    // Holds the grenade until the end of the method in case the base update releases it.
    Ptr<HXPlasmaGrenade> keep(this);
    if (needSetStatic_) {
        // Both flags are cleared first, so the freeze happens once and later ground contacts
        // cannot ask for it again.
        needSetStatic_ = false;
        readyClingToWall_ = false;
        playPreStaticAnimation();
        startExplosionAction();
    }
    HXExplosiveObject::update(dt);
}

// The strength comes from the motion, the sign from its direction along the edge. At the bottom,
// spin 4 and speed 10 to the right give 4 + 3 = 7 degrees. The clamp keeps the result visible but
// moderate: a body at rest there gets -3, and a left wall hit with before.y = 100 gets 20 rather
// than 30.
float HXPlasmaGrenade::wobbleForEdge(int edge, const b2Vec2& v, float spin, const b2Vec2& before) {
    float a = 0, g = 1;
    switch (edge) {
        case kEdgeSideBottom:
            a = std::fabs(spin) + v.Length() * 0.3f;
            g = v.x > 0 ? 1.0f : -1.0f;
            break;
        case kEdgeSideTop:
            a = std::fabs(before.x) * 0.3f;
            g = v.x > 0 ? -1.0f : 1.0f;
            break;
        case kEdgeSideLeft:
            a = std::fabs(before.y) * 0.3f;
            g = v.y > 0 ? 1.0f : -1.0f;
            break;
        default:
            a = std::fabs(before.y) * 0.3f;
            g = v.y > 0 ? -1.0f : 1.0f;
            break;
    }
    return std::clamp(a, 3.0f, 20.0f) * g;
}

void HXPlasmaGrenade::playPreStaticAnimation() {
    QKSprite* s = sprite();
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (!objBody_) return;
    // The wobble must be worked out before the next line, since Box2D zeroes the velocities of a
    // body that turns static.
    const float skew = wobbleForEdge(groundEdge_, objBody_->GetLinearVelocity(), objBody_->GetAngularVelocity(), velocityBeforeContact_);
    // Done ahead of the sprite check, so the grenade freezes even when there is nothing to
    // animate.
    objBody_->SetType(b2_staticBody);
    if (!s || !layer) return;
    pivot_ = QKNode::node();
    layer->addChildZ(pivot_.get(), 600);
    addNode(pivot_.get());
    Ptr<QKNode> inner = QKNode::node();
    pivot_->addChild(inner.get());
    // Keeps the sprite alive between leaving its old parent and joining inner.
    Ptr<QKSprite> keep(s);
    const Point S = s->position();
    const Size size = s->contentSize();
    const float w = size.width, h = size.height;
    const Size win = QKDirector::sharedDirector() ? QKDirector::sharedDirector()->winSize() : Size(HXWorldSize.x * HXPTMRatio, HXWorldSize.y * HXPTMRatio);
    // The pivot sits on the touched edge and inner moves back by half the sprite, so skewing the
    // pivot leaves the contact line in place. On the floor, a sprite at (100, 50) of height 40
    // puts the pivot at (100, 30) and inner at (0, 20), which add up to the old position. The
    // other edges use the stage border itself, which snaps the sprite flush against it.
    switch (groundEdge_) {
        case kEdgeSideBottom:
            pivot_->setPosition(Point(S.x, S.y - h / 2));
            inner->setPosition(Point(0, h / 2));
            break;
        case kEdgeSideTop:
            pivot_->setPosition(Point(S.x, win.height));
            inner->setPosition(Point(0, -h / 2));
            break;
        case kEdgeSideLeft:
            pivot_->setPosition(Point(0, S.y));
            inner->setPosition(Point(w / 2, 0));
            break;
        default:
            pivot_->setPosition(Point(win.width, S.y));
            inner->setPosition(Point(-w / 2, 0));
            break;
    }
    // The rotation moves to inner, below the skew, so the wobble follows the edge and not the
    // sprite's own tilt.
    inner->setRotation(s->rotation());
    s->removeFromParentAndCleanup(false);
    inner->addChild(s);
    s->setPosition(Point(0, 0));
    s->setAnchorPoint(Point(0.5f, 0.5f));
    s->setRotation(0);
    // The sprite's position is now relative to inner, so the body's data must no longer point to
    // it.
    if (GameObjectData* d = HXBodyData(objBody_)) d->sprite = nullptr;
    // On a side wall the skew has to run vertically, along the wall; on floor and ceiling
    // horizontally.
    const bool sides = groundEdge_ == kEdgeSideLeft || groundEdge_ == kEdgeSideRight;
    Ptr<QKFiniteTimeAction> to = sides ? Ptr<QKFiniteTimeAction>(QKSkewYTo::actionWithDurationSkew(0.2f, skew))
                                       : Ptr<QKFiniteTimeAction>(QKSkewXTo::actionWithDurationSkew(0.2f, skew));
    Ptr<QKActionInterval> back = sides ? Ptr<QKActionInterval>(QKSkewYTo::actionWithDurationSkew(0.5f, 0))
                                       : Ptr<QKActionInterval>(QKSkewXTo::actionWithDurationSkew(0.5f, 0));
    pivot_->runAction(QKSequence::actions({to.get(), make<QKEaseBackOut>(back.get()).get()}).get());
}

void HXPlasmaGrenade::startExplosionAction() {
    if (countingDown_) return;
    countingDown_ = true;
    runSelectorAfterDelay(this, callfunc_selector(HXExplosiveObject::explode), explosionDelay());
    // Smoke is timed back from the explosion: 1.2 - 0.9 = 0.3 s. The sound below has a fixed 0.7 s
    // instead, so a change of the delay moves the two apart.
    runSelectorAfterDelay(this, callfunc_selector(HXPlasmaGrenade::preExplosionAction), explosionDelay() - 0.9f);
    runSelectorAfterDelay(this, callfunc_selector(HXPlasmaGrenade::preExplosionSound), 0.7f);
}

void HXPlasmaGrenade::preExplosionAction() {
    for (const auto& [name, system] : particleExplosionSystems())
        if (system) system->setAutoRemoveOnFinish(true);
    smokeSystem_ = HXParticleSystemsCache::systemWithFile("PlasmaGrenade_SMOKE.plist");
    if (smokeSystem_) {
        if (objBody_) smokeSystem_->bindToBody(objBody_);
        smokeSystem_->resetSystem();
    } else {
        qkLogMissingResource("PlasmaGrenade_SMOKE.plist");
    }
    expSmoke_ = HXParticleSystemsCache::systemWithFileZOrder("PlasmaGrenade_SMOKE-3.plist", 500);
    if (expSmoke_) {
        if (objBody_) expSmoke_->bindToBody(objBody_);
        // The duration outlasts the 0.9 s left until the explosion, so this smoke still rises
        // after the blast.
        expSmoke_->setDuration(1.9f);
        expSmoke_->setAutoRemoveOnFinish(true);
        expSmoke_->resetSystem();
    } else {
        qkLogMissingResource("PlasmaGrenade_SMOKE-3.plist");
    }
}

void HXPlasmaGrenade::preExplosionSound() {
    if (HXAudioPlayer* a = HXAudioPlayer::sharedPlayer()) {
        a->playSingleSound("ufo_laser_shoot.wav");
        a->playSingleSound("ufo_plasma.wav");
    }
    if (!light_) return;
    light_->stopActionByTag(kBlinkTag);
    light_->setOpacity(255);
    // Fade and scaling run side by side and both take 0.4 s: 0.25 s to swell, 0.15 s to shrink a
    // little.
    light_->runAction(QKFadeTo::actionWithDurationOpacity(0.4f, 0).get());
    light_->runAction(QKSequence::actions({QKScaleTo::actionWithDurationScale(0.25f, 5.0f).get(), QKScaleTo::actionWithDurationScale(0.15f, 4.5f).get()}).get());
}

void HXPlasmaGrenade::explosionAction() {
    if (smokeSystem_) smokeSystem_->stopSystem();
    if (expSmoke_) expSmoke_->stopAllActions();
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    const b2Vec2 at = objBody_ ? objBody_->GetPosition() : b2Vec2(0, 0);
    const Point P(at.x * HXPTMRatio, at.y * HXPTMRatio);
    float D = 0;
    // D is the start delay of the next ring. It begins at 0 and grows by up to 0.15 s each time,
    // so the sixth ring starts within 0.75 s.
    ringDelays_.clear();
    for (int i = 0; i < kRings && layer; ++i) {
        const Point c(P.x + 25 * (2 * Random::unit() - 1), P.y + 5 * (2 * Random::unit() - 1));
        Ptr<HXPlasmaCircle> ring = HXPlasmaCircle::circleWithTextureNameAndPosition("Lightning_body.png", c);
        if (ring) {
            layer->addChildZ(ring.get(), 701);
            // Hides the ring while it waits for its delay.
            ring->setOpacity(0);
            // The flash adds up to 0.05 + 0.15 + 0.15 + 0.05 = 0.4 s, the same as the growth, so
            // the ring is taken off the layer just as both end.
            auto flash = QKSequence::actions({QKFadeTo::actionWithDurationOpacity(0.05f, 255).get(), QKDelayTime::actionWithDuration(0.15f).get(),
                                              QKCallFunc::actionWithTargetSelector(ring.get(), callfunc_selector(HXPlasmaCircle::playCircuitSound)).get(),
                                              QKDelayTime::actionWithDuration(0.15f).get(), QKFadeTo::actionWithDurationOpacity(0.05f, 0).get(),
                                              QKCallBlockN::actionWithBlock([](Object* o) { static_cast<QKNode*>(o)->removeFromParentAndCleanup(true); }).get()});
            auto grow = ring->getSequenceActionWithDuration(0.4f);
            ring->runAction(QKSequence::actions({QKDelayTime::actionWithDuration(D).get(), QKSpawn::actions({flash.get(), grow.get()}).get()}).get());
            ++ringsMade_;
            ringDelays_.push_back(D);
        }
        D += 0.15f * Random::unit();
    }
    if (layer)
        layer->runAction(HXWave::actionWithPositionWaveHeightWavesSpeedWaveWidthStartRadiusGridDuration(
                             P, kWaveHeight, 1, 10.0f, kWaveWidth * HXPTMRatio, kWaveStartRadius * HXPTMRatio, qkGridSize{20, 20}, 0.5f)
                             .get());
    HXExplosiveObject::explosionAction();
}

void HXPlasmaGrenade::objectWillRemoveFromCache() {
    // A grenade taken away before its blast must not leave the long smoke running; after a blast
    // it is left to finish by itself.
    if (!isExploded() && expSmoke_) {
        expSmoke_->stopAllActions();
        expSmoke_->stopSystem();
        expSmoke_->setAutoRemoveOnFinish(true);
        expSmoke_ = nullptr;
    }
    HXExplosiveObject::objectWillRemoveFromCache();
}
