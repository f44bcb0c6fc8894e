/*
 * Keeps one amount, in seconds of filling, and derives the trunk's scale, the arm joints and the
 * gravity from it. Each update picks filling or emptying from the doll's state and touches; both
 * change the amount and then call applyShape. The doll and its trunk sprite are held weakly, so
 * every use checks that they still exist. A reset or a change of item goes through
 * stopHeliumEffectImmediately.
 */
#include "items/weapons/HXHeliumController.h"

#include <algorithm>

#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboSpeech.h"
#include "character/HXGrumboTouchHandler.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "damage/HXFreezeEffect.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/QKSprite.h"
#include "items/weapons/HXControllerDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXHeliumController, HXGameItemController);

HXHeliumController::~HXHeliumController() {
    // Going without a change of item (the loader tears the layer down): the doll is normal again.
    if (heliumAmount_ > 0) {
        heliumAmount_ = 0;
        if (NewGrumbo* g = grumbo_.get()) g->setGrumboGravity(1);
        if (QKSprite* s = bodySprite_.get()) s->setScale(1);
    }
    // Lifts the ban taken in init. A change of item clears the flag after lifting it, so the ban
    // is not lifted twice.
    if (actionBanned_)
        if (NewGrumbo* g = grumbo_.get())
            if (HXGrumboActionManager* am = g->actionManager()) am->disbanRandonAction(kBannedIdleAction);
}

// The selected helium controller in the state dump: its amount and the doll's gravity factor.
void HXHeliumController::publishStateDump() {
    HXAddSelectedControllerSection<HXHeliumController>("helium", [](const HXHeliumController& c) {
        nlohmann::json j = nlohmann::json::object();
        j["heliumAmount"] = c.heliumAmount_;
        j["chatting"] = c.chatting_;
        j["armsScale"] = c.currentArmsScale_;
        NewGrumbo* g = c.grumbo_.get();
        j["gravity"] = g ? nlohmann::json(g->grumboGravity()) : nlohmann::json(nullptr);
        if (QKSprite* s = c.bodySprite_.get()) j["bodyScale"] = {s->scaleX(), s->scaleY()};
        return j;
    });
}

bool HXHeliumController::init() {
    if (!HXGameItemController::init()) return false;
    publishStateDump();
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedCache()->getMainCharacter();
    grumbo_ = g;
    if (!g) QKLogLine("helium: no character on the field; nothing will inflate");
    bodySprite_ = g ? g->getSpriteForPartName("GrumboBody") : nullptr;
    heliumAmount_ = 0;
    forceGrumboSpeech_ = true;
    if (g && g->actionManager()) {
        g->actionManager()->banRandomAction(kBannedIdleAction);
        actionBanned_ = true;
    }
    scheduleUpdate();
    return true;
}

float HXHeliumController::gravityFactorFor(float amount, float current, bool filling) {
    // An amount of 0.5 gives 0.4 and 1 gives -0.2, so the doll turns weightless near 0.83. Above 1
    // the step is per frame, not per second, so the result depends on the frame rate. Once the
    // amount is back to 1 or less the factor comes from the amount alone, and any drift from the
    // steps is gone.
    if (amount <= 1) return 1 - 1.2f * amount;
    return filling ? current - kFloatStep : current + kFloatStep;
}

void HXHeliumController::applyShape(float amount, bool filling) {
    NewGrumbo* g = grumbo_.get();
    if (QKSprite* s = bodySprite_.get()) {
        // At the full amount of 4 the trunk is 1.4 wide and 1.2 high, and the arms' scale is 1.12.
        s->setScaleX(bodyScaleX(amount));
        s->setScaleY(bodyScaleY(amount));
    }
    if (!g) return;
    currentArmsScale_ = armsScale(amount);
    g->initArmsJointForScale(currentArmsScale_);
    g->setGrumboGravity(gravityFactorFor(amount, g->grumboGravity(), filling));
}

