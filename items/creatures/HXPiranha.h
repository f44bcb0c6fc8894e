// A thrown piranha: it flops about with a jump every second; when its head touches a
// part of the doll it clamps on with a weld (made in its next update), chews (30 damage
// at the bite, 0.01 a chew, 2 bucks) and lets go after 5 s, or at once when flung faster
// than 70 m/s; then it cannot bite for a second. Its delegate counts the bitten parts.
//
// Made without a body at a touch's beginning (its throw preview shows meanwhile), built
// at the touch's end with initPhysicWithPositionFlipped. Kind 62; the head fixtures are
// named "piranhaHead" and only they bite.
#pragma once

#include <memory>
#include <string>

#include <box2d/box2d.h>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "engine/QKSprite.h"
#include "items/creatures/HXPiranhaDelegate.h"
#include "items/framework/FixtureData.h"
#include "items/framework/HXTrajectoryDrawer.h"

class HXPiranha : public HXGameObject, public HXDecorItemProtocol {
public:
    static constexpr int kKind = 62;
    static constexpr float kShapeScale = 0.34f;
    static constexpr float kJumpInterval = 1.0f;
    static constexpr float kJumpImpulse = 1000.0f;
    static constexpr float kBiteHold = 5.0f;
    static constexpr float kBiteCooldown = 1.0f;
    static constexpr float kFastRelease = 70.0f;  // m/s
    static constexpr float kBiteDamage = 30.0f, kChewDamage = 0.01f;
    static constexpr float kBiteMoney = 2.0f;
    static constexpr float kBiteSoundWindow = 0.1f;
    static constexpr int kBodyZ = 500, kBodyTag = 1;
    static constexpr const char* kHeadFixtureName = "piranhaHead";
    static constexpr const char* kDamageCategory = "FishBite";

    HXPiranha();
    ~HXPiranha() override;
    bool init() override;
    // p in points; flipped faces right.
    bool initPhysicWithPositionFlipped(Point p, bool flipped);

    void update(float dt) override;
    void handleBeginContact(b2Contact* contact) override;
    void handleEndContact(b2Contact*) override {}
    void handlePreSolveContactOldManifold(b2Contact*, const b2Manifold*) override {}
    void handlePostSolveContact(b2Contact*) override {}

    void destroyBiteJoint();
    void removeBitedPartFromDelegate();
    void objectWillRemoveFromCache() override;
    bool shouldRemoveOnOverload(const std::string&) override { return true; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    std::string getItemID() const override { return "Piranha"; }
    std::string className() const override { return "HXPiranha"; }

    HXTrajectoryDrawer* trajectoryDrawer() const { return trajectoryDrawer_.get(); }
    void setTrajectoryDrawer(HXTrajectoryDrawer* d) { trajectoryDrawer_ = d; }
    HXPiranhaDelegate* delegate() const { return dynamic_cast<HXPiranhaDelegate*>(delegate_.get()); }
    void setDelegate(HXPiranhaDelegate* d) { delegate_ = dynamic_cast<Object*>(d); }

    // The part's name as the bite counts go: "Head", "RightArm", ... and "Body".
    static std::string partNameForIndex(int index);
    // The chew interval for a random integer: 0.3, 0.4, 0.5 or 0.6 s.
    static float chewIntervalFor(uint32_t random) { return 0.3f + 0.1f * static_cast<float>(random % 4); }

    // ---- state for the dump and tests ---------------------------------------------
    bool isFlipped() const { return flipped_; }
    bool isBiting() const { return biteJoint_ != nullptr; }
    bool needToBite() const { return needToBite_; }
    float jumpDelay() const { return jumpDelay_; }
    float biteDelay() const { return biteDelay_; }
    float limitTime() const { return limitTime_; }
    float soundJawsTime() const { return soundJawsTime_; }
    const std::string& bitedPartName() const { return bitedPartName_; }
    b2WeldJoint* biteJoint() const { return biteJoint_; }
    unsigned bites() const { return bites_; }
    unsigned chews() const { return chews_; }
    QKSprite* bodySprite() const { return bodySprite_.get(); }
    QKSprite* jawSprite() const { return jawSprite_.get(); }

private:
    void makeBite();
    void runIdleJaw(float from);

    Ptr<HXTrajectoryDrawer> trajectoryDrawer_;
    Ptr<QKSprite> bodySprite_, headSprite_, tailSprite_, jawSprite_, eyeSprite_;
    float jumpDelay_ = kJumpInterval;
    bool needToBite_ = false;
    b2Body* bodyToBite_ = nullptr;
    b2WeldJoint* biteJoint_ = nullptr;
    float biteDelay_ = 0;
    float soundJawsTime_ = 0;
    float limitTime_ = 0.3f;
    std::string bitedPartName_;
    WeakPtr<Object> delegate_;
    bool flipped_ = false;
    unsigned bites_ = 0, chews_ = 0;
    std::unique_ptr<FixtureData> headFixtureData_;
};
