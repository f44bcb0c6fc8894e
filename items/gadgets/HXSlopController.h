// The slop: a particle stream controller whose stream is HXSlopSystem. It counts the slop
// that reaches the doll: at 10 the doll frowns (mood 1); at 500 it throws up, the count
// starts again and "pouredSlop" grows by 125. Going away, it stops the throwing up and
// clears the lumps off the field. Dump section "household".
#pragma once

#include "items/framework/HXParticleSystemController.h"
#include "items/gadgets/HXSlopSystemDelegate.h"

class HXSlopController : public HXParticleSystemController, public HXSlopSystemDelegate {
public:
    static constexpr int kFrownCount = 10, kVomitCount = 500;
    static constexpr int kPouredCount = 125;
    static constexpr const char* kPouredCounter = "pouredSlop";

    ~HXSlopController() override;
    bool initWithDictionary(const Dictionary* dict) override;
    void increaseSlopCount() override;
    int slopCount() const { return slopCount_; }
    unsigned vomits() const { return vomits_; }
    std::string className() const override { return "HXSlopController"; }

private:
    int slopCount_ = 0;
    unsigned vomits_ = 0;
};
