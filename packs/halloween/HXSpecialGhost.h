// The possessing ghost of the ghost storm: it does not follow a path but is pulled by a
// stiff spring into the doll's trunk. Within 2 m it settles: a flash, a scream, 60 damage,
// 18.75 bucks at its grade, its shapes flashed over the doll's parts, a grey splash on the
// trunk, a jump and one more "universeSoulCount". The storm's last one then knocks the doll
// out, lifts it and screams out of its head.
//
// Definition keys besides the ghost's: per type in "Ghosts" one entry per part of the doll
// ("GrumboBody", "GrumboHead", …) with "backGround", "main" (for the head a list) and
// "rotated", and "ghostSpriteOnGrumbo".
#pragma once

#include <memory>

#include "core/CNodeBinder.h"
#include "packs/halloween/HXGhost.h"

class HXSpecialGhost : public HXGhost {
public:
    static constexpr float kSettleDistance = 2.0f;  // metres from the trunk
    static constexpr float kDamage = 60.0f;
    static constexpr float kMoney = 18.75f;
    static constexpr const char* kSoulCounter = "universeSoulCount";
    static constexpr const char* kSplashFile = "fireClear.png";
    static constexpr const char* kFlareFile = "Flare.png";

    ~HXSpecialGhost() override;
    std::string className() const override { return "HXSpecialGhost"; }
    bool initWithDictionaryPositionUserData(const Dictionary* dict, const b2Vec2& position, Object* userData) override;
    void update(float dt) override;
    void settleIntoGrumbo();
    void addSpritesAndAnimate();
    void makeGraySplash();
    void makeSplashAtPosition(b2Vec2 p);
    void killGrumbo();
    void pullGrumboUp();
    void screamGhost();
    void deleteBinder();
    void deleteLastGhost();
    void objectWillRemoveFromCache() override;

    bool lastGhost() const { return lastGhost_; }
    void setLastGhost(bool last) { lastGhost_ = last; }
    bool ghostSettledIntoGrumbo() const { return ghostSettledIntoGrumbo_; }
    b2DistanceJoint* jointM() const { return jointM_; }
    const std::string& settleSound() const { return settleSound_; }
    bool screamed() const { return screamed_; }
    // The overlays put on the doll's parts at settling (for the dump and tests).
    unsigned overlays() const { return overlays_; }
    QKSprite* backSprite() const { return backSprite_.get(); }
    CBodyNodeBinder* binder() const { return binder_.get(); }

private:
    void destroyJointM();

    b2DistanceJoint* jointM_ = nullptr;
    bool ghostSettledIntoGrumbo_ = false;
    std::unique_ptr<CBodyNodeBinder> binder_;
    Ptr<QKSprite> backSprite_;
    std::string settleSound_;
    bool lastGhost_ = false;
    bool screamed_ = false;
    unsigned overlays_ = 0;
    bool suicided_ = false;
};
