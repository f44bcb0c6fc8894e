// A boulder of the gravity field: a tinted rock 0.8 to 1.1 times its picture (its circles
// scaled in place, the mass kept), that drops into place from three times its size. Its
// first hit on the doll during a field stops it colliding with the other boulders until
// the field ends; the field then kicks it around the doll at most every 0.3 s.
#pragma once

#include "items/framework/HXSimpleObject.h"

class HXBoulder : public HXSimpleObject {
public:
    static constexpr int kKind = 84;
    static constexpr float kChangeGate = 0.3f;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    std::string className() const override { return "HXBoulder"; }
    void playKickSound();
    void resetBodyContact(bool on);
    void resetState() { avaliableContact_ = true; }
    void grumboWasHit() override;
    void update(float dt) override;

    bool contactReseted() const { return contactReseted_; }
    void setContactReseted(bool v) { contactReseted_ = v; }
    bool avaliableChangeDirection() const { return avaliableChangeDirection_; }
    void setAvaliableChangeDirection(bool v) { avaliableChangeDirection_ = v; }
    bool avaliableContact() const { return avaliableContact_; }
    float changeTime() const { return changeTime_; }
    float sizeFactor() const { return sizeFactor_; }
    unsigned kicks() const { return kicks_; }

private:
    float changeTime_ = 0;
    bool avaliableContact_ = true;
    bool contactReseted_ = true;
    bool avaliableChangeDirection_ = true;
    float sizeFactor_ = 1;
    unsigned kicks_ = 0;
};
