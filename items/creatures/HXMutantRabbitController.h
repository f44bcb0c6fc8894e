// The mutant rabbit item: thrown along a preview (the trajectory controller's keys); it keeps
// the list of the doll's parts a rabbit bites, so that each part has one rabbit at a time.
#pragma once

#include <string>
#include <vector>

#include "items/creatures/HXMutantRabbitDelegate.h"
#include "items/framework/HXTrajectoryObjectController.h"

class HXMutantRabbitController : public HXTrajectoryObjectController, public HXMutantRabbitDelegate {
public:
    bool initWithDictionary(const Dictionary* dict) override;
    Ptr<HXGameObject> createObjectAtPosAngleWithVelocity(Point pos, float angle, Point velocity) override;

    void biteGrumboPart(const std::string& name) override;
    bool canBiteGrumboPart(const std::string& name) override;
    void removeRabbitFromPart(const std::string& name) override;
    void removeAllBitedParts() override { bitedParts_.clear(); }

    const std::vector<std::string>& bitedParts() const { return bitedParts_; }
    std::string className() const override { return "HXMutantRabbitController"; }

private:
    std::vector<std::string> bitedParts_;
};
