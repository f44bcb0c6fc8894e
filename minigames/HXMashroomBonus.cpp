/*
 * Flies a sensor body with a spinning sprite across the top of the world and turns a touch by a
 * character part into a flag. One clock in update decides when a flight starts, and a catch or a
 * restart sets it back to zero. A catch only raises isNeedToInitJoints_; nothing here puts parts
 * back or clears the flag except restart. Catching and flying are separate states, so a caught
 * bonus flies on unseen until it leaves the world.
 */
#include "minigames/HXMashroomBonus.h"

#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKAction.h"
#include "engine/QKActionInterval.h"
#include "minigames/HXMushroomBonusDelegate.h"
#include "platform/Log.h"

Ptr<HXMashroomBonus> HXMashroomBonus::bonusWithDelegate(HXMushroomBonusDelegate* delegate) {
    auto b = make<HXMashroomBonus>();
    b->delegate_ = delegate;
    if (!b->init()) return nullptr;
    return b;
}

HXMashroomBonus::~HXMashroomBonus() = default;

bool HXMashroomBonus::init() {
    if (!HXGameObject::init()) return false;
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXMashroomBonus::update), 0.05f);
    setIsObjectTakeable(false);
    // This creates bonusSprite_, so it must come before the opacity is set below.
    initializePhysics();
    speed_ = 0.15f;
    angularVelocity_ = -5;
    isActive_ = false;
    isNeedToInitJoints_ = false;
    bonusSprite_->setOpacity(0);
    return true;
}

void HXMashroomBonus::initializePhysics() {
    bonusSprite_ = QKSprite::spriteWithSpriteFrameName("Game_Shrooms_Button.png");
    addNode(bonusSprite_.get());
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(bonusSprite_.get(), 100);
    bonusSprite_->runAction(QKRepeatForever::actionWithAction(QKRotateBy::actionWithDurationAngle(1, 180).get()).get());
    // Without a world the sprite still exists but no body is made here; update checks for the
    // missing body.
    if (!HXWorld) {
        QKLogLine("HXMashroomBonus: no world, no bonus");
        return;
    }
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(0, HXWorldSize.y - kFlightHeightBelowTop);
    def.angle = 0;
    def.fixedRotation = true;
    def.allowSleep = false;
    def.awake = true;
    def.enabled = true;
    def.linearDamping = 5;
    def.angularDamping = 2.5f;
    def.gravityScale = 1;
    objBody_ = HXWorld->CreateBody(&def);
    auto* data = new GameObjectData(0, 0);
    data->sprite = bonusSprite_.get();
    data->setHandlerObject(this);
    HXSetBodyData(objBody_, data);
    b2PolygonShape box;
    box.SetAsBox(0.1f, 0.5f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 4000;
    fixture.friction = 0.8f;
    fixture.restitution = 0.25f;
    // A sensor reports touches but pushes nothing, so the high density never knocks the character
    // about.
    fixture.isSensor = true;
    fixture.filter.categoryBits = 1;
    fixture.filter.maskBits = 0xFFFF;
    fixture.filter.groupIndex = 0;
    objBody_->CreateFixture(&fixture);
}

void HXMashroomBonus::update(float t) {
    if (!objBody_) return;
    const float w = HXWorldSize.x, y = HXWorldSize.y - kFlightHeightBelowTop;
    bonusTime_ += t;
    const float x = objBody_->GetPosition().x;
    // A flight ends one unit outside either edge. The body's x stays there and tells the next
    // launch which side to start from.
    if (isMoving_ && (x < -1 || x > w + 1)) isMoving_ = false;
    if (bonusTime_ > kPeriod) {
        // The clock restarts even when no launch follows, so a part lost just after this check
        // waits almost a full period.
        bonusTime_ = 0;
        if (delegate_ && delegate_->getGrumboFallCount() != 0 && !isMoving_) {
            bonusSprite_->setOpacity(255);
            isActive_ = true;
            isMoving_ = true;
            // Flights alternate: one that ended past the right edge comes back from x = w at
            // -0.15, one that ended on the left starts from 0. The first launch finds the body at
            // 0, matches neither case and keeps the rightward speed from init.
            if (x < -1) {
                speed_ = 0.15f;
                angularVelocity_ = -5;
                objBody_->SetTransform(b2Vec2(0, y), objBody_->GetAngle());
            } else if (x > w + 1) {
                speed_ = -0.15f;
                angularVelocity_ = 5;
                objBody_->SetTransform(b2Vec2(w, y), objBody_->GetAngle());
            }
        }
    }
    if (isMoving_) {
        // The step is per call, not per time: in a world 20 wide, going from 0 past 21 takes about
        // 140 calls. Setting y each time keeps gravity from bending the path.
        objBody_->SetTransform(b2Vec2(objBody_->GetPosition().x + speed_, y), objBody_->GetAngle());
        objBody_->SetAngularVelocity(angularVelocity_);
    }
}

void HXMashroomBonus::handleBeginContact(b2Contact* contact) {
    contact->SetEnabled(false);
    if (!isActive_ || !delegate_) return;
    const GameObjectData* a = HXBodyData(contact->GetFixtureA()->GetBody());
    const GameObjectData* b = HXBodyData(contact->GetFixtureB()->GetBody());
    if (!a || !b) return;
    // The character part may be either fixture of the contact, so both bodies are tested.
    const GameObjectData* part = a->type == kGameObjectDataTypeCharacterPart ? a
                                 : b->type == kGameObjectDataTypeCharacterPart ? b
                                                                               : nullptr;
    if (!part || !part->handler || delegate_->getGrumboFallCount() == 0) return;
    fadeOutBonus();
    isNeedToInitJoints_ = true;
    bonusTime_ = 0;
}

void HXMashroomBonus::fadeOutBonus() {
    bonusSprite_->runAction(QKFadeTo::actionWithDurationOpacity(0.2f, 0).get());
    // Cleared at once, not after the fade, so other parts touching it in those 0.2 s can't catch
    // it again.
    isActive_ = false;
}

void HXMashroomBonus::restart() {
    bonusSprite_->setOpacity(0);
    bonusTime_ = 0;
    isActive_ = false;
    isNeedToInitJoints_ = false;
}

void HXMashroomBonus::bonusWillRemove() { NSObjectScheduling::unscheduleAllSelectors(this); }
