// A beam of the orbital strike: a node standing 2 m above the top of the world with a
// column that hangs from it through the world's full height (its image repeats), an
// impact flash at its foot (one of three frames, a new one every frame once started) and a
// burn at the foot. The node's opacity is its column's and its flash's.
#pragma once

#include <string>
#include <vector>

#include "engine/QKParticleSystem.h"
#include "engine/QKProtocols.h"
#include "engine/QKSprite.h"

class HXStrikeBeam : public QKNode, public QKRGBAProtocol {
public:
    ~HXStrikeBeam() override;
    virtual bool initWithBeamSpriteFrameNameBeamSystemName(const std::string& image, const std::string& system);
    std::string className() const override { return "HXStrikeBeam"; }
    // The flash frames of the class (three).
    virtual const std::vector<std::string>& flashFrames() const;
    virtual void startMuzzleFlash();
    virtual void prepareToRemove();
    void update(float dt) override;

    void setColor(qkColor3B c) override { color_ = c; }
    qkColor3B color() const override { return color_; }
    uint8_t opacity() const override { return opacity_; }
    void setOpacity(uint8_t o) override;

    QKSprite* beamSprite() const { return beamSprite_.get(); }
    QKSprite* muzzleSprite() const { return muzzleSprite_.get(); }
    QKParticleSystem* burnSystem() const { return system_.get(); }
    bool flashing() const { return flashing_; }

protected:
    void makeMuzzleSprite();
    Ptr<QKSprite> beamSprite_;
    Ptr<QKSprite> muzzleSprite_;
    Ptr<QKParticleSystem> system_;
    qkColor3B color_{255, 255, 255};
    uint8_t opacity_ = 255;
    bool flashing_ = false;
};
