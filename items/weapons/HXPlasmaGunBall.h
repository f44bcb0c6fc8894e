// The plasma shot's burst where it lands: a ball that swells and fades and a turning
// aura around it; both remove themselves.
#pragma once

#include "engine/QKSprite.h"
#include "platform/Object.h"

class HXPlasmaGunBall : public Object {
public:
    static constexpr int kZ = 91;
    bool initWithPosition(Point position);
    void startAnimation();
    QKSprite* ball() const { return ball_.get(); }
    QKSprite* aura() const { return aura_.get(); }

private:
    Ptr<QKSprite> ball_, aura_;
};
