// An unpopped seed thrown out of a bursting popcorn box: a small explosive that pops on its
// own with one of the box's pop sounds. "ExplosionDelayVar" (s, default −1), when above 0,
// spreads the fuse of its definition by up to that much either way.
#pragma once

#include "items/framework/HXExplosiveObject.h"

class HXPopcornSeed : public HXExplosiveObject {
public:
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    std::string className() const override { return "HXPopcornSeed"; }
    float explosionDelayVar() const { return explosionDelayVar_; }
    // The fuse drawn at creation (s); the definition's when it is not spread.
    float fuse() const { return fuse_; }

private:
    float explosionDelayVar_ = -1;
    float fuse_ = -1;
};
