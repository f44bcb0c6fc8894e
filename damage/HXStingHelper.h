// Short-lived marks: wasp stings on the character's parts, and sniper bullet holes in the
// parts and in the background. Marks are HXTimeSprites; a new one close to a visible one
// of the same parent stays hidden (stings) or is not placed (holes). Every 0.5 s each mark
// ages by 0.5 s; past its life it fades out (0.5 s), and past one more second it is
// removed. The character's spot reset removes them all (removeStings).
//
// Positions: a sting is given in the part sprite's own coordinates, a hole in world
// points. A body that is not a character part (no user data or no sprite) gets nothing.
#pragma once

#include <vector>

#include "damage/HXTimeSprite.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

class b2Body;
class QKNode;
class QKScheduler;

class HXStingHelper : public Object {
public:
    static constexpr float kTick = 0.5f;                 // seconds between two ageing steps
    static constexpr float kFadeTime = 0.5f;             // fade of an aged mark
    static constexpr float kRemoveLifeTime = -1.0f;      // removed below this life
    static constexpr float kStingSpacing = 0.5f;         // metres between two visible stings
    static constexpr float kHoleSpacing = 0.33f;         // metres between two holes
    static constexpr int kStingZ = 1;
    static constexpr int kPartHoleZ = 490;
    static constexpr int kGroundHoleZ = 11;

    static HXStingHelper* sharedHelper();
    // Drops the singleton and every mark (tests, cache purges).
    static void purgeSharedHelper();

    HXStingHelper();
    ~HXStingHelper() override;

    // A sting ("Bite1.png".."Bite4.png") on the part's sprite at the point (sprite space).
    Ptr<HXTimeSprite> placeStingOnBodyInPosition(b2Body* body, Point position);
    // A hole ("Bull1.png".."Bull3.png") in the part's sprite at the world point; null when
    // too near another hole or too near the edge of the part.
    Ptr<HXTimeSprite> placeHoleOnBodyInPosition(b2Body* body, Point pointsPos);
    // A hole in the background at the world point; on a background that takes no holes a
    // puff ("BarrettBullet.png") that is gone in 0.2 s; null when too near another hole
    // or when there is no background.
    Ptr<HXTimeSprite> placeHoleOnGroundInPosition(Point pointsPos);

    // YES when no visible mark of the kind on the node lies nearer than the spacing.
    bool checkNearStingWithPositionForSprite(Point position, QKNode* sprite) const;
    bool checkNearHoleWithPositionForSprite(Point position, QKNode* sprite) const;

    // The ageing tick (scheduled every 0.5 s).
    void updateSprites(float dt);
    // Removes every sting and hole.
    void removeStings();

    const std::vector<Ptr<HXTimeSprite>>& stings() const { return stings_; }
    const std::vector<Ptr<HXTimeSprite>>& holes() const { return hole_; }
    size_t stingsCount() const { return stings_.size(); }

    std::string className() const override { return "HXStingHelper"; }

private:
    // Schedules the tick on the world's scheduler (again when that scheduler was replaced).
    void ensureScheduled();
    WeakPtr<QKScheduler> scheduledOn_;
    std::vector<Ptr<HXTimeSprite>> stings_;
    std::vector<Ptr<HXTimeSprite>> hole_;
};
