/*
 * Twitches the doll by giving the joints of its limbs and head new random lengths at each update.
 * The init already cries out, takes the flags and loosens the joints, while the base startAction
 * arms the periodic update. stopConvulsions puts the joints back and drops the flags, and suicide
 * calls it before the base class marks the action as ended.
 */
#include "character/HXGrumboActionConvulsions.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "character/HXGrumboFace.h"
#include "character/HXGrumboFlagsManager.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/HXGlobalStatistic.h"
#include "economy/progression/HXProgressionReports.h"
#include "platform/Clock.h"

bool HXGrumboActionConvulsions::initDefaultWithGrumbo(NewGrumbo* grumbo) {
    if (!grumbo || !initWithGrumboActionDurationPeriod(grumbo, -1, kPeriod)) return false;
    isInterruptableWithGrumboTouch_ = false;
    if (HXGrumboSpeech* speech = grumbo->speech()) {
        speech->stop();
        speech->playRandomGrumboSoundForKey("Convulsions");
    }
    if (HXGrumboFlagsManager* flags = grumbo->flagManger()) {
        flagsHandler_.addFlag(flags->getFlagByKey(kHXFlagDisableReturnForces));
        flagsHandler_.addFlag(flags->getFlagByKey(kHXFlagDisableReturnTorque));
    }
    for (b2Body* part : {grumbo->leftArm(), grumbo->rightArm(), grumbo->head(), grumbo->leftLeg(), grumbo->rightLeg()})
        grumbo->setJointLengthAndFrequencyAndDampingForBodyPart(-1, kJointHz, 0, part);
    convulsing_ = true;
    return true;
}

float HXGrumboActionConvulsions::jointLengthForRandom(unsigned r) {
    // For r = 7 the rest is 2 and the length 0.4 m; for r = 10 it is 0, raised to b2_linearSlop.
    return std::max(static_cast<float>(r % 5) * 0.2f, b2_linearSlop);
}

void HXGrumboActionConvulsions::update(float dt) {
    NewGrumbo* g = grumbo();
    if (!g) return;
    if (HXGrumboSpeech* speech = g->speech(); speech && !speech->isTalking())
        speech->playRandomGrumboSoundForKey("Convulsions");
    // New lengths every 0.01 s leave the joints no time to settle, which makes the twitching.
    for (b2Body* part : {g->leftArm(), g->rightArm(), g->head(), g->leftLeg(), g->rightLeg()})
        g->setJointLengthAndFrequencyAndDampingForBodyPart(jointLengthForRandom(Random::next32()), kJointHz, 0, part);
    if (HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic()) statistic->addMoneyWithLevelAtPosition(0.05f, 1, g->body() ? g->body()->GetPosition() : b2Vec2_zero);
    // A step of 0.01 s costs 0.42 health; the first update, with dt 0, costs none.
    if (g->applyDamageFromElementCategory(dt * kDamagePerSecond, "")) HXPostMissionMessage("Execution");
}

void HXGrumboActionConvulsions::stopConvulsions() {
    NewGrumbo* g = grumbo();
    // Dropped before the check below, so the flags go even when the doll no longer exists.
    flagsHandler_.removeAllFlags();
    if (!g || !convulsing_) return;
    convulsing_ = false;
    if (HXGrumboSpeech* speech = g->speech()) speech->stop();
    for (b2Body* part : {g->leftLeg(), g->rightLeg(), g->leftArm(), g->rightArm(), g->head()})
        g->setJointLengthAndFrequencyAndDampingForBodyPart(-1, -1, -1, part);
    if (!g->isKnockedOut()) {
        if (HXGrumboSpeech* speech = g->speech()) speech->stop();
        if (HXGrumboFace* face = g->face()) face->forcedStopTalking();
    }
}

void HXGrumboActionConvulsions::suicide() {
    // Has to come before the base call, which sets ended_; a repeated suicide then leaves the
    // joints alone.
    if (!ended_) stopConvulsions();
    HXGrumboAction::suicide();
}
