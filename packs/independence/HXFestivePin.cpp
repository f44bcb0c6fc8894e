/*
 * Welds the pin to a part of the doll, pays and hurts at that moment, and clears the pin away once
 * it comes off. clingToPos makes the weld; a pin torn from its part only gets the delayed removal,
 * while one dropped through deattach is spun first. Both ways end in the same 2-second delay.
 */
#include "packs/independence/HXFestivePin.h"

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "core/b2Additions.h"
#include "packs/independence/HXTreatsDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXFestivePin, HXSimpleObject);

bool HXFestivePin::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(dict, position)) return false;
    setClingStrength(kClingStrength);
    HXPublishTreatsSections();
    return true;
}

void HXFestivePin::clingToPos(b2Body* part, const b2Vec2& point) {
    b2Body* proxy = clingProxy_ ? *clingProxy_ : objBody_;
    if (clingJoint_ || !part || !proxy || !objBody_ || !isLiveBody(part)) return;
    b2WeldJointDef wd;
    wd.bodyA = part;
    wd.bodyB = proxy;
    // The touched point is stored in the part's own frame, so the pin moves with the part; the
    // zero anchor puts the origin of the pin's side there.
    wd.localAnchorA = part->GetLocalPoint(point);
    wd.localAnchorB = b2Vec2(0, 0);
    wd.referenceAngle = objBody_->GetAngle() - part->GetAngle();
    wd.collideConnected = false;
    b2SetFrequencyAndDampingRatio(wd, kPinFrequency, kPinDampingRatio);
    HXPhysicsWorld* world = HXPhysicsWorld::owning(proxy->GetWorld());
    b2Joint* j = world ? world->createJoint(wd) : proxy->GetWorld()->CreateJoint(&wd);
    clingJoint_ = static_cast<b2WeldJoint*>(j);
    // Without a joint nothing is paid and nobody is hurt.
    if (!clingJoint_) return;
    objectDidClungTo(part);
    if (HXAudioPlayer* player = HXAudioPlayer::sharedPlayer()) player->playSingleSound("pin_hero.wav");
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    stats->addMoneyWithLevel(money(), gradeLevel());
    stats->increaseStatisticsForKey("pinsInGrumboCount");
    if (NewGrumbo* g = NewGrumbo::mainCharacter()) g->applyDamageFromElementCategory(damage(), damageCategory());
}

void HXFestivePin::objectDidDeclungFrom(b2Body*) { disappearAfterTimeInterval(kDisappearDelay); }

void HXFestivePin::deattach() {
    HXSimpleObject::deattach();
    prepareFadeOutSprite();
    if (HXAudioPlayer* player = HXAudioPlayer::sharedPlayer()) player->playSingleSound("pin_drop.wav");
}

void HXFestivePin::prepareFadeOutSprite() {
    if (objBody_ && objBody_->GetType() == b2_dynamicBody) {
        objBody_->SetAwake(true);
        const float s = Random::next32() % 2 ? 1.0f : -1.0f;
        // This acts as an angular impulse of 15 to 29 either way: with an inertia of 2 the spin
        // changes by 7.5 to 14.5 rad/s. A body with fixed rotation has no inertia, and the test
        // below keeps it out of the division.
        const float impulse = s * static_cast<float>(15 + Random::next32() % 15);
        const float inertia = objBody_->GetInertia();
        if (inertia > 0) objBody_->SetAngularVelocity(objBody_->GetAngularVelocity() + impulse / inertia);
    }
    disappearAfterTimeInterval(kDisappearDelay);
}
