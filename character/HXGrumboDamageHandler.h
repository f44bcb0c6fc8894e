// The character's wounds: burn marks left by flames and hot liquids, and cut wounds left
// by saws, chainsaws and claws (a light one below 150 damage, a heavy one along the cut's
// normal from 150). Marks are limited per part and fade after a while. The character owns
// one (`grumboDamageHandler()`).
#pragma once

#include <box2d/box2d.h>

#include <array>
#include <string>

#include "platform/Geometry.h"
#include "platform/Object.h"

class NewGrumbo;
class QKSprite;

class HXGrumboDamageHandler : public Object {
public:
    // Burn marks: up to three a part (tags 50..52 on the part sprite, under the plasma
    // glow), each fading out 15 s after it was made; a fourth takes the oldest's place.
    static constexpr int kBurnFirstTag = 50;
    static constexpr int kBurnMarksPerPart = 3;
    static constexpr int kBurnZ = 296;
    static constexpr float kBurnLifeTime = 15.0f;
    static constexpr const char* kBurnMarkFrame = "GrumboBurnMark.png";  // a frame of the doll's sheet

    // The character is not owned (it owns the handler).
    bool initWithGrumbo(NewGrumbo* grumbo);

    // A burn mark at a random place of the part, at a random angle.
    void applyBurnDamageToGrumboPart(b2Body* part);
    // A burn mark at the offset from the part's centre (points), turned by the angle (degrees).
    void applyBurnDamageToGrumboPartWithPositionWithAngle(b2Body* part, Point position, float angle);
    // Cut wounds: a light one below this damage, a heavy one, turned along the normal, from it.
    static constexpr float kHeavyCutWoundDamage = 150.0f;
    // At most four cut wounds a part (tags 660 to 663 on the part's sprite); each fades after 15 s.
    static constexpr int kCutWoundFirstTag = 660, kCutWoundLastTag = 663, kCutWoundZ = 205;
    static constexpr const char* kLightCutWoundFrame = "Grumbo_CutWound_Light.png";
    static constexpr const char* kHeavyCutWoundFrame = "Grumbo_CutWound_Heavy.png";
    // A cut wound at the point (metres) along the normal; none on a frozen part.
    void applyCutWoundToGrumboPartWithPositionWithNormalWithDamage(b2Body* part, b2Vec2 position, b2Vec2 normal,
                                                                  float damage);
    // Removes the wounds of one part, or of every part.
    void removeDamagesFromGrumboPart(b2Body* part);
    void removeAllGrumboDamages();

    // The burn marks on the part now.
    int burnMarkCount(b2Body* part) const;

    std::string className() const override { return "HXGrumboDamageHandler"; }

private:
    // The point of a part sprite's own space at the offset (points, in the sprite's axes)
    // from the part's centre, where its body stands.
    static Point partSpritePointForOffset(QKSprite* sprite, Point offset);
    // The point, moved towards the middle of the part's round picture as far as a mark of
    // the radius (points) needs to lie wholly on it.
    static Point keepOnPartOutline(QKSprite* sprite, Point at, float radius);

    NewGrumbo* grumbo_ = nullptr;
    std::array<int, 6> nextBurnMark_{};  // per part index: the tag slot the next mark takes
    unsigned cutWoundSerial_ = 0;        // which cut wound gives way next when a part has four
};
