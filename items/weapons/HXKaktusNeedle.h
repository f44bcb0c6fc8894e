// A cactus needle with one or two little twigs ("Cactus_banch.png"), made from the
// definition "Needle" where the cactus struck; connectToGrumboPart welds it rigidly into
// that part of the main character, pointing into it (on the head it sits on the head's
// circle, in the direction it came from).
#pragma once

#include "items/framework/HXSimpleObject.h"

class HXKaktusNeedle : public HXSimpleObject {
public:
    static constexpr const char* kTwigFrame = "Cactus_banch.png";
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    // The part index: 0 body, 1 head, 2 right arm, 3 left arm, 4 right leg, 5 left leg.
    // False (logged) without a character, part or body of its own.
    bool connectToGrumboPart(int index);
    unsigned twigCount() const { return twigCount_; }
    std::string className() const override { return "HXKaktusNeedle"; }

private:
    unsigned twigCount_ = 0;
};
