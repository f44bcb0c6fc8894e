/*
 * Runs a buzzsaw from an on/off button instead of from dragging. The init lets the base class
 * build the saw, adds the plate and two caps at the same spot, and makes the body kinematic, so no
 * contact can push it. A tap arrives through queryTouchPoint and attachToPoint, which flips
 * buttonIsPressed_; angularVelocityControlInUpdate reads that flag and moves curSpd_ toward its
 * goal a little each frame.
 */
#include "packs/holidays/HXBuzzsawAuto.h"

#include "audio/HXAudioPlayer.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXPhysicsWorld.h"
#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXBuzzsawAuto, HXBuzzsaw);

namespace {
constexpr float kTrapSoundWindow = 0.15f;
}

HXBuzzsawAuto::~HXBuzzsawAuto() {
    // The init never hands these sprites to addNode, so they are taken off their parents here.
    for (QKSprite* s : {buttomSprite_.get(), buttonPress_.get(), buttonNormal_.get()})
        if (s) s->removeFromParentAndCleanup(true);
}

bool HXBuzzsawAuto::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXBuzzsaw::initWithDictionaryPosition(d, position)) return false;
    const Point at(position.x * HXPTMRatio, position.y * HXPTMRatio);
    if (HXBatchNodeCache* cache = HXBatchNodeCache::sharedBatchNodeCache()) {
        const std::string plate = d->stringValueForKeyDefaultValue("ButtonSpriteFrameName", "");
        if (!plate.empty()) buttomSprite_ = cache->createSpriteWithFrameZ(plate, 1);
        else QKLog("HXBuzzsawAuto %s: no \"ButtonSpriteFrameName\"; the caps alone take the taps", itemID_.c_str());
        buttonPress_ = cache->createSpriteWithFrameZ(kPressedFrame, 2);
        buttonNormal_ = cache->createSpriteWithFrameZ(kNormalFrame, 2);
    }
    for (QKSprite* s : {buttomSprite_.get(), buttonPress_.get(), buttonNormal_.get()})
        if (s) s->setPosition(at);
    if (buttonNormal_) buttonNormal_->setVisible(false);
    if (buttonPress_) buttonPress_->setVisible(true);
    buttonIsPressed_ = true;
    setDirectIsObjectTaken(false);
    // A tap still reaches the saw through queryTouchPoint, but nothing may pick it up.
    setIsObjectTakeable(false);
    nameTrapSound_ = d->stringValueForKeyDefaultValue("TrapSound", "");
    if (!nameTrapSound_.empty())
        if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSoundWithDelay(nameTrapSound_, kTrapSoundWindow);
    // Needs the body made by the base init. The change goes through the owning world when there is
    // one.
    if (HXPhysicsWorld* world = HXPhysicsWorld::owning(objBody_->GetWorld())) world->setBodyType(objBody_, b2_kinematicBody);
    else objBody_->SetType(b2_kinematicBody);
    return true;
}

void HXBuzzsawAuto::angularVelocityControlInUpdate(float dt) {
    if (!objBody_ || !isLiveBody(objBody_)) return;
    if (buttonIsPressed_) {
        curSpd_ = std::min(curSpd_ + dt * angularAccel_, maxOmega_);
    } else if (curSpd_ > 0) {
        // The frame that brakes to 0 still writes that 0 to the body; from the next frame on the
        // method returns early.
        curSpd_ = std::max(curSpd_ - dt * angularBreakes_, 0.0f);
    } else {
        return;  // stopped: the body is left alone
    }
    if (objBody_->GetType() == b2_staticBody) return;
    if (curSpd_ != 0) objBody_->SetAwake(true);
    objBody_->SetAngularVelocity(curSpd_);
}

bool HXBuzzsawAuto::queryTouchPoint(const b2Vec2& p) {
    // The pressed cap stands in for a missing plate, so the saw can still be switched.
    QKSprite* plate = buttomSprite_ ? buttomSprite_.get() : buttonPress_.get();
    if (!plate) return false;
    const Point inLayer(p.x * HXPTMRatio, p.y * HXPTMRatio);
    return plate->containsWorldPoint(plate->parent() ? plate->parent()->convertToWorldSpace(inLayer) : inLayer);
}

void HXBuzzsawAuto::attachToPoint(const b2Vec2&) { buttonPressed(); }

void HXBuzzsawAuto::buttonPressed() {
    buttonIsPressed_ = !buttonIsPressed_;
    changeVisibleButton();
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound(kSwitchSound);
}

// Flips both caps rather than reading buttonIsPressed_, so it stays right only while the caps
// start opposite, as the init leaves them, and each call goes with one flip of the flag.
void HXBuzzsawAuto::changeVisibleButton() {
    if (buttonPress_) buttonPress_->setVisible(!buttonPress_->visible());
    if (buttonNormal_) buttonNormal_->setVisible(!buttonNormal_->visible());
}

void HXBuzzsawAuto::addSawState(nlohmann::json& state) const { state["button"] = buttonIsPressed_; }
