/*
 * Flies a firework rocket along a weaving path and bursts it with a ring, a blast and a sizzle.
 * update steers the rocket by overwriting its velocity each step and calls explode when a fixture
 * lies at its position. Bursts running at once are limited by a counter shared by all these
 * missiles; a rocket over the limit still goes through the base class's explosion, just without
 * the burst made here.
 */
#include "packs/independence/HXFireWorkGunMissile.h"

#include <cmath>
#include <numbers>

#include "core/b2Additions.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "items/framework/ExplosiveObjectData.h"
#include "items/framework/HXExplosiveObject.h"
#include "items/framework/HXItemTail.h"
#include "core/HXGameLayer.h"
#include "packs/independence/QKParticleSystemSizzling.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXFireWorkGunMissile, HXFireWorkMissile);

namespace {
unsigned& counter() {
    static unsigned n = 0;
    return n;
}

// One burst's place in the counter: given back once, when the sizzle has shrunk away or
// when whatever held the sizzle's actions let them go (a cleared stage).
class HXBurstSlot : public Object {
public:
    HXBurstSlot() { HXFireWorkGunMissile::increaseExplosionCount(); }
    ~HXBurstSlot() override { giveBack(); }
    void giveBack() {
        if (given_) return;
        given_ = true;
        HXFireWorkGunMissile::decreaseExplosionCount();
    }

private:
    bool given_ = false;
};
}  // namespace

bool HXFireWorkGunMissile::canRunExplosion() { return counter() < kMaxExplosions; }
void HXFireWorkGunMissile::increaseExplosionCount() { ++counter(); }
void HXFireWorkGunMissile::decreaseExplosionCount() {
    // A reset can come while bursts still hold their places; giving those back at 0 must not wrap
    // the unsigned count round.
    if (counter() > 0) --counter();
}
unsigned HXFireWorkGunMissile::explosionCount() { return counter(); }
void HXFireWorkGunMissile::resetExplosionCount() { counter() = 0; }

bool HXFireWorkGunMissile::initWithDefinitionPositionVelocityAngleAngularVelocity(const MissileDef& def,
                                                                                 const b2Vec2& position,
                                                                                 const b2Vec2& velocity, float angle,
                                                                                 float angularVelocity) {
    if (!HXFireWorkMissile::initWithDefinitionPositionVelocityAngleAngularVelocity(def, position, velocity, angle,
                                                                                   angularVelocity))
        return false;
    frequencyHz_ = 2.3f + 0.8f * Random::minusOneToOne();
    amplitude_ = 1.2f + 0.6f * Random::minusOneToOne();
    // About half the rockets start half a period on: at 2.5 Hz that is 0.2 s, a phase of pi, so
    // their first swing goes to the opposite side and a volley does not weave in step.
    if ((Random::next32() & 1u) == 0) totalTime_ = 1.0f / (2 * frequencyHz_);
    if (objBody_) {
        Ptr<HXItemTail> tail = HXItemTail::tailWithBodyOffset(objBody_, b2Vec2(0.8f, 0));
        if (tail) {
            tail->setTailHalfHeight(HXPTMRatio * 0.266667f);
            tail->setMinTailSpeed(0);
            tail->setIsTailHeightChangable(false);
            tail->setTailLengthFactor(0.2f);
            tail->setUsesLinearFade(true);
            tail->setColor(qkColor3B{static_cast<uint8_t>(def.color.r * 255), static_cast<uint8_t>(def.color.g * 255),
                                     static_cast<uint8_t>(def.color.b * 255)});
            tail->startCalculatingTailFadindCoef(0.2f);
            if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(tail.get(), 200);
            tails().push_back(tail);
        }
    }
    return true;
}

