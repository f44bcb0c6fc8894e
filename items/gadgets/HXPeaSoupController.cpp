/*
 * Runs the flight that follows a meal of peas as a chain of scheduled selectors. increasePeaCount,
 * called by the particle system, reaches the threshold and starts changeDirectionOfGrumbo on a
 * repeating timer; each run of that starts createNewPea and a delayed stopCreatingPeas. The last
 * run cancels both timers, clears the flying state and leaves setHappyMoodForGrumbo to restore the
 * face. The doll is looked up afresh at each step, so each step copes with its absence.
 */
#include "items/gadgets/HXPeaSoupController.h"

#include <cmath>

#include "character/HXFlagsHandler.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "engine/NSObjectScheduling.h"
#include "items/gadgets/HXHouseholdDump.h"
#include "items/gadgets/HXPea.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXPeaSoupController, HXGameItemController);

NewGrumbo* HXPeaSoupController::grumbo() {
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    return registry ? registry->getMainCharacter() : nullptr;
}

bool HXPeaSoupController::initWithDictionary(const Dictionary* dict) {
    if (!HXParticleSystemController::initWithDictionary(dict)) return false;
    HXPublishHouseholdSection();
    peaCount_ = 0;
    fartCount_ = 0;
    return true;
}

HXPeaSoupController::~HXPeaSoupController() {
    if (NewGrumbo* g = grumbo()) {
        g->setIsFartFlying(false);
        if (HXGrumboFace* face = g->face()) face->setMood(3);
    }
}

void HXPeaSoupController::increasePeaCount() {
    // Without a doll the count is not reset, so the next pea past the threshold tries again.
    if (++peaCount_ < kPeasForFlight) return;
    NewGrumbo* g = grumbo();
    if (!g) return;
    g->setIsFartFlying(true);
    peaCount_ = 0;
    ++flights_;
    if (HXGrumboFace* face = g->face()) face->setMood(4);
    if (HXGrumboSpeech* speech = g->speech()) speech->playGrumboSound(kGiggle);
    scheduleInterval(schedule_selector(HXPeaSoupController::changeDirectionOfGrumbo), kFartInterval);
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->increaseStatisticsForKeyByValue(kDrunkCounter, kDrunkCount);
}

void HXPeaSoupController::changeDirectionOfGrumbo(float) {
    Ptr<HXPeaSoupController> keep(this);
    NewGrumbo* g = grumbo();
    ++fartCount_;
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->addMoneyWithLevel(kBucksPerFart, 0);
    // At 0.05 s a pea, the 0.7 s before the stop gives about fourteen, and the stop comes well
    // before the next run at 1.5 s.
    scheduleInterval(schedule_selector(HXPeaSoupController::createNewPea), kPeaInterval);
    runSelectorAfterDelay(this, callfunc_selector(HXPeaSoupController::stopCreatingPeas), kPeasTime);
    // Set on the first run only and removed by the closing branch, even if that is the same run
    // because the doll is knocked out.
    if (fartCount_ == 1) {
        flagsHandler()->addFlagForKey("DisableAdditionGravity");
        flagsHandler()->addFlagForKey("DisableLegsReturnTorque");
    }
    // The fifteenth run only closes the flight, so fourteen runs thrust; this test also guards the
    // uses of g below.
    if (fartCount_ >= kFartsPerFlight || !g || g->isKnockedOut()) {
        unschedule(schedule_selector(HXPeaSoupController::changeDirectionOfGrumbo));
        unschedule(schedule_selector(HXPeaSoupController::createNewPea));
        if (g) g->setIsFartFlying(false);
        scheduleInterval(schedule_selector(HXPeaSoupController::setHappyMoodForGrumbo), kHappyDelay);
        flagsHandler()->removeFlagForKey("DisableAdditionGravity");
        flagsHandler()->removeFlagForKey("DisableLegsReturnTorque");
        fartCount_ = 0;
        return;
    }
    g->grumboWillFart();
    if (b2Body* trunk = g->body()) {
        const float a = trunk->GetAngle();
        const b2Vec2 up(-std::sin(a), std::cos(a));
        // The point lies on the line of the impulse through the centre of mass, so the thrust adds
        // no spin. An upright trunk (angle 0) is pushed along (0, 1).
        trunk->ApplyLinearImpulse(kThrust * up, trunk->GetWorldCenter() + up, true);
    }
}

void HXPeaSoupController::createNewPea(float) {
    NewGrumbo* g = grumbo();
    b2Body* trunk = g ? g->body() : nullptr;
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    if (!trunk || !registry) return;
    const float a = trunk->GetAngle();
    const b2Vec2 down(std::sin(a), -std::cos(a));
    auto pea = make<HXPea>();
    if (!pea->initWithPosition(trunk->GetPosition() + kPeaDrop * down)) return;
    // A pea starts active by default; it must be inactive here, or it would collide with the doll
    // it leaves.
    pea->setIsActive(false);
    registry->addNewObject(pea.get());
    if (b2Body* body = pea->objBody()) body->ApplyLinearImpulse(kPeaImpulse * down, body->GetPosition(), true);
    ++peasMade_;
}

void HXPeaSoupController::stopCreatingPeas() { unschedule(schedule_selector(HXPeaSoupController::createNewPea)); }

void HXPeaSoupController::setHappyMoodForGrumbo(float) {
    // The timer repeats, so it cancels itself to run once.
    unschedule(schedule_selector(HXPeaSoupController::setHappyMoodForGrumbo));
    if (NewGrumbo* g = grumbo())
        if (HXGrumboFace* face = g->face()) face->setMood(3);
}
