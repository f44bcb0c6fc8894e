/*
 * Runs a repeating cycle out of delayed selectors. grumboVomit opens a cycle: it bends the head,
 * starts the shaking and a walk, and books its own next call. Later in the cycle resetVomitSystem
 * lets the particles flow and headUp puts the ordinary head joint back, while update keeps the
 * particle source at the mouth. Ending goes through suicide, which has stopVomit undo the sound,
 * face, walk and joints before the base class finishes.
 */
#include "character/HXGrumboActionVomit.h"

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboFlagsManager.h"
#include "character/NewGrumbo.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "damage/HXAlcoholEffect.h"
#include "damage/HXOldSnowEffect.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "platform/Clock.h"

HXGrumboActionVomit::~HXGrumboActionVomit() = default;

bool HXGrumboActionVomit::initDefaultWithGrumbo(NewGrumbo* grumbo) {
    if (!grumbo || !initWithGrumboActionDurationPeriod(grumbo, -1, 0)) return false;
    vomitSys_ = HXParticleSystemsCache::systemWithFileZOrder("vomitSys.plist", kSystemZ);
    // Stopped at once, so nothing is emitted until resetVomitSystem restarts it in the first
    // cycle.
    if (vomitSys_) vomitSys_->stopSystem();
    vomitCount_ = 0;
    return true;
}

void HXGrumboActionVomit::startAction() {
    HXGrumboAction::startAction();
    NewGrumbo* g = grumbo();
    if (ended_ || !g) return;
    if (HXGrumboFlagsManager* flags = g->flagManger()) flagsHandler_.addFlag(flags->getFlagByKey(kHXFlagDisableSpeech));
    // Set before the first cycle, because stopVomit restores the doll only while this is true.
    vomiting_ = true;
    grumboVomit();
}

void HXGrumboActionVomit::update(float) {
    NewGrumbo* g = grumbo();
    HXGrumboFace* face = g ? g->face() : nullptr;
    QKSprite* mouth = face ? face->mouth() : nullptr;
    QKSprite* head = g ? g->getSpriteForPart(g->head()) : nullptr;
    if (!vomitSys_ || !mouth || !head) return;
    // The point lies 0.4 m below the mouth in the head's own space, so the source swings with the
    // head as it turns. It then goes through world space into the space of the particle system's
    // parent; with no parent the world point is used as it is.
    const Point below{mouth->position().x, mouth->position().y - 0.4f * HXPTMRatio};
    const Point world = head->convertToWorldSpace(below);
    QKNode* parent = vomitSys_->parent();
    vomitSys_->setPosition(parent ? parent->convertToNodeSpace(world) : world);
}

void HXGrumboActionVomit::grumboVomit() {
    NewGrumbo* g = grumbo();
    if (!g || ended_) return;
    // Counted before the test, so the first cycle runs with 1, the value
    // removeSnowFromHeadWithVomitCount relies on.
    ++vomitCount_;
    if (HXGrumboFace* face = g->face()) face->setMood(1);
    if (vomitCount_ > kVomits) {
        suicide();
        return;
    }
    // The interval is longer than the 3.4 s and 4.0 s delays below, so the head is up again before
    // the next cycle bends it.
    runSelectorAfterDelay(this, callfunc_selector(HXGrumboActionVomit::grumboVomit), kInterval);
    if (HXAudioPlayer* player = HXAudioPlayer::sharedPlayer()) player->playNoninterruptableSingleSound("vomit.wav");
    removeMoveAction();
    if (g->body()) {
        auto walk = make<HXGrumboActionMove>();
        // The walk heads for the middle of the world: 6 when the body is left of the centre, -6
        // when it is at or right of it.
        if (walk->initWithGrumboOffsetStepLengthSpeed(g, g->body()->GetPosition().x < HXWorldCenter.x ? 6.0f : -6.0f, 2, 1)) {
            // Stored before the start, so that actionFinished recognises this walk even if it ends
            // straight away.
            moveAction_ = walk;
            walk->setCompletionDelegate(this);
            walk->startAction();
        }
    }
    if (HXGrumboFace* face = g->face()) face->startTalkingForTimeAnimationName(4.5, "VomitTalk");
    // The ordinary head joints go before the vomit joint is made, so the two do not pull against
    // each other; headUp swaps them back.
    g->destroyHeadJoints();
    initVomitJoint();
    runSelectorAfterDelay(this, callfunc_selector(HXGrumboActionVomit::resetVomitSystem), 3.4f);
    runSelectorAfterDelay(this, callfunc_selector(HXGrumboActionVomit::headUp), 4.0f);
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXGrumboActionVomit::moveHeadAndArms), 0.5f);
}

void HXGrumboActionVomit::initVomitJoint() {
    if (NewGrumbo* g = grumbo()) g->initVomitJoint();
}

void HXGrumboActionVomit::moveHeadAndArms(float) {
    NewGrumbo* g = grumbo();
    if (!g) return;
    // The division is between integers, so lengths move in whole steps: 30 gives 0.1, 1.1 or 2.1,
    // and 22 gives the same three, but 2.1 only for the remainders 20 and 21.
    auto length = [](unsigned mod) { return 0.1f + static_cast<float>((Random::next32() % mod) / 10); };
    g->setJointLengthAndFrequencyAndDampingForBodyPart(length(30), -1, -1, g->leftArm());
    g->setJointLengthAndFrequencyAndDampingForBodyPart(length(30), -1, -1, g->rightArm());
    g->setJointLengthAndFrequencyAndDampingForBodyPart(length(22), -1, -1, g->head());
}

