// The character's shadow on the floor: stays on the floor line under the trunk, widens
// when the trunk tilts and fades as the doll rises. It puts itself on the game layer
// (z 200) when the game layer exists.
#pragma once

#include <box2d/box2d.h>

#include "engine/QKNode.h"

class QKSprite;

class HXShadow : public QKNode {
public:
    static constexpr const char* kShadowFrame = "Shadow.png";
    static constexpr int kLayerZ = 200;

    static Ptr<HXShadow> node();
    HXShadow() = default;
    ~HXShadow() override = default;
    bool init();
    // The trunk's position (metres) and angle (radians).
    void updateWithBodyPosAngle(const b2Vec2& position, float angle);
    void setShadowVisibleWithAnimating(bool visible, bool animated);
    bool shadowIsInvisible() const { return shadowIsInvisible_; }
    QKSprite* sprite() const { return sprite_.get(); }

private:
    Ptr<QKSprite> sprite_;
    bool shadowIsInvisible_ = false;
};
