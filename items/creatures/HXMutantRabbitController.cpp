/*
 * Hands each rabbit it creates this controller as its delegate, so they share one list of bitten
 * part names. A name in the list means the part is taken: biteGrumboPart enters it once,
 * removeRabbitFromPart frees it, and initialising empties the list.
 */
#include "items/creatures/HXMutantRabbitController.h"

#include <algorithm>

#include "items/creatures/HXMutantRabbit.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXMutantRabbitController, HXGameItemController);

bool HXMutantRabbitController::initWithDictionary(const Dictionary* dict) {
    bitedParts_.clear();
    HXMutantRabbit::publishDumpSection();
    return HXTrajectoryObjectController::initWithDictionary(dict);
}

Ptr<HXGameObject> HXMutantRabbitController::createObjectAtPosAngleWithVelocity(Point pos, float angle, Point velocity) {
    Ptr<HXGameObject> object = HXTrajectoryObjectController::createObjectAtPosAngleWithVelocity(pos, angle, velocity);
    // The cast skips a null or differently typed object, which still goes back as the base class
    // made it.
    if (auto* rabbit = dynamic_cast<HXMutantRabbit*>(object.get())) rabbit->setDelegate(this);
    return object;
}

bool HXMutantRabbitController::canBiteGrumboPart(const std::string& name) {
    return std::find(bitedParts_.begin(), bitedParts_.end(), name) == bitedParts_.end();
}

void HXMutantRabbitController::biteGrumboPart(const std::string& name) {
    if (canBiteGrumboPart(name)) bitedParts_.push_back(name);
}

void HXMutantRabbitController::removeRabbitFromPart(const std::string& name) {
    bitedParts_.erase(std::remove(bitedParts_.begin(), bitedParts_.end(), name), bitedParts_.end());
}