void HXGrumboActionVomit::removeSnowFromHeadWithVomitCount(int count) {
    NewGrumbo* g = grumbo();
    GrumboPartInfo* info = g ? g->partInfo(kGrumboPartHead) : nullptr;
    // A count of 7 would divide by zero below, and a higher one would give a negative share.
    if (!info || !info->oldSnow || count >= 7) return;
    // The share grows as the count rises, so the snow goes in even portions: of 60 particles, the
    // first cycle takes 60 / 6 = 10, the second 50 / 5 = 10, and the sixth all that is left.
    info->oldSnow->removeParticlesAnimated(info->oldSnow->getOnGrumboParticles() / (7 - count), true);
}

void HXGrumboActionVomit::resetVomitSystem() {
    NewGrumbo* g = grumbo();
    if (!g || ended_) return;
    removeSnowFromHeadWithVomitCount(vomitCount_);
    if (vomitSys_) vomitSys_->resetSystem();
    // The shaking stops before the lengths are set, or its next tick would replace them with
    // random ones.
    NSObjectScheduling::unschedule(this, schedule_selector(HXGrumboActionVomit::moveHeadAndArms));
    g->setJointLengthAndFrequencyAndDampingForBodyPart(0.01f, -1, -1, g->leftArm());
    g->setJointLengthAndFrequencyAndDampingForBodyPart(0.01f, -1, -1, g->rightArm());
    g->setJointLengthAndFrequencyAndDampingForBodyPart(2.3f, -1, -1, g->head());
}

void HXGrumboActionVomit::headUp() {
    NewGrumbo* g = grumbo();
    if (!g || ended_) return;
    g->destroyHeadJoints();
    g->initHeadJoint();
    // The head rises with a damping of 5, which changeVomitJointDampingRatio replaces half a
    // second later.
    g->setJointLengthAndFrequencyAndDampingForBodyPart(-1, -1, 5, g->head());
    runSelectorAfterDelay(this, callfunc_selector(HXGrumboActionVomit::changeVomitJointDampingRatio), 0.5f);
    NSObjectScheduling::unschedule(this, schedule_selector(HXGrumboActionVomit::moveHeadAndArms));
    g->resetInactivity();
    g->setJointLengthAndFrequencyAndDampingForBodyPart(-1, -1, -1, g->leftArm());
    g->setJointLengthAndFrequencyAndDampingForBodyPart(-1, -1, -1, g->rightArm());
}

void HXGrumboActionVomit::changeVomitJointDampingRatio() {
    if (NewGrumbo* g = grumbo()) g->setJointLengthAndFrequencyAndDampingForBodyPart(-1, -1, -1, g->head());
}

void HXGrumboActionVomit::removeMoveAction() {
    // The local pointer keeps the walk alive through its own suicide. The member and the delegate
    // are cleared first, so the ending walk does not call back into this action.
    if (Ptr<HXGrumboActionMove> walk = moveAction_) {
        moveAction_ = nullptr;
        walk->clearCompletionDelegate();
        walk->suicide();
    }
}

void HXGrumboActionVomit::actionFinished(HXGrumboAction* action) {
    // Only the current walk counts; a late call from an earlier one must not drop its successor.
    if (action && action == moveAction_.get()) moveAction_ = nullptr;
}

void HXGrumboActionVomit::stopVomit() {
    NewGrumbo* g = grumbo();
    vomitCount_ = 0;
    if (vomitSys_) {
        vomitSys_->stopSystem();
        vomitSys_->removeFromParentAndCleanup(true);
        vomitSys_ = nullptr;
    }
    // The particle system is dropped in any case, but an action that was never started has changed
    // nothing on the doll that needs undoing.
    if (!g || !vomiting_) return;
    // Cleared before stopCurrentAction, so if that call leads back here, the second pass returns
    // at the test above.
    vomiting_ = false;
    if (g->alcoholEffect()->alcoholAmount() > 0 && g->actionManager()) g->actionManager()->stopCurrentAction();
    stopSelector(this, callfunc_selector(HXGrumboActionVomit::headUp));
    stopSelector(this, callfunc_selector(HXGrumboActionVomit::resetVomitSystem));
    if (HXAudioPlayer* player = HXAudioPlayer::sharedPlayer()) player->stopSound("vomit.wav");
    if (HXGrumboFace* face = g->face()) {
        face->forcedStopTalking();
        face->setMood(2);
    }
    removeMoveAction();
    g->destroyHeadJoints();
    g->initHeadJoint();
    NSObjectScheduling::unschedule(this, schedule_selector(HXGrumboActionVomit::moveHeadAndArms));
    g->setJointLengthAndFrequencyAndDampingForBodyPart(-1, -1, -1, g->leftArm());
    g->setJointLengthAndFrequencyAndDampingForBodyPart(-1, -1, -1, g->rightArm());
}

void HXGrumboActionVomit::suicide() {
    // Skipped once ended_ is set, so a repeated call does not rebuild the head joint.
    if (!ended_) stopVomit();
    HXGrumboAction::suicide();
}
