// The vise's crank: a base ("Vise2.png") rising from the bottom edge with the turning handle
// ("Vise1.png") on it. A crank a previous vise left on the game layer (tag 321) is taken over
// as it stands, so choosing the vise again keeps one crank on screen.
#pragma once

#include "engine/QKSprite.h"
#include "platform/Object.h"

class HXViseHandler : public Object {
public:
    static constexpr int kHolderTag = 321;
    static constexpr int kHolderZ = 10200;

    bool init();
    // Slides the crank below the bottom edge and lets it go from the layer.
    void runHideAction();

    QKSprite* rotator() const { return rotator_.get(); }
    void setRotator(QKSprite* s) { rotator_ = s; }
    QKSprite* holder() const { return holder_.get(); }
    // The handle's centre on the game layer (points).
    Point rotatorWorldPosition() const;

private:
    Ptr<QKSprite> rotator_;
    Ptr<QKSprite> holder_;
};
