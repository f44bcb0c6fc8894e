// A piece of the jointed Uncle Sam (an arm or a leg; the head is its subclass): a simple
// object named by its definition's "key". It ignores the ground while the figure is held
// (shouldCollide NO), and strikes the doll when it hits it faster than 45 m/s: sparks from
// "UncleSam.plist", 6.7 damage of the category "Objects", 0.32 money.
#pragma once

#include <string>

#include "items/framework/HXSimpleObject.h"

class HXINDUncleSamPART : public HXSimpleObject {
public:
    static constexpr float kStrikeSpeed = 45.0f;
    static constexpr float kStrikeDamage = 6.7f;
    static constexpr float kStrikeMoney = 0.32f;

    ~HXINDUncleSamPART() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void groundWasHit() override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void handleBeginContact(b2Contact* contact) override;

    const std::string& partName() const { return partName_; }
    bool shouldCollide() const { return shouldCollide_; }
    void setShouldCollide(bool on) { shouldCollide_ = on; }
    unsigned strikes() const { return strikes_; }
    std::string className() const override { return "HXINDUncleSamPART"; }

private:
    std::string partName_;
    bool shouldCollide_ = true;
    unsigned strikes_ = 0;
};

