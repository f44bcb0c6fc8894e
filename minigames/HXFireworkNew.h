// One rocket of the fireworks game: its picture (one of ten), its burst and its trail.
// Fired from below the screen it flies a curve under a steady pull down, turned along
// its way; falling back below the screen unburst it is a miss. It is pooled and fired
// again.
#pragma once

#include "engine/QKNode.h"
#include "platform/Geometry.h"

class HXFireworkDestroyNewDelegate;
class QKParticleSystem;
class QKSprite;

class HXFireworkNew : public QKNode {
public:
    static Ptr<HXFireworkNew> fireworkWithPositionWithSpeedAndExplosionNumber(Point position, Point speed, int n);
    ~HXFireworkNew() override;
    bool initWithPositionWithSpeedAndExplosionNumber(Point position, Point speed, int n);

    void fire();
    void update(float dt) override;
    void explodeFirework();
    void destroyFirework();
    void removeFirework(float dt = 0);
    // The picture's rotation (degrees clockwise from straight up) for a flight direction.
    static float rotationFor(Point speed);

    QKSprite* fireworkSprite() const { return fireworkSprite_.get(); }
    QKParticleSystem* fireworkParticles() const { return fireworkParticles_.get(); }
    QKParticleSystem* fireworkTail() const { return fireworkTail_.get(); }
    void setDelegate(HXFireworkDestroyNewDelegate* d) { delegate_ = d; }
    Point currentSpeed() const { return currentSpeed_; }
    void setCurrentSpeed(Point v) { currentSpeed_ = v; }
    Point currentPosition() const { return currentPosition_; }
    void setCurrentPosition(Point p) { currentPosition_ = p; }
    bool isExploded() const { return isExploded_; }
    void setIsExploded(bool on) { isExploded_ = on; }
    bool isDestroyed() const { return isDestroyed_; }
    void setIsDestroyed(bool on) { isDestroyed_ = on; }
    int explosionNumber() const { return explosionNumber_; }

    std::string className() const override { return "HXFireworkNew"; }

private:
    Ptr<QKSprite> fireworkSprite_;
    Ptr<QKParticleSystem> fireworkParticles_;
    Ptr<QKParticleSystem> fireworkTail_;
    HXFireworkDestroyNewDelegate* delegate_ = nullptr;  // the controller, which clears it when it goes
    Point currentSpeed_;
    Point currentPosition_;
    bool isExploded_ = false;
    bool isDestroyed_ = false;
    int explosionNumber_ = 0;
};
