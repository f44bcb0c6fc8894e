// A popped piece of popcorn thrown out of a bursting popcorn box: an ordinary item whose
// picture and round body are scaled by one factor drawn between 0.8 and 1.25.
#pragma once

#include "items/framework/HXSimpleObject.h"

class HXPopcorn : public HXSimpleObject {
public:
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    std::string className() const override { return "HXPopcorn"; }
    float sizeFactor() const { return sizeFactor_; }

private:
    float sizeFactor_ = 1;
};
