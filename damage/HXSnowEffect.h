// Pieces stuck to one part of the character (shampoo foam; snow in HXOldSnowEffect):
// sprites on a fixed set of places around the part, added one at a time on a free place
// picked at random, shaken off (they fall from the part to the ground) or melted away.
// Every part carries one of each; the character updates them every frame.
#pragma once

#include <string>
#include <vector>

#include "damage/HXPlace.h"
#include "damage/QKFallSprite.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

class NewGrumbo;
class QKNode;

class HXSnowEffectDelegate {
public:
    virtual ~HXSnowEffectDelegate() = default;
    virtual void coveringGrumboWithSnow() = 0;
};

class HXSnowEffect : public Object {
public:
    static constexpr int kPieceZ = 700;
    static constexpr float kFallOffY = 50;  // points: below this a falling piece is gone

    ~HXSnowEffect() override;

    bool initWithBaseNodeAndPlaces(QKNode* baseNode, std::vector<Ptr<HXPlace>> places);
    bool initWithBaseNodeRadius(QKNode* baseNode, float radius) {
        return initWithBaseNodeRadiusAndSpecialPlacesFile(baseNode, radius, "");
    }
    virtual bool initWithBaseNodeRadiusAndSpecialPlacesFile(QKNode* baseNode, float radius, const std::string& file);
    virtual bool initWithBaseNodeRadiusDensityAndSpecialPlacesFile(QKNode* baseNode, float radius, float density,
                                                                    const std::string& file);

    // One piece on a free place (nothing when none is free); a flying piece starts from
    // the point of the emitter's space taken through the emitter's node-to-world transform.
    virtual void addSnowParticleToWorldTransform(Point p, const AffineTransform& toWorld);
    void addParticles(int count);
    void renewParticles();
    void removeParticlesAnimated(int count, bool animated);
    virtual void removeRandomParticlesAnimated(bool animated);
    void removeAllParticlesAnimated(bool animated);
    virtual void meltAll();
    void removeAll();
    static void meltAllGrumboParts(NewGrumbo* grumbo);
    int getOnGrumboParticles() const { return static_cast<int>(busyPlaces_.size()); }
    void update(float dt);

    qkColor3B color() const { return color_; }
    void setColor(qkColor3B c) { color_ = c; }
    HXSnowEffectDelegate* delegate() const { return delegate_; }
    void setDelegate(HXSnowEffectDelegate* d) { delegate_ = d; }

    float radius() const { return radius_; }
    size_t placesCount() const { return allPlaces_.size(); }
    size_t freePlacesCount() const { return freePlaces_.size(); }
    size_t fallingCount() const { return fallSprites_.size(); }
    const std::vector<Ptr<HXPlace>>& busyPlaces() const { return busyPlaces_; }
    const std::vector<Ptr<HXPlace>>& allPlaces() const { return allPlaces_; }
    QKNode* baseNode() const { return parent_.get(); }
    const std::string& placesFile() const { return placesFile_; }

protected:
    // Puts a new piece of the place on the base node; the caller animates it.
    QKFallSprite* placePiece(HXPlace* place, int zBase);
    void occupy(HXPlace* place, QKFallSprite* piece);
    // Starts the piece's way in: growing on the place to growTo, or flying from the point.
    void bringIn(HXPlace* place, QKFallSprite* piece, Point q, const AffineTransform& toWorld, float growTo);
    HXPlace* pickFreePlace();
    // Frees a busy place; animated: its piece falls off, else it is removed at once.
    void shakeOff(size_t busyIndex, bool animated);

    std::vector<Ptr<HXPlace>> freePlaces_, busyPlaces_, allPlaces_;
    Ptr<QKNode> parent_;
    std::vector<Ptr<QKFallSprite>> fallSprites_;
    int renewIndex_ = 0;
    float lastRenewTimePast_ = 0;
    qkColor3B color_{255, 255, 255};
    HXSnowEffectDelegate* delegate_ = nullptr;
    float radius_ = 0;
    std::string placesFile_;
};
