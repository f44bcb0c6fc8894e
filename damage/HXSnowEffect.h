// Snow and other particles stuck to one part of the character: a holder on the part's
// main sprite. It counts what is stuck; items add to it and hits knock it off.
#pragma once

#include <string>

#include "platform/Object.h"

class QKNode;

class HXSnowEffect : public Object {
public:
    bool initWithBaseNodeRadius(QKNode* baseNode, float radius);
    void update(float dt) {}
    void addParticles(int count) { particles_ += count > 0 ? count : 0; }
    // Knocks off about half of what is stuck (everything when one is left).
    void removeRandomParticlesAnimated(bool animated) { particles_ -= (particles_ + 1) / 2; }
    void removeAllParticlesAnimated(bool animated) { particles_ = 0; }
    void meltAll() { particles_ = 0; }
    int getOnGrumboParticles() const { return particles_; }
    void renewParticles() {}
    float radius() const { return radius_; }

private:
    QKNode* baseNode_ = nullptr;  // the part sprite, which owns nothing of this
    float radius_ = 0;
    int particles_ = 0;
};
