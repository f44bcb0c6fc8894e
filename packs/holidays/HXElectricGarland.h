// The electric garland: Christmas lights on a cable. A touch hangs it from a fixed point
// just above the top of the world at the touch's x, reaching down towards the touched height
// (at least 5.5 m, at most to the ground); its free end is a plug that swings on a rope.
// When the plug touches a part of the character it sticks there and shocks it: the main
// character loses 14 health points and earns a buck (before the grade) a second, and the
// bulbs blink at 3 Hz, until the pull on the cable and the weld together exceed 150000 N and
// the plug tears off. Selecting another item removes it. Reads nothing of its definition.
#pragma once

#include <vector>

#include "core/HXDecorItemProtocol.h"
#include "core/HXDragableItemProtocol.h"
#include "core/HXGameObject.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "items/framework/HXVerletNode.h"
#include "packs/holidays/HXLightBulb.h"
#include "packs/holidays/HXLightsDump.h"

class NewGrumbo;

class HXElectricGarland : public HXGameObject,
                          public HXDragableItemProtocol,
                          public HXDecorItemProtocol,
                          public HXGameObjectProtocolDefault,
                          public HXLightsOwner {
public:
    static constexpr float kMinLength = 5.5f;
    static constexpr float kTearForce = 150000.0f;
    static constexpr float kShockDamage = 14.0f;
    static constexpr float kBodyRadius = 0.2f;
    static constexpr int kCableZ = 600;
    static constexpr const char* kCableTexture = "Cable_tile.png";
    static constexpr const char* kPlugFrame = "Cable_end.png";
    // The cable's length for a touch at height y under an anchor at top + 0.5, ground at `ground`.
    static float cableLength(float top, float ground, float y);
    static unsigned cablePoints(float length);
    static unsigned cableSegments(float length);

    ~HXElectricGarland() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void update(float dt) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void objectWillRemoveFromCache() override;
    void attachGarlandBodyToGrumboBody(b2Body* plug, b2Body* part);
    void deattachGarlandBody();
    void updateBulbs();
    // The pull the tear test reads: the rope's and the weld's reaction forces at 1/dt.
    float tearForce(float dt) const;

    bool queryTouchPoint(const b2Vec2&) override { return false; }
    void attachToPoint(const b2Vec2&) override {}
    void moveAttachPointTo(const b2Vec2&) override {}
    void deattach() override {}
    std::string getItemID() const override { return "ElectricGarland"; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    bool shouldRemoveOnOverload(const std::string&) override { return true; }

    b2Body* secondBody() const { return secondBody_; }
    b2Joint* ropeJoint() const { return ropeJoint_; }
    b2Joint* weldJoint() const { return weldJoint_; }
    bool secondBodyAttached() const { return secondBodyAttached_; }
    NewGrumbo* attachedGrumbo() const { return attachedGrumbo_.get(); }
    const std::vector<Ptr<HXLightBulb>>& bulbs() const { return bulbs_; }
    HXVerletNode* verletNode() const { return verletNode_.get(); }
    QKSprite* finish() const { return finish_.get(); }
    float length() const { return length_; }
    float lastTearForce() const { return lastTearForce_; }
    unsigned tears() const { return tears_; }
    unsigned gradeLevel() const { return gradeLevel_; }
    void setGradeLevel(unsigned level) { gradeLevel_ = level; }
    nlohmann::json lightsState() const override;
    nlohmann::json garlandState() const;

    std::string className() const override { return "HXElectricGarland"; }

private:
    bool weldIsLive() const;
    void setBulbsBlinking(bool shocking);
    b2Body* secondBody_ = nullptr;
    b2Joint* ropeJoint_ = nullptr;
    b2Joint* weldJoint_ = nullptr;
    std::vector<Ptr<HXLightBulb>> bulbs_;
    Ptr<QKSprite> finish_;
    Ptr<HXVerletNode> verletNode_;
    bool attachRequest_ = false;
    b2Body* requestedGrumboBody_ = nullptr;
    bool secondBodyAttached_ = false;
    WeakPtr<NewGrumbo> attachedGrumbo_;
    float length_ = kMinLength;
    float lastTearForce_ = 0;
    unsigned tears_ = 0;
    unsigned gradeLevel_ = 0;
};
