// A simple object built of parts ("BreakParts": child sprites with fixtures of their own on
// the one body); every "BreakUpHitCount" counted character hits the next part comes off
// and falls as a free object of its own (the part's dictionary is its item definition,
// emitted with "PartsEmissionParams"), in the order of the list. "EmittedOnBreakObjects"
// emits at every part break; the last part raises the "StatisticsKey" counter. A count of
// 0 never breaks a part.
//
// Part keys: "ShiftX", "ShiftY" (metres, from the object sprite's anchor), "zOrder",
// "SpriteFrameName", and the fixture keys of a simple object.
#pragma once

#include <memory>
#include <vector>

#include "items/framework/FixtureData.h"
#include "items/framework/HXSimpleObject.h"

class HXBreakUpObject : public HXSimpleObject {
public:
    ~HXBreakUpObject() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void setObjectDefinitionName(const std::string& name) override;
    void hitGrumbo(NewGrumbo* grumbo) override;
    void update(float dt) override;
    virtual void breakPart(unsigned part);

    unsigned breakUpHitCount() const { return breakUpHitCount_; }
    unsigned currentPart() const { return currentPart_; }
    unsigned hitCounts() const { return hitCounts_; }
    size_t partsCount() const { return partsEmissionComponents_.size(); }
    // Fixtures of the body that belong to the part.
    size_t fixturesOfPart(unsigned part) const;

    std::string className() const override { return "HXBreakUpObject"; }

private:
    Ptr<HXEmissionComponent> emittedOnBreakObjectsComponent_;
    unsigned breakUpHitCount_ = 0;
    unsigned currentPart_ = 0;
    std::vector<Ptr<HXEmissionComponent>> partsEmissionComponents_;
    std::vector<std::unique_ptr<FixtureData>> partRecords_;
    unsigned hitCounts_ = 0;
    bool isBreakingUp_ = false;
};
