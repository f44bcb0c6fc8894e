/*
 * Adds calming the doll to the stream's field reset: the base resets first, then the throwing up
 * stops, then the crying.
 */
#include "items/gadgets/HXRoackKillerController.h"

#include "character/HXGrumboFace.h"
#include "character/NewGrumbo.h"
#include "core/HXGlobalStatistic.h"
#include "items/framework/StreamControllerSupport.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXRoackKillerController, HXGameItemController);

// Going away, the base stops the throwing up already.
void HXRoackKillerController::gameDidResetObjects() {
    HXParticleSystemController::gameDidResetObjects();
    stopGrumboVomiting();
    // Without a statistic, a doll or a face only the crying step is skipped.
    NewGrumbo* grumbo = HXGlobalStatistic::sharedStatistic() ? HXGlobalStatistic::sharedStatistic()->grumbo() : nullptr;
    if (HXGrumboFace* face = grumbo ? grumbo->face() : nullptr) face->stopCrying();
}
