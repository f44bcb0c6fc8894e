// A simple rope of sprites: points joined by sticks, integrated with plain Verlet steps
// in node points, one sprite per stick from a sprite batch node laid along its stick.
// The chain is built shorter than the distance of its ends by the anti-sag factor, so
// that it is stretched once its ends are held apart. The owner calls update and then
// updateSprites once a frame; the rope schedules nothing itself.
#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "engine/QKSprite.h"
#include "engine/QKSpriteBatchNode.h"
#include "items/framework/TethixStick.h"

class TethixRope : public Object {
public:
    TethixRope();
    ~TethixRope() override;

    // Between two bodies (their positions × HXPTMRatio); the bodies outlive the rope.
    bool initBody2SpriteSheet(b2Body* a, b2Body* b, QKSpriteBatchNode* sheet);
    bool initWithPointsPointBSpriteSheet(Point a, Point b, QKSpriteBatchNode* sheet);
    // With a segment factor of trunc(HXPTMRatio × 0.5) points, anti-sag 0.5 and sprites one segment long.
    virtual void createRopePointB(Point a, Point b);
    // At least 2 points, whatever the distance (fewer are logged).
    void createRopePointBSegmentFactorAntisagHackFixedSpriteWidth(Point a, Point b, int segmentFactor, float antisag,
                                                                  bool fixedSpriteWidth);
    void resetWithPointsPointB(Point a, Point b);
    void reset();
    void updateWithPointsPointBDt(Point a, Point b, float dt);
    void update(float dt);
    void updateSprites();
    void setColorAndScaleXAndScaleY(qkColor3B color, float scaleX, float scaleY);
    void removeSprites();

    int numPoints() const { return numPoints_; }
    const std::vector<Ptr<TethixPoint>>& points() const { return points_; }
    const std::vector<Ptr<TethixStick>>& sticks() const { return sticks_; }
    const std::vector<Ptr<QKSprite>>& sprites() const { return sprites_; }
    float antiSagFactor() const { return antiSag_; }

private:
    Point bodyPosition(b2Body* body) const;
    void layOut(Point a, Point b);
    void placeSprite(QKSprite* sprite, const TethixStick* stick) const;

    int numPoints_ = 0;
    std::vector<Ptr<TethixPoint>> points_;
    std::vector<Ptr<TethixStick>> sticks_;
    std::vector<Ptr<QKSprite>> sprites_;
    WeakPtr<QKSpriteBatchNode> sheet_;
    float antiSag_ = 0;
    b2Body* bodyA_ = nullptr;
    b2Body* bodyB_ = nullptr;
};
