// The big banana bomb: a banana bomb in sunglasses ("banana_glasses.png") with a cigar
// ("banana_cigar.png"). Its fuse hisses ("fire_loop.wav", paused while it draws on the
// cigar); the cigar takes three puffs of 2 s, each blowing two or three smoke puffs of its
// "SmokeArray" frames, and when the third is over the bomb explodes (6 s after it was made,
// unless set off earlier), scattering its small banana bombs (its definition's emission).
#pragma once

#include "items/weapons/HXBananaBombSmall.h"

class HXBananaBomb : public HXBananaBombSmall {
public:
    static constexpr float kCigarAngle = -30.0f;  // degrees
    static constexpr unsigned kPuffs = 3;
    static constexpr float kPuffCycle = 2.0f;     // seconds
    static constexpr float kExhaleGap = 0.7f;
    static constexpr float kPuffLife = 4.0f;

    ~HXBananaBomb() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void update(float dt) override;
    void smokeController();
    void exhaleSmoke(const std::string& frame);

    QKSprite* cigara() const { return cigara_.get(); }
    QKSprite* glasses() const { return glasses_.get(); }
    const std::vector<std::string>& smokeArray() const { return smokeArray_; }
    // Puffs blown so far and puff cycles started (for the dump and tests).
    unsigned puffsBlown() const { return puffsBlown_; }
    unsigned cyclesStarted() const { return cyclesStarted_; }
    float lifeTime() const { return lifeTime_; }

private:
    Ptr<QKSprite> cigara_, glasses_;
    std::vector<std::string> smokeArray_;
    unsigned puffsBlown_ = 0, cyclesStarted_ = 0;
    float lifeTime_ = 0;
};