void HXFireWorkGunMissile::update(float dt) {
    if (!objBody_ || exploded_) return;
    Ptr<HXFireWorkGunMissile> keep(this);
    const b2Vec2 v = objBody_->GetLinearVelocity();
    if (!directionCatched_) {
        const float l = v.Length();
        // The first update fixes the axis of flight for good. A rocket that hardly moves keeps its
        // raw velocity as the axis, which avoids a division by almost zero.
        direction_ = l < 1.1920929e-7f ? v : (1.0f / l) * v;
        directionCatched_ = true;
    }
    totalTime_ += dt;
    const float omega = 2 * std::numbers::pi_v<float> * frequencyHz_;
    const float along = b2Dot(direction_, v);
    // This is the speed belonging to a sideways swing of the given amplitude. At 2.5 Hz and 1.2 m,
    // omega is about 15.7 and the sideways speed peaks near 18.8 m/s. Only the part of the
    // velocity along the axis carries over, so sideways pushes from outside are lost at the next
    // step.
    const float lateral = omega * amplitude_ * std::sin(omega * totalTime_);
    objBody_->SetLinearVelocity(along * direction_ + lateral * b2Vec2(-direction_.y, direction_.x));
    if (!disableCollision_ && HXWorld && b2WorldGetFixtureAtPoint(HXWorld, objBody_->GetPosition())) explode();
}

void HXFireWorkGunMissile::explode() {
    if (exploded_) return;
    // A rocket with its own explode callback skips this burst and takes no place in the counter.
    if (!hasExplodeCallback() && canRunExplosion() && objBody_) {
        // The place is taken here and shared with the closing block of the sizzle's actions. If no
        // sizzle can be made, the slot dies at the end of this scope and the place is free at
        // once.
        auto slot = make<HXBurstSlot>();
        const b2Vec2 at = objBody_->GetPosition();
        // The visible radius is random, but the blast below keeps its fixed radius of 6 whatever
        // is drawn.
        const float r = 2 + 2 * Random::unit();
        createCircleAtPointWithColorAfterDelayWithDurationRadius(at, color_, 0, 0.6f, r);
        ExplosiveObjectData info;
        info.explosionDamage = 40;
        info.explosionMoney = 1.6f;
        info.explosionBlitzPoints = 0;
        info.explosionMoneyLevel = HXGradeLevelForDefinitionName(objectDefinitionName());
        info.explosionRadius = 6;
        info.explosionPower = 30500;
        info.explosionDamageCategory = "Explosives";
        info.itemID = itemID_;
        info.damageType_ = ExplosiveObjectData::kBurnWound;
        HXExplosiveObject::createExplosionAtPosWithInfo(at, &info);
        // The sizzle covers the ring: its radius is the burst's in points.
        if (Ptr<QKParticleSystem> sizzle =
                QKParticleSystemSizzling::createSizzlingSystemWithRadiusWithColor(r * HXPTMRatio, color_)) {
            sizzle->setPosition(Point(at.x * HXPTMRatio, at.y * HXPTMRatio));
            sizzle->resetSystem();
            // The sizes must be read before they are zeroed, as they are what the sizzle grows
            // back to. It swells for 0.1 s, holds for 0.2 s and shrinks for 0.1 s, 0.4 s in all.
            const float size = sizzle->startSize(), sizeVar = sizzle->startSizeVar();
            sizzle->setStartSize(0);
            sizzle->setStartSizeVar(0);
            sizzle->runAction(
                QKSequence::actions(
                    {QKParticleSystemSizzling::actionFadeToStartSizeStartSizeVarWithDuration(size, sizeVar, 0.1f).get(),
                     QKDelayTime::actionWithDuration(0.2f).get(),
                     QKParticleSystemSizzling::actionFadeToStartSizeStartSizeVarWithDuration(0, 0, 0.1f).get(),
                     QKCallBlockN::actionWithBlock([slot](Object* t) {
                         // Given back by hand because the block, and the slot with it, may live on
                         // a little after the sizzle; the slot's flag stops its destructor from
                         // counting down a second time.
                         slot->giveBack();
                         static_cast<QKNode*>(t)->removeFromParentAndCleanup(true);
                     }).get()})
                    .get());
        }
        HXFireWorkPlayRandomSound(HXFireWorkExplosionSounds);
    }
    // Runs for every rocket that gets past the first test, and comes last because the burst above
    // still needs the body's position.
    HXFireWorkMissile::explode();
}
