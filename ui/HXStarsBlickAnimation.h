// Twinkling stars over a node: at each point a star shows up after a random delay, grows,
// spins half a turn and shrinks away; the next round starts when the last star of this
// round begins to show, until stopAllActions. The pending round holds the object, so an
// owner calls stopAllActions before it lets go.
//
//   auto stars = HXStarsBlickAnimation::animationWithParentNodePositionsArray(button, points);
//   ...
//   stars->stopAllActions();
#pragma once

#include <string>
#include <vector>

#include "engine/cppArray.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

class QKNode;
class QKSprite;

class HXStarsBlickAnimation : public Object {
public:
    static constexpr int kStarZ = 11;
    static constexpr float kShowTime = 0.25f;  // fade in and grow; as long again to shrink

    // Points are for scale 1 (they are multiplied by the content scale factor).
    static Ptr<HXStarsBlickAnimation> animationWithParentNodePositionsArray(QKNode* parent,
                                                                           const cppArray<Point>& positions);
    bool initWithParentNodePositionsArray(QKNode* parent, const cppArray<Point>& positions);

    // One round: a star for every point, and the next round after the longest delay.
    void runStarsAnimation();
    void setMinStarDelay(float d) { minStarDelay_ = d; }
    void setMaxStarDelay(float d) { maxStarDelay_ = d; }
    float minStarDelay() const { return minStarDelay_; }
    float maxStarDelay() const { return maxStarDelay_; }
    void setStarImageName(const std::string& name) { starImageName_ = name; }
    const std::string& starImageName() const { return starImageName_; }

    void removeStar(QKSprite* star);
    void removeAllStars();
    // Every star off, and no further round.
    void stopAllActions();

    const std::vector<Ptr<QKSprite>>& starSprites() const { return starSprites_; }
    // How many rounds have started (tests).
    unsigned roundsStarted() const { return roundsStarted_; }

    std::string className() const override { return "HXStarsBlickAnimation"; }

private:
    void removeStarObject(Object* star);
    void nextRound();

    cppArray<Point> positions_;
    WeakPtr<QKNode> parentNode_;
    float minStarDelay_ = 1.0f;
    float maxStarDelay_ = 5.0f;
    std::string starImageName_ = "StarShine.png";
    std::vector<Ptr<QKSprite>> starSprites_;
    unsigned roundsStarted_ = 0;
};