void HXHeliumController::update(float dt) {
    NewGrumbo* g = grumbo_.get();
    if (!g) return;
    // Tested before the freeze, so a doll that is both knocked out and frozen still empties.
    if (g->isKnockedOut()) {
        grumboDeflate(dt);
        return;
    }
    HXFreezeEffect* freeze = g->existingFreezeEffect();
    if ((freeze && freeze->isGrumboHasEffectedParts()) || g->frozenInBlock()) return;
    HXGrumboTouchHandler* touches = g->touchHandler();
    if (touches && touches->getTouchedParts() > 0)
        grumboInflate(dt);
    else
        grumboDeflate(dt);
}

void HXHeliumController::setChatting(bool on) {
    // Filling and emptying may ask for the same state again; returning here keeps the running
    // timer from being scheduled anew.
    if (on == chatting_) return;
    chatting_ = on;
    if (on)
        scheduleInterval(schedule_selector(HXHeliumController::playGrumboChatting), kChatInterval);
    else
        unschedule(schedule_selector(HXHeliumController::playGrumboChatting));
}

void HXHeliumController::grumboInflate(float dt) {
    // Starts the chatter once per fill. The flag is set again only when the doll is found empty,
    // so taking hold of a half-full doll changes nothing.
    if (forceGrumboSpeech_) {
        setChatting(true);
        forceGrumboSpeech_ = false;
    }
    // When full, the shape and gravity are left as they are, so the doll does not go on getting
    // lighter while held.
    if (heliumAmount_ >= kMaxAmount) {
        stopLoopedSound(kHissSound);
        return;
    }
    setSoundIsPlaying(kHissSound, true);
    heliumAmount_ += dt;
    // Reached once per fill, because the next held frame returns above. The amount may pass 4 by
    // up to one frame's time. Letting go and filling up again posts the message again.
    if (heliumAmount_ >= kMaxAmount) HXPostMissionMessageWithValue("Helium_Full", 1);
    // Each second of filling adds ten seconds of the voice effect.
    if (NewGrumbo* g = grumbo_.get())
        if (HXGrumboSpeech* speech = g->speech()) speech->setHeliumEffectTime(speech->heliumEffectTime() + 10 * dt);
    applyShape(heliumAmount_, true);
}

void HXHeliumController::grumboDeflate(float dt) {
    if (heliumAmount_ <= 0) {
        forceGrumboSpeech_ = true;
        setChatting(false);
        return;
    }
    stopLoopedSound(kHissSound);
    // Stopping at exactly 0 makes the last applyShape give scale 1 and gravity 1; the chatter ends
    // on the next emptying update.
    heliumAmount_ = std::max(heliumAmount_ - dt, 0.0f);
    applyShape(heliumAmount_, false);
}

void HXHeliumController::playGrumboChatting(float) {
    if (NewGrumbo* g = grumbo_.get())
        if (HXGrumboSpeech* speech = g->speech()) speech->playRandomGrumboSoundForKey(kChatKey);
}

void HXHeliumController::stopHeliumEffectImmediately() {
    heliumAmount_ = 0;
    stopLoopedSound(kHissSound);
    if (QKSprite* s = bodySprite_.get()) s->setScale(1);
    NewGrumbo* g = grumbo_.get();
    if (!g) return;
    g->setGrumboGravity(1);
    currentArmsScale_ = 1;
    g->initArmsJointForScale(1);
}

void HXHeliumController::gameWillResetObjects() { stopHeliumEffectImmediately(); }

void HXHeliumController::controllerWillChangedTo(const std::string*) {
    // This stops both the update and the chatter timer, so chatting_ is cleared by hand to match.
    // Done first, it leaves no update that could fill the doll again after the reset.
    unscheduleAllSelectors();
    chatting_ = false;
    stopHeliumEffectImmediately();
    if (actionBanned_)
        if (NewGrumbo* g = grumbo_.get())
            if (HXGrumboActionManager* am = g->actionManager()) am->disbanRandonAction(kBannedIdleAction);
    actionBanned_ = false;
}
