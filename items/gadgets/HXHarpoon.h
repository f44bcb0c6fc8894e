// The harpoon: an invisible holder under the finger and a spear flung at the doll's trunk on
// a line as long as its flight. A tip striking a part at 40 m/s or more sinks in, welds
// ("HarpoonJoint") and a short springy line reels the doll in; a tip striking the walls or
// the ground sticks there. A weld pulled with a force in (15000, 25000) tears out.
#pragma once

#include "items/gadgets/HXFingerLine.h"

class QKSprite;
class HXHarpoon;

class HXHarpoonClingDelegate {
public:
    virtual ~HXHarpoonClingDelegate() = default;
    virtual void grumboClingedWithHaproop(HXHarpoon* harpoon) = 0;
    virtual void grumboDeClingedWithHarpoon(HXHarpoon* harpoon) = 0;
};

class HXHarpoon : public HXFingerLine {
public:
    static constexpr float kStrikeSpeed = 40;
    static constexpr float kPullLow = 15000, kPullHigh = 25000;
    static constexpr float kReelForce = 500000, kReelLength = 2.5f;
    static constexpr int kKind = 48, kSpriteZ = 300, kLineZ = 200;
    static constexpr int16_t kGroup = -15;

    HXHarpoon() : HXFingerLine("HarpoonJoint") {}
    ~HXHarpoon() override;
    bool initWithPosWithAngle(const b2Vec2& p, float angle);

    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void update(float dt) override;
    void destroyJoint();
    void checkHarpoonRemoving() { removeFromRegistry(false); }

    b2Body* harpoonBody() const { return flungBody(); }
    b2Fixture* edgeFixture() const { return edgeFixture_; }
    b2DistanceJoint* holderJoint() const { return holderJoint_; }
    bool isWalkIntoWall() const { return isWalkIntoWall_; }
    bool isNeedCreateWeldJoint() const { return isNeedCreateWeldJoint_; }
    bool isStuck() const { return flung_ && flung_->GetType() == b2_staticBody; }
    unsigned hitSounds() const { return hitSounds_; }
    unsigned hitCharSounds() const { return hitCharSounds_; }
    float lastHitVolume() const { return lastHitVolume_; }
    void setDelegate(HXHarpoonClingDelegate* d, Object* owner) {
        delegate_ = d;
        delegateOwner_ = owner;
    }
    void dumpInto(nlohmann::json& j) const override;
    std::string getItemID() const override { return "Harpoon"; }
    std::string className() const override { return "HXHarpoon"; }

    // The hit sound's volume for an approach speed: the ground's and the doll's rules;
    // negative when that hit plays nothing.
    static float groundHitVolume(float a);
    static float characterHitVolume(float a);

private:
    HXHarpoonClingDelegate* delegate() const { return delegateOwner_ ? delegate_ : nullptr; }
    b2Fixture* edgeFixture_ = nullptr;
    b2DistanceJoint* holderJoint_ = nullptr;
    b2Body* collidedGrumboPart_ = nullptr;
    WeakPtr<NewGrumbo> catchedGrumbo_;
    bool isNeedCreateWeldJoint_ = false, isWalkIntoWall_ = false;
    HXHarpoonClingDelegate* delegate_ = nullptr;
    WeakPtr<Object> delegateOwner_;
    Ptr<QKSprite> spear_;
    unsigned hitSounds_ = 0, hitCharSounds_ = 0;
    float lastHitVolume_ = 0;
};
