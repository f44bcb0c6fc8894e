/*
 * Turns each drop along its path and decides what a collision does. The handler lets the base
 * class act first, then sorts the hit by body: dynamic bodies are pushed, doll parts are washed as
 * well, and ground edges either pass the drop, remove it or send it to collideFloor(). That method
 * fills the splash pool up to its limit and afterwards reuses the sprites in turn.
 */
#include "items/gadgets/HXRainParticleSystem.h"

#include <cmath>

#include "character/HXGrumboParticleEffect.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "damage/HXBruise.h"
#include "damage/HXGrumboBubbleEffect.h"
#include "damage/HXSnowEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "items/framework/HXGasolineHelper.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXRainParticleSystem, QKParticleSystem);

// Splashes are children of the game layer, not of this system, so each is left to fade out and
// remove itself.
HXRainParticleSystem::~HXRainParticleSystem() {
    for (auto& s : poolCache_) {
        if (!s) continue;
        s->stopAllActions();
        // A raw pointer, because an owning one in the block would make the sprite's action hold
        // the sprite.
        QKNode* node = s.get();
        const float t = static_cast<float>(255 - s->opacity()) * 0.5f / 255.0f;
        s->runAction(QKSequence::actions({QKFadeTo::actionWithDurationOpacity(t, 0).get(),
                                          QKCallBlock::actionWithBlock([node] { node->removeFromParentWithCleanup(); }).get()})
                         .get());
    }
    poolCache_.clear();
}

bool HXRainParticleSystem::initWithTotalParticles(unsigned n) {
    idx_ = 0;
    poolCount_ = 0;
    poolCache_.clear();
    return HXPhysicParticleSystem::initWithTotalParticles(n);
}

// A drop falling straight down, (0, -1), gets 360 degrees, the same picture as 0; one moving along
// (1, -1) gets 315.
float HXRainParticleSystem::rotationForDirection(Point d) {
    return (std::atan2(d.x, d.y) + static_cast<float>(M_PI)) * 180.0f / static_cast<float>(M_PI);
}

void HXRainParticleSystem::particleStepped(sQKParticle* p, float& rotation) {
    rotation = rotationForDirection(p->mode.A.direction);
}

void HXRainParticleSystem::handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* p) {
    HXPhysicParticleSystem::handleCollidedFixtureWithParticle(fixture, p);
    if (shouldRemoveOnCollision(fixture)) return;  // the drop is gone already
    b2Body* body = fixture->GetBody();
    const GameObjectData* data = HXBodyData(body);
    // A body without a record causes no reaction and the drop carries on.
    if (!data) return;
    // Done before the body types are told apart, so drops put out fire on ground and objects as
    // well as on the doll.
    if (HXGasolineHelper* gas = HXGasolineHelper::sharedHelper()) gas->removeFireInPosition(p->position);
    if (body->GetType() == b2_dynamicBody) {
        const Point d = p->mode.A.direction;
        // Scaling by mass gives light and heavy bodies the same change of speed: a direction of
        // length 300 adds 0.02. Acting at the centre of mass adds no spin.
        body->ApplyLinearImpulse((body->GetMass() / kImpulseDivisor) * b2Vec2(d.x, d.y), body->GetWorldCenter(), true);
        if (data->type == kGameObjectDataTypeCharacterPart) {
            if (auto* grumbo = dynamic_cast<NewGrumbo*>(data->handler)) {
                ++dollHits_;
                const auto* info = static_cast<const GrumboPartInfo*>(data->userInfo);
                if (info && info->snow) info->snow->meltAll();
                HXGrumboParticleEffect* effect = grumbo->particleEffect();
                if (effect) effect->setEffectDelay(1.0f);
                if (HXGrumboBubbleEffect* bubbles = grumbo->bubbleEffect()) {
                    bubbles->setFastSpeed();
                    if (bubbles->isActive()) grumbo->renewParticlesForPart(body);
                }
                HXBruise::cleanBlotsFromGrumboPartGrumbo(data, grumbo);
                // With no effect running, neither the count nor the sound of relief is triggered.
                if (effect && effect->currentState() != HXGrumboParticleEffect::kStateNone) {
                    effect->stopAllSystems();
                    ++extinguished_;
                    if (HXGrumboSpeech* speech = grumbo->speech()) speech->playWellSound();
                }
            }
            removeCollidedParticle();
        } else if (data->type == kGameObjectDataTypeObject) {
            // Only kind 14 is counted, but every dynamic object stops the drop.
            if (data->kind == 14) ++shielded_;
            removeCollidedParticle();
        }
        // Dynamic bodies of other types are pushed and let the drop through.
        return;
    }
    const EdgeFixtureData* edge = b2GetUserData<EdgeFixtureData>(fixture);
    // The side is read only for ground bodies, since a fixture elsewhere may carry a different
    // kind of data.
    if (!edge || data->type != kGameObjectDataTypeGround) {
        if (b2GetUserData<void>(fixture)) removeCollidedParticle();
        return;
    }
    // Drops start above the top edge and must cross it to enter the world.
    if (edge->side == kEdgeSideTop) return;
    if (edge->side == kEdgeSideBottom) collideFloor(p);
    else removeCollidedParticle();
}

void HXRainParticleSystem::collideFloor(sQKParticle* p) {
    const float ptm = HXPTMRatio;
    // Splashes need a hit lower than 2 m and a draw of 61 or more, so many drops vanish without
    // one.
    if (p->position.y < 2 * ptm && Random::range(0, 99) >= 61) {
        Ptr<HXTimeSprite> s;
        if (poolCount_ < kPoolSize) {
            s = HXTimeSprite::spriteWithSpriteFrameName(kSplashFrame);
            if (s) {
                if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(s.get(), 300);
                // The pool keeps its own reference, so a sprite can be used again later.
                poolCache_.push_back(s);
                ++poolCount_;
            }
        } else if (!poolCache_.empty()) {
            // After a full round the index is one past the end and has to wrap before it is used.
            if (idx_ >= poolCache_.size()) idx_ = 0;
            s = poolCache_[idx_];
            // The scaling and fading of the earlier splash would otherwise fight the new ones.
            s->stopAllActions();
            ++idx_;
        }
        if (s) {
            // The height is random, from 0.5 to 2.5 m, whatever height the drop landed at.
            s->setPosition(Point(p->position.x, ptm * (Random::minusOneToOne() + 1.5f)));
            s->setScale(0);
            s->setOpacity(255);
            // Between 0.3 and 0.8 s, shared by the life time, the growth and the fade so that they
            // end together.
            const float t = 0.3f + 0.5f * Random::unit();
            s->setLifeTime(t);
            s->runAction(QKScaleTo::actionWithDurationScale(t, 0.5f + 0.5f * Random::unit()).get());
            s->runAction(QKFadeTo::actionWithDurationOpacity(t, 0).get());
            ++splashes_;
        }
    }
    removeCollidedParticle();
}
